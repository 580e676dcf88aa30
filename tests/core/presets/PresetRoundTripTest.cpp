/*
 * Carries a processor's state into a second processor through each form it can take: the host's
 * state block, a preset file, and one line of text. Most tests set up a source, take a
 * ProcessorStateSnapshot of it, load its saved form into a fresh processor and compare the two
 * snapshots, so a value lost on either the writing or the reading side shows up. The rest load
 * hand-written presets or look at what a processor does when it is constructed on a given data
 * folder.
 */
#include <gtest/gtest.h>

#include "core/presets/EmbeddedSample.h"
#include "core/processor/TessamParameters.h"
#include "support/PresetFixtures.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"
#include "support/TemporaryDataFolder.h"
#include "support/TuningFileWriter.h"

namespace
{
juce::MemoryBlock stateOf (TessamAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

void restoreState (TessamAudioProcessor& processor, const juce::MemoryBlock& state)
{
    // JUCE takes the size as an int while MemoryBlock reports a size_t, hence the cast.
    processor.setStateInformation (state.getData(), (int) state.getSize());
}

// A sample that no file holds, as a preset embeds it.
juce::String embeddedSampleText (int numChannels, int numFrames, double rate)
{
    juce::AudioBuffer<float> audio (numChannels, numFrames);

    // The phase step is 0.01 radians a frame in channel 0 and 0.02 in channel 1, so the channels
    // differ and a swapped or merged pair would not compare equal.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numFrames; ++i)
            audio.setSample (channel, i, 0.5f * std::sin (0.01f * (float) ((channel + 1) * i)));

    return EmbeddedSample::encode (audio, rate);
}
} // namespace

TEST (PresetRoundTrip, HostStateRestoresEverythingIntoAFreshProcessor)
{
    ProcessorOnTemporaryFolder source;
    const auto sampleFile = writeTestSample (source->getDataFolder(), "stereo.wav");
    giveDistinctiveState (*source, sampleFile);

    TuningFileWriter tuning;
    source->setTuningTablePath (tuning.section ("Tuning").notes (0, 127, 99.0).write());
    source->setGlobalSetting (TessamGlobalSettings::reloadTuningIndex, 1.0f);

    const ProcessorStateSnapshot before (*source);
    // Checks the setup: without a loaded stereo sample and an accepted tuning path, the
    // comparisons below would have less to prove.
    ASSERT_EQ (before.sampleNumChannels, 2);
    ASSERT_EQ (source->getGlobalSettings().tuningTablePath, tuning.getFile());

    ProcessorOnTemporaryFolder fresh;
    // The two must differ before the restore, or the test would pass even if restoring did
    // nothing.
    ASSERT_FALSE (ProcessorStateSnapshot (*fresh).sameSoundAs (before));

    restoreState (*fresh, stateOf (*source));
    const ProcessorStateSnapshot after (*fresh);

    EXPECT_TRUE (after.sameSoundAs (before)) << differences (before, after);
    // The restored path still names the file in the source's data folder, not a copy in the fresh
    // one.
    EXPECT_EQ (after.samplePath, sampleFile.getFullPathName());
    EXPECT_EQ (after.sampleFileName, "stereo.wav");
    EXPECT_EQ (after.settings, before.settings);
    EXPECT_EQ (fresh->getGlobalSettings().tuningTableName, source->getGlobalSettings().tuningTableName);
    // A processor that has read no settings starts at a width of 1020 (SpecialFilesTest checks
    // it), so 1360 shows that the window size travels with the host state.
    EXPECT_EQ (after.uiWidth, 1360.0f);
    EXPECT_EQ (after.uiHeight, 1000.0f);
    EXPECT_EQ (after.presetName, "Current");
}

TEST (PresetRoundTrip, AnEmbeddedSampleIsEmbeddedAgain)
{
    ProcessorOnTemporaryFolder source;
    // Sample="bundle" goes with audio held in SampleData, and FileName supplies only the name to
    // show. There is no file to refer to, so saving has to write the audio out again.
    source->loadPresetFromText (presetText ("<PluginState PresetName=\"Bundled\" Sample=\"bundle\" SampleData=\"" +
                                            embeddedSampleText (2, 3000, 48000.0) + "\" FileName=\"voice.wav\"/>"));
    const ProcessorStateSnapshot before (*source);
    ASSERT_EQ (before.samplePath, "bundle");
    ASSERT_EQ (before.sampleFileName, "voice.wav");
    ASSERT_EQ (before.sampleNumChannels, 2);
    ASSERT_EQ (before.sample.getNumSamples(), 3000);

    // The document owns the element that pluginState points to and must stay alive as long as that
    // pointer is used.
    const auto document = source->createPresetXml();
    const auto* pluginState = document->getChildByName ("PluginState");
    // An ASSERT, because the next lines dereference the pointer.
    ASSERT_NE (pluginState, nullptr);
    EXPECT_EQ (pluginState->getStringAttribute ("Sample"), "bundle");
    EXPECT_TRUE (pluginState->hasAttribute ("SampleData"));

    ProcessorOnTemporaryFolder fresh;
    restoreState (*fresh, stateOf (*source));
    const ProcessorStateSnapshot after (*fresh);
    EXPECT_TRUE (after.sameSampleAs (before)) << differences (before, after);
}

TEST (PresetRoundTrip, PresetFilesAreWrittenAndReadBack)
{
    ProcessorOnTemporaryFolder source;
    giveDistinctiveState (*source, writeTestSample (source->getDataFolder(), "mono.wav", 1));
    const auto file = source->getDataFolder().getChildFile ("Pad 3.kvpreset");

    ASSERT_TRUE (source->savePreset (file));
    // Saving renames the current preset after the file, without its extension, and makes that file
    // the current one.
    EXPECT_EQ (source->getPresetName(), "Pad 3");
    EXPECT_EQ (source->getCurrentPresetFile(), file);
    // The CRLF line ends and the blank line after the declaration are part of the expected format.
    // The prefix stops before the root tag's closing bracket, so it says nothing about attributes.
    EXPECT_TRUE (
        file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TessamPresetFile"));

    const ProcessorStateSnapshot before (*source);
    ProcessorOnTemporaryFolder fresh;
    fresh->loadPreset (file);
    const ProcessorStateSnapshot after (*fresh);

    EXPECT_TRUE (after.sameSoundAs (before)) << differences (before, after);
    EXPECT_EQ (after.presetName, "Pad 3");
    EXPECT_EQ (after.currentPresetFile, file);
}

TEST (PresetRoundTrip, TheTextFormIsOneLineWithoutDeclaration)
{
    ProcessorOnTemporaryFolder source;
    giveDistinctiveState (*source);
    // Unlike the file form, the text form has neither the XML declaration nor line breaks.
    const auto text = source->getPresetAsText();

    EXPECT_TRUE (text.startsWith ("<TessamPresetFile>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    ProcessorOnTemporaryFolder fresh;
    fresh->loadPresetFromText (text);
    EXPECT_TRUE (ProcessorStateSnapshot (*fresh).sameSoundAs (ProcessorStateSnapshot (*source)));
    // Text brings no file name with it, so the preset is called "Current", as after a host
    // restore.
    EXPECT_EQ (fresh->getPresetName(), "Current");
}

// A version 1.0 preset stored the feed's linear gain; the converted knob gives the same gain.
TEST (PresetRoundTrip, VersionOnePointZeroFeedsKeepTheirGain)
{
    ProcessorOnTemporaryFolder processor;
    processor->loadPresetFromText (presetText (R"(<PluginState Version="1.0.6"/>)"
                                               R"(<Param Index="15" Value="0.1"/><Param Index="16" Value="0.25"/>)"));

    // A gain of 0.1 is -20 dB and the knob spans 50 dB below unity, so its position is 1 - 20/50 =
    // 0.6. The processed value turns that back into 0.1; for the noise feed, 0.25 is about -12.04
    // dB, or position 0.759, and comes back as 0.25.
    EXPECT_NEAR (processor->getParameterNormalisedValue (TessamParameters::oscToGranulator), 0.6f, 1.0e-5f);
    EXPECT_NEAR (processor->getParameterProcessedValue (TessamParameters::oscToGranulator), 0.1f, 1.0e-5f);
    EXPECT_NEAR (processor->getParameterProcessedValue (TessamParameters::noiseToGranulator), 0.25f, 1.0e-5f);
}

TEST (PresetRoundTrip, TheDefaultPresetIsAppliedAtStart)
{
    ProcessorOnTemporaryFolder source;
    giveDistinctiveState (*source);

    TemporaryDataFolder folder;
    const auto defaultPreset = folder.getFile().getChildFile ("User/Default.kvpreset");
    ASSERT_TRUE (defaultPreset.getParentDirectory().createDirectory());
    // The file has to be in place before the processor below is constructed, since the constructor
    // is what loads it.
    ASSERT_TRUE (source->createPresetXml()->writeTo (defaultPreset));

    TessamAudioProcessor processor (folder.getFile());
    const ProcessorStateSnapshot started (processor);

    const ProcessorStateSnapshot saved (*source);
    EXPECT_TRUE (started.sameSoundAs (saved)) << differences (saved, started);
    // The default preset is recorded as the current file, yet the name stays "Current"; loadPreset
    // would have taken the name from the file.
    EXPECT_EQ (started.presetName, "Current");
    EXPECT_EQ (started.currentPresetFile, defaultPreset);
}

TEST (PresetRoundTrip, TheDataFolderIsCreatedAloneAndAFreshProcessorIsEmpty)
{
    TemporaryDataFolder parent;
    // Two levels below the temporary folder, so the constructor has to create the parent directory
    // as well.
    const auto dataFolder = parent.getFile().getChildFile ("Kelvorn/Tessam");

    TessamAudioProcessor processor (dataFolder);

    EXPECT_TRUE (dataFolder.isDirectory());
    EXPECT_FALSE (dataFolder.getChildFile ("User").exists());
    EXPECT_FALSE (dataFolder.getChildFile ("Factory").exists());
    // With no default preset to load, the name is this placeholder and the current file is a null
    // juce::File.
    EXPECT_EQ (processor.getPresetName(), "-empty-");
    EXPECT_EQ (processor.getCurrentPresetFile(), juce::File());
}
