/*
 * Fills the shared step table and keeps the ramp increment matched to frequency and sample rate;
 * the samples themselves are rendered inline in the header.
 */
#include "engine/dsp/kvdsp_oscillator_eptr.h"

#include <juce_core/juce_core.h>

#include <array>

const float* kvdsp_oscillator_eptr::eptrTransitionTable()
{
    static const auto table = []
    {
        std::array<float, transitionTableSize> t{};
        for (int i = 0; i < transitionTableSize; ++i)
        {
            // x runs from -0.5 to just under 0.5, so the table climbs from about -0.999 through 0
            // at index 128 to about 0.999.
            const float x = static_cast<float> (i - 128) * (1.0f / 256.0f);
            const auto angle = static_cast<float> (static_cast<double> (x) * juce::MathConstants<double>::pi);
            t[static_cast<size_t> (i)] = std::tanh (4.0f * std::sin (angle));
        }
        return t;
    }();
    return table.data();
}

kvdsp_oscillator_eptr::kvdsp_oscillator_eptr()
    : transition (eptrTransitionTable())
    , increment (2.0f * frequency * inverseSampleRate)
{
}

float kvdsp_oscillator_eptr::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    setFrequency (frequency);
    return inverse;
}

void kvdsp_oscillator_eptr::setFrequency (float hz)
{
    frequency = hz;
    // The ramp spans 2 per cycle, hence the factor: 480 Hz at 48000 gives 0.02.
    increment = 2.0f * hz * inverseSampleRate;
}
