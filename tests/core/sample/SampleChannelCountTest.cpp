#include <gtest/gtest.h>

#include "core/presets/EmbeddedSample.h"
#include "tests/support/FinishWithin.h"
#include "tests/support/PresetFixtures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/StateBlockText.h"
#include "tests/support/TestWavFile.h"

#include <functional>

// The framework's WAV reader takes the header's channel count as a signed 16-bit number: 65535
// becomes a buffer of -1 channels written before its start, 32768..65534 a huge unsigned count.
// A 16-bit frame of more than 2880 channels does not fit its read buffer, so it reads nothing,
// for ever. Whatever the path, such a sample fails like an unreadable file.
namespace
{
struct Case
{
    int numChannels;
    bool loads;
};

const Case cases[] = {{0, false},    {3, true},      {64, true},     {65, false},
                      {2881, false}, {32768, false}, {65534, false}, {65535, false}};

// At the engine's rate, so that a sample that loads keeps its length.
TestWavFile wavWithChannels (int numChannels)
{
    TestWavFile wav;
    wav.sampleRate = 48000;
    wav.numChannels = numChannels;
    wav.encoding = TestWavFile::Encoding::pcm16;
    wav.numFrames = numChannels <= 64 ? 1000 : 2;
    return wav;
}

juce::String pluginState (const juce::String& sampleAttributes)
{
    return presetText ("<PluginState PresetName=\"Many\" " + sampleAttributes + "/>");
}

// Loads good.wav, runs the load within a time limit and checks that it took the new sample or
// left good.wav as it was.
class ChannelCountLoad
{
public:
    ChannelCountLoad()
        : good (wavWithChannels (1).writeTo (p.folder.getFile().getChildFile ("good.wav")))
    {
    }

    void check (const Case& c, const juce::String& path, const std::function<void (TessamAudioProcessor&)>& load)
    {
        const auto what = path + " with " + juce::String (c.numChannels) + " channels";
        ASSERT_TRUE (p->loadSampleFile (good));
        finishWithinOrEndTheRun (
            std::chrono::seconds (20), [&] { load (*p); }, what.toStdString());

        if (c.loads)
        {
            EXPECT_EQ (p->getSampleNumChannels(), c.numChannels) << what;
            EXPECT_EQ (p->getSampleBuffer().getNumChannels(), c.numChannels) << what;
            EXPECT_EQ (p->getSampleBuffer().getNumSamples(), 1000) << what;
            return;
        }

        EXPECT_EQ (p->getSamplePath(), good.getFullPathName()) << what;
        EXPECT_EQ (p->getSampleFileName(), "good.wav") << what;
        EXPECT_EQ (p->getSampleNumChannels(), 1) << what;
        EXPECT_EQ (p->getSampleBuffer().getNumChannels(), 1) << what;
        EXPECT_EQ (p->getSampleBuffer().getNumSamples(), 1000) << what;
    }

    ProcessorOnTemporaryFolder p;
    const juce::File good;
};
} // namespace

TEST (SampleChannelCounts, AFileOutsideOneToSixtyFourChannelsFailsLikeAnUnreadableOne)
{
    for (const auto& c : cases)
    {
        ChannelCountLoad run;
        const auto file =
            wavWithChannels (c.numChannels).writeTo (run.p.folder.getFile().getChildFile ("channels.wav"));
        const auto preset = run.p.folder.getFile().getChildFile ("Many.kvpreset");
        preset.replaceWithText (pluginState ("Sample=\"" + file.getFullPathName() + "\""));

        run.check (c, "a file loaded directly",
                   [&] (TessamAudioProcessor& processor)
                   { EXPECT_EQ (processor.loadSampleFile (file), c.loads) << c.numChannels; });
        run.check (c, "a file named by a preset",
                   [&] (TessamAudioProcessor& processor) { processor.loadPreset (preset); });
    }
}

TEST (SampleChannelCounts, AnEmbeddedSampleOutsideOneToSixtyFourChannelsFailsLikeAnUnreadableOne)
{
    for (const auto& c : cases)
    {
        ChannelCountLoad run;
        const auto wavFile = wavWithChannels (c.numChannels).toMemory();
        const auto preset =
            pluginState ("Sample=\"bundle\" FileName=\"many.wav\" SampleData=\"" + wavFile.toBase64Encoding() + "\"");
        const auto state = stateBlockAroundText (preset);

        run.check (c, "a reader over embedded data",
                   [&] (TessamAudioProcessor& processor)
                   {
                       const auto reader = EmbeddedSample::openReader (juce::MemoryBlock (wavFile));
                       EXPECT_EQ (reader != nullptr && processor.loadSampleFromReader (reader.get()), c.loads)
                           << c.numChannels;
                   });
        run.check (c, "a preset's embedded sample",
                   [&] (TessamAudioProcessor& processor) { processor.loadPresetFromText (preset); });
        run.check (c, "a host state's embedded sample",
                   [&] (TessamAudioProcessor& processor)
                   { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    }
}
