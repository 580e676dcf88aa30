/*
 * Holds a value for one period and takes a new one, from the input or the random generator, when
 * the next begins. Free running, increment is cycles per sample and processTick accumulates phase;
 * synced, it is cycles per beat and the phase follows from the given position.
 */
#include "engine/dsp/kvdsp_sampleHold.h"

#include <algorithm>
#include <cmath>

kvdsp_sampleHold::kvdsp_sampleHold (TessamRandomGenerator& randomGenerator)
    : random (randomGenerator)
    , increment (freeIncrement())
{
}

float kvdsp_sampleHold::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    // The synced increment does not depend on the sample rate, so it is left alone.
    if (!synced)
        increment = freeIncrement();
    return inverse;
}

void kvdsp_sampleHold::setFrequency (float x)
{
    if (synced)
        setSyncRate (x);
    else
        setFreeFrequency (x);
}

void kvdsp_sampleHold::setSync (bool on)
{
    if (on == synced)
        return;

    synced = on;
    increment = on ? syncRate.load() : freeIncrement();
}

void kvdsp_sampleHold::setSmoothing (float s)
{
    smoothing = s;
    // Skipping the division at 0 leaves an old inverse behind, which processTick does not read
    // while smoothing is 0.
    if (s > 0.0f)
        inverseSmoothing = 1.0f / s;
}

void kvdsp_sampleHold::setUseRandom (bool on)
{
    useRandom = on;
}

void kvdsp_sampleHold::retrigger()
{
    previousHeldValue = heldValue;
    if (synced)
        previousScaledPosition = noPosition;
    else
        phase = 1.0f;
}

float kvdsp_sampleHold::processTick (float input, double position)
{
    bool newPeriod;

    if (synced)
    {
        // Integer parts by truncation toward zero, compared as doubles so that no position
        // overflows an integer.
        const double p = static_cast<double> (increment.load()) * position;
        // A jump in either direction starts a period if it changes the integer part. Rate 2 at
        // position 1.25 gives p = 2.5, so period 2 at phase 0.5.
        newPeriod = std::trunc (p) != std::trunc (previousScaledPosition);
        previousScaledPosition = p;
        phase = static_cast<float> (p - std::trunc (p));
    }
    else
    {
        phase += increment;
        newPeriod = phase > 1.0f;
        if (newPeriod)
            phase -= std::trunc (phase);
    }

    if (newPeriod)
    {
        previousHeldValue = heldValue;
        heldValue = useRandom ? random.nextUnipolar() : input;
    }

    if (smoothing > 0.0f)
    {
        // Smoothing is the part of the period spent gliding: at 0.25, phase 0.125 gives t = 0.5,
        // and from phase 0.25 on the new value holds.
        const float t = std::min (1.0f, std::max (0.0f, phase * inverseSmoothing));
        output = previousHeldValue + t * (heldValue - previousHeldValue);
    }
    else
    {
        output = heldValue;
    }

    return output;
}

float kvdsp_sampleHold::getValue()
{
    return output;
}

void kvdsp_sampleHold::setFreeFrequency (float hz)
{
    freeFrequency = hz;
    increment = hz * inverseSampleRate;
}

void kvdsp_sampleHold::setSyncRate (float cyclesPerBeat)
{
    syncRate = cyclesPerBeat;
    increment = cyclesPerBeat;
}
