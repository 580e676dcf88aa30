/*
 * Maps parameter values plus matrix modulation onto two grain engines and feeds both the same
 * oscillator and noise cycle. setParameter stores a base value and ModInput stores a pushed
 * modulation; apart from a new source position, both then go through applyModulation, which
 * recomputes the setting from the two stored values and sends it left and right. The stored values
 * are relaxed atomics, so the two paths may run on different threads. The voice renders its cycles
 * first; process then extends them by one value and adds each side's grains to its output.
 */
#include "engine/granular/TessamGranulator.h"

#include "engine/granular/grainWindowFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Limits x to [lo, hi]; NaN gives lo.
float limit (float x, float lo, float hi)
{
    // NaN fails this test and takes the lower bound. Testing x < lo instead would let it through,
    // because std::min (NaN, hi) returns its first argument.
    return x >= lo ? std::min (x, hi) : lo;
}

float cube (float x)
{
    return x * x * x;
}

// The nearest integer, halves to even.
int nearest (float x)
{
    return static_cast<int> (std::nearbyint (x));
}
} // namespace

TessamGranulator::ModInput::ModInput (TessamGranulator& owner, int index)
    : parameterIndex (index)
    , granulator (owner)
{
}

void TessamGranulator::ModInput::setValue (float newValue)
{
    // The base class ignores a non-finite value, so value, not newValue, is what gets stored. The
    // store has to come before applyModulation, which reads the modulation back from the atomic.
    FloatDestination::setValue (newValue);
    modulation.store (value, relaxed);
    granulator.applyModulation (parameterIndex);
}

// modInputs is built first and receives *this before the other members exist, which works because
// ModInput only keeps the reference. Its atomic makes it neither copyable nor movable, so
// makeModInputs has to construct the elements in place.
TessamGranulator::TessamGranulator (TessamRandomGenerator& grainRandom)
    : modInputs (makeModInputs (std::make_index_sequence<numModInputs>()))
    , left (grainRandom)
    , right (grainRandom)
{
    for (auto& b : baseValues)
        b.store (0.0f, relaxed);
    clearSource();
}

float TessamGranulator::base (int index) const noexcept
{
    return baseValues[index - firstParameter].load (relaxed);
}

float TessamGranulator::modulation (int index) const noexcept
{
    return modInputs[index - firstParameter].getModulation();
}

TessamGranulator::ModInput& TessamGranulator::getModInput (int parameterIndex)
{
    return modInputs[std::clamp (parameterIndex, firstParameter, firstParameter + numModInputs - 1) - firstParameter];
}

void TessamGranulator::setParameter (int index, float value)
{
    if (index < firstParameter || index > lastParameter)
        return;

    // Stored first because applyModulation reads it back. The source position goes straight to the
    // harvesters, since applyModulation sends nothing for it while its modulation is 0; a later
    // nonzero modulation is added to this base.
    baseValues[index - firstParameter].store (value, relaxed);
    if (index == sourcePositionParameter)
        forBothHarvesters ([value] (kv::Harvester& h) { h.setPosition (value); });
    else
        applyModulation (index);
}

void TessamGranulator::applyModulation (int index)
{
    if (index < firstParameter || index > lastParameter)
        return;

    const float b = base (index);
    // Parameters 19 and 20 have a base but no input, so index 19 would read past the end of
    // modInputs.
    const float m = index < firstParameter + numModInputs ? modulation (index) : 0.0f;

    switch (index)
    {
        case 6:
        {
            const float rate = limit (b + m * 99.0f, 1.0f, 100.0f);
            forBothHarvesters ([rate] (kv::Harvester& h) { h.setGrainRate (rate); });
            break;
        }
        case 7:
            // A modulation that returns to exactly 0 leaves the position where it was.
            if (m != 0.0f)
            {
                const float position = limit (b + m, 0.0f, 1.0f);
                forBothHarvesters ([position] (kv::Harvester& h) { h.setPosition (position); });
            }
            break;
        case 8:
        case 9:
        {
            // Both tunes form one sum, so a change to either recomputes it. Bases of 700 and 12
            // with modulations of 0.1 on 8 and 0.5 on 9 give 712 + 1200 + 50 = 1962 cents.
            const float cents = base (9) + base (8) + modulation (8) * 12000.0f + modulation (9) * 100.0f;
            const float tune = std::isnan (cents) ? 0.0f : std::clamp (cents, -6000.0f, 6000.0f);
            forBothHarvesters ([tune] (kv::Harvester& h) { h.setTuneCents (tune); });
            break;
        }
        case 10:
        {
            const int ms = nearest (limit (b + m * 999.0f, 1.0f, 1000.0f));
            forBothHarvesters ([ms] (kv::Harvester& h) { h.setGrainLengthMs (ms); });
            break;
        }
        case 11:
        {
            const float randomness = cube (limit (b + m, 0.0f, 1.0f));
            forBothHarvesters ([randomness] (kv::Harvester& h) { h.setRateRandom (randomness); });
            break;
        }
        case 12:
        {
            const float range = cube (limit (b + m, 0.0f, 1.0f));
            forBothHarvesters ([range] (kv::Harvester& h) { h.setPositionRandom (range); });
            break;
        }
        case 13:
        {
            // The factor is 1/1200: the cents are scaled to 0..1, cubed and scaled back, so 600
            // becomes 1200 * 0.125 = 150.
            const float cents = 1200.0f * cube (limit (b, 0.0f, 1200.0f) * 0.00083333335f);
            forBothHarvesters ([cents] (kv::Harvester& h) { h.setTuneRandomCents (cents); });
            break;
        }
        case 14:
        {
            const float randomness = cube (limit (b + m, 0.0f, 1.0f));
            forBothHarvesters ([randomness] (kv::Harvester& h) { h.setLengthRandom (randomness); });
            break;
        }
        case 15:
        {
            const float feed = limit (b + m, 0.0f, 1.0f);
            forBothHarvesters ([feed] (kv::Harvester& h) { h.setOscillatorFeed (feed); });
            break;
        }
        case 16:
        {
            const float feed = limit (b + m, 0.0f, 1.0f);
            forBothHarvesters ([feed] (kv::Harvester& h) { h.setNoiseFeed (feed); });
            break;
        }
        case 17:
        {
            // The parameter gives at most 2; the bound only keeps an extreme modulation from
            // overflowing the output.
            constexpr float maxLevel = 16.0f;
            const float level = std::isnan (b + m) ? 0.0f : std::clamp (b + m, -maxLevel, maxLevel);
            forBothHarvesters ([level] (kv::Harvester& h) { h.setLevel (level); });
            displayLevel.store (level, relaxed);
            break;
        }
        case 18:
        {
            const float randomness = limit (b + m, 0.0f, 1.0f);
            forBothHarvesters ([randomness] (kv::Harvester& h) { h.setLevelRandom (randomness); });
            break;
        }
        case 19:
        {
            const int window = nearest (limit (b, 0.0f, static_cast<float> (kv::numGrainWindows - 1)));
            forBothHarvesters ([window] (kv::Harvester& h) { h.setWindowShape (window); });
            break;
        }
        default:
        {
            // Any other value plays forward, as the harvester does.
            const float rounded = std::nearbyint (b);
            // The range is tested before the cast because converting NaN or an out-of-range float
            // to int is undefined. 3.6 gives mode 4, while 5 gives 0.
            const int mode = rounded >= 0.0f && rounded <= 4.0f ? static_cast<int> (rounded) : 0;
            forBothHarvesters ([mode] (kv::Harvester& h) { h.setDirectionMode (mode); });
            break;
        }
    }
}

void TessamGranulator::setSource (const float* leftChannel, const float* rightChannel, int length)
{
    left.setSource (leftChannel, length);
    right.setSource (rightChannel, length);
}

void TessamGranulator::clearSource()
{
    left.setSource (silentSampleBuffer.data(), silentSourceLength);
    right.setSource (silentSampleBuffer.data(), silentSourceLength);
}

void TessamGranulator::clearGrains()
{
    left.clearGrains();
    right.clearGrains();
}

void TessamGranulator::setSampleRate (double rate)
{
    left.setSampleRate (static_cast<float> (rate));
    right.setSampleRate (static_cast<float> (rate));
}

int TessamGranulator::cyclePeriod (double sampleRate, double frequency)
{
    const double period = std::nearbyint (sampleRate / frequency);
    // Written negated so that NaN also gives 1. An infinite quotient, as from a frequency of 0, is
    // caught below before the cast. 48000 over 440 is 109.09, so the period is 109.
    if (!(period >= 1.0))
        return 1;
    return period >= maxCyclePeriod ? maxCyclePeriod : static_cast<int> (period);
}

void TessamGranulator::process (float* outLeft, float* outRight, int period)
{
    // Has to precede the writes below: at the maximum, period + 1 is 19201, the last index of the
    // buffers. Index period is in phase with index 0, so the value after it repeats index 1: with
    // a period of 109, index 110 copies index 1.
    period = std::clamp (period, 1, maxCyclePeriod);

    // The value after the cycle continues it, as the next cycle would start.
    oscillatorCycle[period + 1] = oscillatorCycle[1];
    noiseCycle[period + 1] = noiseCycle[1];

    left.processGrains (outLeft, oscillatorCycle.data(), noiseCycle.data(), period);
    right.processGrains (outRight, oscillatorCycle.data(), noiseCycle.data(), period);
}
