#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The largest magnitude of each of the two channels over a run of blocks.
struct StereoPeaks
{
    // False when a sample is not finite.
    bool add (const juce::AudioBuffer<float>& block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                if (!std::isfinite (block.getSample (channel, i)))
                    return false;

                peak[channel] = std::max (peak[channel], std::abs (block.getSample (channel, i)));
            }

        return true;
    }

    float loudest() const { return std::max (peak[0], peak[1]); }

    float peak[2] = {};
};

inline void expectFiniteSilence (const juce::AudioBuffer<float>& block)
{
    ASSERT_EQ (block.getNumChannels(), 2);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            ASSERT_EQ (block.getSample (channel, i), 0.0f) << "channel " << channel << " sample " << i;
}
