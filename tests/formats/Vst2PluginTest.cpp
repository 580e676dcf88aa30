/*
 * Loads the VST2 binary through a small test host and checks what a host can see and hear of it:
 * identity, pins, parameter texts, silence and notes. Each fixture test gets a newly loaded
 * instance, so the changes made by one test do not reach the next and defaults can be read
 * directly. Tests that render call prepare first, then send MIDI, then fetch blocks.
 */
#include "tests/formats/support/AudioChecks.h"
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

// The array of five holds four letters and the terminator, so a code of another length does not
// compile. The first letter takes the highest byte: "Tsam" gives 0x5473616D.
constexpr int fourCharCode (const char (&code)[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}

struct Vst2PluginTest : ::testing::Test
{
    // A fatal failure here makes the framework skip the test body, so the tests can use the host
    // without checking it again.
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
    // VST2 answers 1 for yes, -1 for no and 0 for don't know. Either of the last two is accepted
    // here.
    EXPECT_NE (host.canDo ("sendVstMidiEvent"), 1);
}

// The pin flags of the VST2 interface.
TEST_F (Vst2PluginTest, ItsOutputsAreAnActiveStereoPair)
{
    constexpr int isActive = 1, isStereo = 2, useSpeaker = 4;

    EXPECT_EQ (host.getOutputPinFlags (0), isActive | isStereo | useSpeaker);
    // The stereo flag belongs only to the first pin of a pair, so the flags are 7 for the left
    // output and 5 for the right. Index 2 lies past the last output and gives -1.
    EXPECT_EQ (host.getOutputPinFlags (1), isActive | useSpeaker);
    EXPECT_EQ (host.getOutputPinFlags (2), -1);
}

TEST_F (Vst2PluginTest, TheProgramIsNamedAfterThePreset)
{
    EXPECT_EQ (host.getProgramName(), "-empty-");
}

TEST_F (Vst2PluginTest, ListsTheParametersWithNamesAndTexts)
{
    // Fatal, because the loop below indexes both the host and the table up to this count.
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
    // No block is rendered in between, so the text has to follow the new value at once.
    host.setParameter (60, 0.0f);
    EXPECT_EQ (host.getParameterDisplay (60), "-60.0dB");
    host.setParameter (19, 1.0f);
    EXPECT_EQ (host.getParameterDisplay (19), "Ramp Down");
}

TEST_F (Vst2PluginTest, EveryStepOfASwitchOrChoiceShowsItsText)
{
    for (int i = 0; i < TessamParameterTable::numParameters; ++i)
    {
        const auto texts = TessamParameterTable::stepTexts (i);

        for (size_t step = 0; step < texts.size(); ++step)
        {
            // Step i of N lies at i / (N - 1), so three steps are set at 0, 0.5 and 1. An empty
            // list never gets here, where its size minus one would wrap around.
            host.setParameter (i, (float) step / (float) (texts.size() - 1));
            EXPECT_EQ (host.getParameterDisplay (i), juce::String (texts[step])) << i << " step " << step;
        }
    }
}

TEST_F (Vst2PluginTest, RendersFiniteSilence)
{
    host.prepare (48000.0f, blockSize);

    for (int block = 0; block < 4; ++block)
        expectFiniteSilence (host.renderBlock());
}

TEST_F (Vst2PluginTest, PlaysNotesAsFiniteStereoAudio)
{
    host.prepare (48000.0f, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    // The second note starts at sample 200 of the same 480-sample block and on another channel, so
    // a start in mid-block is covered too.
    midi.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90), 200);
    host.sendMidi (midi);

    StereoPeaks peaks;

    for (int block = 0; block < 8; ++block)
    {
        const auto output = host.renderBlock();
        ASSERT_EQ (output.getNumChannels(), 2);
        ASSERT_TRUE (peaks.add (output)) << "block " << block;
    }

    EXPECT_GT (peaks.peak[0], 1.0e-3f);
    EXPECT_GT (peaks.peak[1], 1.0e-3f);
}

TEST_F (Vst2PluginTest, HostAutomationChangesTheSound)
{
    host.prepare (48000.0f, blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    host.sendMidi (midi);

    // The note sounds on between calls, so both measurements hear the same note. The first four
    // blocks, 1920 samples or 40 ms, are rendered but not measured, which leaves time for a
    // changed level to settle.
    const auto peakOfHeldNote = [this]
    {
        StereoPeaks peaks;

        for (int block = 0; block < 8; ++block)
        {
            const auto output = host.renderBlock();

            if (block >= 4)
            {
                EXPECT_TRUE (peaks.add (output));
            }
        }

        return peaks.loudest();
    };

    const float loud = peakOfHeldNote();
    host.setParameter (60, 0.0f); // "Output" to -60 dB
    const float quiet = peakOfHeldNote();

    EXPECT_GT (loud, 1.0e-3f);
    // A level of -60 dB is a factor of 0.001. The limit of 0.01 leaves room for a starting level
    // below 0 dB.
    EXPECT_LT (quiet, loud * 0.01f);
}
