/*
 * Loads the VST3 bundle through JUCE's hosting and checks its description, buses, parameters and
 * sound. Each test works on its own instance at 44100 Hz with blocks of 512 samples, and the host
 * is set up by the fixture, so tests can render at once. MIDI is handed over with each block,
 * which means that a test must clear or replace the buffer to avoid sending a note twice.
 */
#include "tests/formats/support/AudioChecks.h"
#include "tests/formats/support/PluginBinaries.h"
#include "tests/formats/support/Vst3TestHost.h"
#include "tests/support/TessamParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

struct Vst3PluginTest : ::testing::Test
{
    // The accessor below dereferences the instance, so a failed load has to stop the test here.
    void SetUp() override { ASSERT_NE (host.getInstance(), nullptr) << host.getError(); }

    juce::AudioPluginInstance& plugin() { return *host.getInstance(); }

    Vst3TestHost host{PluginBinaries::vst3Bundle, sampleRate, blockSize};
};
} // namespace

TEST (Vst3Binary, LoadsWithEverySymbolResolved)
{
    // The loader check takes the shared library itself, while the fixture opens the bundle around
    // it.
    EXPECT_EQ (PluginBinaries::findLoadError (PluginBinaries::vst3Library), "");
}

TEST_F (Vst3PluginTest, PresentsItsNameAndBuses)
{
    EXPECT_EQ (plugin().getName(), "Tessam");
    EXPECT_EQ (plugin().getPluginDescription().manufacturerName, "Kelvorn");
    EXPECT_TRUE (plugin().getPluginDescription().isInstrument);
    EXPECT_EQ (plugin().getPluginDescription().version, "1.1.10");
    EXPECT_TRUE (plugin().acceptsMidi());
    EXPECT_FALSE (plugin().producesMidi());

    EXPECT_EQ (plugin().getBusCount (true), 0);
    // Fatal, since the output bus is fetched by index next.
    ASSERT_EQ (plugin().getBusCount (false), 1);
    const auto* output = plugin().getBus (false, 0);
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (output->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (Vst3PluginTest, ListsTheParametersFirstInIndexOrder)
{
    const auto& parameters = plugin().getParameters();
    // The hosted list may be longer than the table, so only a minimum is required. It is fatal
    // because getUnchecked does no range check in the loop.
    ASSERT_GE (parameters.size(), TessamParameterTable::numParameters);

    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        const auto* parameter = parameters.getUnchecked (i);
        EXPECT_EQ (parameter->getName (100), TessamParameterTable::rows[i].name) << i;
        EXPECT_NEAR (parameter->getValue(), TessamParameterTable::rows[i].defaultNormalised, 1e-5f) << i;
        EXPECT_EQ (parameter->getCurrentValueAsText(), TessamParameterTable::rows[i].defaultText) << i;
    }
}

// Steinberg's validator refuses a program without a name.
TEST_F (Vst3PluginTest, TheOneProgramIsNamedAfterThePreset)
{
    EXPECT_EQ (host.getProgramNames(), juce::StringArray ("-empty-"));
}

// Hosts show steps, not sliders, for switches and choices: the plug-in declares them, and each
// step's normalised value i / (N - 1) shows that step's text.
TEST_F (Vst3PluginTest, SwitchesAndChoicesDeclareTheirStepsAndTexts)
{
    const auto& parameters = plugin().getParameters();

    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        const auto* parameter = parameters.getUnchecked (i);
        const auto texts = TessamParameterTable::stepTexts (i);
        // Checked before the skip below, so continuous parameters are covered too: they must not
        // claim to be discrete.
        EXPECT_EQ (parameter->isDiscrete(), TessamParameterTable::isStepped (i)) << i;

        // Without step texts there is nothing to compare, and the size minus one used below would
        // wrap around for an empty list.
        if (texts.empty())
            continue;

        EXPECT_EQ (parameter->getNumSteps(), (int) texts.size()) << i;

        // The text is asked for a given value without setting the parameter, so the instance keeps
        // its defaults throughout.
        for (size_t step = 0; step < texts.size(); ++step)
            EXPECT_EQ (parameter->getText ((float) step / (float) (texts.size() - 1), 100), juce::String (texts[step]))
                << i << " step " << step;
    }
}

TEST_F (Vst3PluginTest, RendersFiniteSilence)
{
    juce::MidiBuffer midi;

    for (int block = 0; block < 4; ++block)
        expectFiniteSilence (host.renderBlock (midi));
}

TEST_F (Vst3PluginTest, PlaysNotesAsFiniteStereoAudio)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // Both notes fall into the first block, the second one 100 samples after the first.
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 100);
    StereoPeaks peaks;

    for (int block = 0; block < 8; ++block)
    {
        const auto output = host.renderBlock (midi);
        // The events belong to the first block only. Left in the buffer, they would start both
        // notes again in each of the eight blocks.
        midi.clear();
        ASSERT_EQ (output.getNumChannels(), 2);
        ASSERT_TRUE (peaks.add (output)) << "block " << block;
    }

    EXPECT_GT (peaks.peak[0], 1.0e-3f);
    EXPECT_GT (peaks.peak[1], 1.0e-3f);
}

TEST_F (Vst3PluginTest, HostAutomationChangesTheSound)
{
    const auto peakOfHeldNote = [this]
    {
        // This buffer stays empty: the note was started before, and both measurements listen to it
        // without a new attack.
        juce::MidiBuffer midi;
        StereoPeaks peaks;

        for (int block = 0; block < 8; ++block)
        {
            const auto output = host.renderBlock (midi);

            // The first four blocks, 2048 samples or about 46 ms, are left out so that the peak
            // does not include the old level after a change.
            if (block >= 4)
                peaks.add (output);
        }

        return peaks.loudest();
    };

    juce::MidiBuffer noteOn;
    noteOn.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // The note gets a block of its own, whose output is dropped.
    host.renderBlock (noteOn);
    const float loud = peakOfHeldNote();

    plugin().getParameters()[60]->setValue (0.0f); // "Output" to -60 dB
    const float quiet = peakOfHeldNote();

    EXPECT_GT (loud, 1.0e-3f);
    // The quiet part must lie at least 40 dB below the loud one, measured on the same held note.
    EXPECT_LT (quiet, loud * 0.01f);
}

TEST_F (Vst3PluginTest, KeepsItsDataInTheUsersApplicationDataFolder)
{
    // The fixture has loaded the plug-in by now, and that alone must be enough for the folder to
    // exist. On Linux, JUCE places application data under .config in the home folder.
    EXPECT_TRUE (juce::File (TESSAM_TEST_HOME).getChildFile (".config/Kelvorn/Tessam").isDirectory());
}
