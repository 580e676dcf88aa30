/*
 * Combines pitch, shape and pulse width with their modulation into the increment, morph, duty and
 * sine mix used for rendering, and renders single cycles into a buffer. Each setter stores one
 * term and calls the matching update method, which recombines and limits all of them. renderCycle
 * borrows the live phase, saving it before and restoring it after.
 */
#include "engine/dsp/TessamOscillator.h"

#include <array>

namespace
{
// Limits to lo..hi; a NaN lands on lo.
float clampFinite (float x, float lo, float hi) noexcept
{
    if (!(x >= lo))
        return lo;
    return x > hi ? hi : x;
}
} // namespace

const float* TessamOscillator::sineTable()
{
    static const auto table = []
    {
        std::array<float, sineTableSize> t{};
        // The table starts at -pi so that index 0 matches phase -1, where a cycle begins.
        const auto step = static_cast<float> (juce::MathConstants<double>::twoPi / sineTableSize);
        for (int k = 0; k < sineTableSize; ++k)
            t[static_cast<size_t> (k)] = std::sin (static_cast<float> (k) * step - juce::MathConstants<float>::pi);
        return t;
    }();
    return table.data();
}

TessamOscillator::TessamOscillator()
    : sine (sineTable())
{
    morph = 1.0f;
    increment = 0.0f;
}

float TessamOscillator::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    updateFrequency();
    return inverse;
}

void TessamOscillator::setFrequency (float hz)
{
    pitch = hz;
    updateFrequency();
}

void TessamOscillator::setPitchSemitones (float semitones)
{
    // The factor is 1/12, so 12 semitones give 523.25 Hz. This and setFrequency write the same
    // pitch; the later call wins.
    pitch = basePitch * std::exp2 (semitones * 0.083333336f);
    updateFrequency();
}

void TessamOscillator::setShape (float shape)
{
    baseShape = shape;
    updateShape();
}

void TessamOscillator::setPulseWidthPercent (float percent)
{
    // Maps 5..95 % to 0..1, the scale in which modulation is added: 50 % gives 0.5, and a
    // modulation of 0.25 then leads to a duty of 0.725.
    pulseWidthBase = (percent - 5.0f) * 0.011111111f;
    updatePulseWidth();
}

void TessamOscillator::setTuneModulation (float value)
{
    tuneFactor = std::exp2 (10.0f * value);
    updateFrequency();
}

void TessamOscillator::setFineModulation (float value)
{
    // Unlike the tune input, where 0.1 is an octave, a value of 1 here is one semitone.
    fineFactor = std::exp2 (value * 0.083333336f);
    updateFrequency();
}

void TessamOscillator::setShapeModulation (float value)
{
    shapeModulation = value;
    updateShape();
}

void TessamOscillator::setPulseWidthModulation (float value)
{
    pulseWidthModulation = value;
    updatePulseWidth();
}

void TessamOscillator::updateFrequency()
{
    // Below 15 kHz sample rates the step must stay under a whole cycle, or the phase escapes its range.
    const float hz =
        std::min (clampFinite (pitch * tuneFactor * fineFactor, minFrequency, maxFrequency), 0.99f * sampleRate);
    frequency = hz;
    // The phase spans 2, from -1 to 1: 480 Hz at 48 kHz advances it by 0.02 a sample.
    increment = 2.0f * hz * inverseSampleRate;
}

void TessamOscillator::updateShape()
{
    const float a = clampFinite (baseShape + shapeModulation, 0.0f, 1.0f);
    effectiveShape = a;

    // Below 0.5 the sine fades out over the pulse, 0.25 mixing them equally; above, the pulse
    // morphs into the saw, 0.75 giving morph 0.5. sineMix keeps its old value there, since
    // renderSample ignores it from 0.5 up.
    if (a < 0.5f)
    {
        sineMix = 1.0f - 2.0f * a;
        morph = 1.0f;
    }
    else
    {
        morph = 2.0f - 2.0f * a;
    }
}

void TessamOscillator::updatePulseWidth()
{
    duty = (clampFinite (pulseWidthBase + pulseWidthModulation, 0.0f, 1.0f) * 90.0f + 5.0f) * 0.01f;
}

void TessamOscillator::savePhaseState() noexcept
{
    saved = {phase, previousNormalisedPhase, previousPhaseStep, {scratch[0], scratch[1], scratch[2]}};
}

void TessamOscillator::restorePhaseState() noexcept
{
    phase = saved.phase;
    previousNormalisedPhase = saved.previousNormalisedPhase;
    previousPhaseStep = saved.previousPhaseStep;
    std::copy (std::begin (saved.scratch), std::end (saved.scratch), std::begin (scratch));
}

int TessamOscillator::getCyclePeriod (int maxPeriod) const noexcept
{
    const long period = std::lrint (sampleRate / getFrequency());
    return static_cast<int> (juce::jlimit (1L, static_cast<long> (std::max (1, maxPeriod)), period));
}

int TessamOscillator::renderCycle (float* cycle, int capacity) noexcept
{
    jassert (capacity >= 3);
    const int period = getCyclePeriod (capacity - 2);

    savePhaseState();
    phase = -1.0f;
    for (int i = 0; i <= period; ++i)
        cycle[i] = renderSample();
    restorePhaseState();

    return period;
}

int TessamOscillator::updateCycle (float* cycle, int capacity) noexcept
{
    const int period = getCyclePeriod (capacity - 2);
    // Taken before rendering: a setting changed meanwhile from another thread shows as a change.
    const CycleKey key{cycle, period, increment, morph, duty, effectiveShape, sineMix};
    // An increment of 0.125 is 3 kHz at 48 kHz; from there up the cycle is rendered on every call.
    // lastCycle starts with a null buffer, so the first call renders too.
    if (key.increment < 0.125f && key == lastCycle)
        return period;

    lastCycle = key;
    return renderCycle (cycle, capacity);
}
