#include "tests/formats/support/PluginBinaries.h"
#include "tests/formats/support/Vst2TestHost.h"
#include "tests/support/TessamParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int blockSize = 480;

constexpr int fourCharCode (const char (&code)[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

// The largest magnitude over both channels of a run of blocks; NaN when a sample is not finite.
float peakOf (const juce::AudioBuffer<float>& block)
{
    float peak = 0.0f;

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const float sample = block.getSample (channel, i);

            if (!std::isfinite (sample))
                return std::numeric_limits<float>::quiet_NaN();

            peak = std::max (peak, std::abs (sample));
        }

    return peak;
}

struct Vst2PluginTest : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE (host.isOpen()) << host.getError(); }

    Vst2TestHost host{PluginBinaries::vst2Library};
};
} // namespace

TEST (Vst2Binary, LoadsWithEverySymbolResolved)
{
    EXPECT_EQ (PluginBinaries::findLoadError (PluginBinaries::vst2Library), "");
}

TEST_F (Vst2PluginTest, PresentsItsIdentity)
{
    EXPECT_EQ (host.getEffectName(), "Tessam");
    EXPECT_EQ (host.getVendorString(), "Kelvorn");
    EXPECT_EQ (host.getUniqueID(), fourCharCode ("Tsam"));
    EXPECT_TRUE (host.isSynth());
    EXPECT_TRUE (host.canProcessReplacing());
    EXPECT_EQ (host.getNumInputs(), 0);
    EXPECT_EQ (host.getNumOutputs(), 2);
    EXPECT_EQ (host.getNumPrograms(), 1);
    EXPECT_EQ (host.canDo ("receiveVstMidiEvent"), 1);
    EXPECT_NE (host.canDo ("sendVstMidiEvent"), 1);
}

TEST_F (Vst2PluginTest, ListsTheParametersWithNamesAndTexts)
{
    ASSERT_EQ (host.getNumParameters(), TessamParameterTable::numParameters);

    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        EXPECT_EQ (host.getParameterName (i), TessamParameterTable::rows[i].name) << i;
        EXPECT_EQ (host.getParameterDisplay (i), TessamParameterTable::rows[i].defaultText) << i;
        EXPECT_NEAR (host.getParameter (i), TessamParameterTable::rows[i].defaultNormalised, 1e-5f) << i;
    }
}

TEST_F (Vst2PluginTest, AutomationChangesTheParameterText)
{
    host.setParameter (60, 0.0f);
    EXPECT_EQ (host.getParameterDisplay (60), "-60.0dB");
    host.setParameter (19, 1.0f);
    EXPECT_EQ (host.getParameterDisplay (19), "Ramp Down");
}

TEST_F (Vst2PluginTest, RendersFiniteSilence)
{
    host.prepare (48000.0f, blockSize);

    for (int block = 0; block < 4; ++block)
    {
        const auto output = host.renderBlock();
        ASSERT_EQ (output.getNumChannels(), 2);

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = output.getSample (channel, i);
                ASSERT_TRUE (std::isfinite (sample));
                ASSERT_EQ (sample, 0.0f) << "channel " << channel << " sample " << i;
            }
    }
}

TEST_F (Vst2PluginTest, PlaysNotesAsFiniteStereoAudio)
{
    host.prepare (48000.0f, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90), 200);
    host.sendMidi (midi);

    float peaks[2] = {};

    for (int block = 0; block < 8; ++block)
    {
        const auto output = host.renderBlock();
        ASSERT_EQ (output.getNumChannels(), 2);
        ASSERT_FALSE (std::isnan (peakOf (output))) << "block " << block;

        for (int channel = 0; channel < 2; ++channel)
            peaks[channel] = std::max (peaks[channel], output.getMagnitude (channel, 0, blockSize));
    }

    EXPECT_GT (peaks[0], 1.0e-3f);
    EXPECT_GT (peaks[1], 1.0e-3f);
}

TEST_F (Vst2PluginTest, HostAutomationChangesTheSound)
{
    host.prepare (48000.0f, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    host.sendMidi (midi);

    const auto peakOfHeldNote = [this]
    {
        float peak = 0.0f;

        for (int block = 0; block < 8; ++block)
        {
            const float blockPeak = peakOf (host.renderBlock());

            if (block >= 4)
                peak = std::max (peak, blockPeak);
        }

        return peak;
    };

    const float loud = peakOfHeldNote();
    host.setParameter (60, 0.0f); // "Output" to -60 dB
    const float quiet = peakOfHeldNote();

    EXPECT_GT (loud, 1.0e-3f);
    EXPECT_LT (quiet, loud * 0.01f);
}
