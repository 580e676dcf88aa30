/*
 * Drives a whole processor through saves and restores that fail, lack data or happen while audio
 * runs. Each test puts a processor on a temporary folder, restores through a file, text or host
 * state block, and then looks at what a user or host would notice: the name, the current file, the
 * sample reference, the gestures and the sounding voices. One test runs processBlock on a second
 * thread under the callback lock, as a host would, while the main thread swaps samples.
 */
#include <gtest/gtest.h>

#include "core/state/HostStateBlock.h"
#include "support/PresetFixtures.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

#include <atomic>
#include <thread>

namespace
{
// Counts value changes apart from gesture begins and ends, so a test can tell a silent restore
// from one that a host would record as edits.
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }

    int changes = 0;
    int begins = 0;
    int ends = 0;
};

juce::MemoryBlock stateOf (TessamAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}
} // namespace

TEST (PresetFaults, AFailedSaveKeepsTheNameAndTheCurrentFile)
{
    ProcessorOnTemporaryFolder processor;
    giveDistinctiveState (*processor);
    const auto folder = processor->getDataFolder();

    // Two ways for a write to fail: a parent folder that does not exist, and a target that is
    // itself a folder.
    for (const auto& target : {folder.getChildFile ("missing folder/Pad.kvpreset"), folder})
    {
        EXPECT_FALSE (processor->savePreset (target)) << target.getFullPathName();
        EXPECT_EQ (processor->getPresetName(), "Current");
        EXPECT_EQ (processor->getCurrentPresetFile(), folder.getChildFile ("Current.kvpreset"));
    }
}

// The next save must not embed the previous sample under the name of the one that failed.
TEST (PresetFaults, EmbeddedDataThatFailsToDecodeKeepsThePreviousSampleAsItIs)
{
    ProcessorOnTemporaryFolder processor;
    const auto sampleFile = writeTestSample (processor->getDataFolder(), "kept.wav");
    giveDistinctiveState (*processor, sampleFile);
    const ProcessorStateSnapshot before (*processor);

    // These fail at different stages. The first two state a negative and an impossible byte count.
    // The third is consistent, as 16 characters of six bits make the 12 bytes it states, and the
    // last is properly encoded text, so both can only be refused because the bytes are not a WAV
    // file.
    const juce::String undecodable[] = {"-8.AAAAAAAAAAA", "99999999999.AB", "12.ABCDEFGHIJKLMNOP",
                                        "16.not base sixty four",
                                        juce::MemoryBlock ("not a wav file", 14).toBase64Encoding()};

    for (const auto& data : undecodable)
    {
        processor->loadPresetFromText (
            presetText ("<PluginState PresetName=\"Current\" Sample=\"bundle\" SampleData=\"" + data +
                        "\" FileName=\"other.wav\"/>"));

        const ProcessorStateSnapshot after (*processor);
        EXPECT_TRUE (after.sameSampleAs (before)) << data << "\n" << differences (before, after);

        const auto document = processor->createPresetXml();
        const auto* pluginState = document->getChildByName ("PluginState");
        // The exported document must still point to the first sample by its path, with no
        // "SampleData", although the rejected presets said "bundle" and "other.wav".
        EXPECT_EQ (pluginState->getStringAttribute ("Sample"), sampleFile.getFullPathName()) << data;
        EXPECT_EQ (pluginState->getStringAttribute ("FileName"), "kept.wav") << data;
        EXPECT_FALSE (pluginState->hasAttribute ("SampleData")) << data;
    }
}

TEST (PresetFaults, AHostStateWithoutEditorSizeKeepsTheSizeWithinTheEditorsLimits)
{
    ProcessorOnTemporaryFolder source;
    giveDistinctiveState (*source);
    auto document = source->createPresetXml();
    // A settings element that holds a tuning but neither uiWidth nor uiHeight, so the restore
    // finds settings without a size in them.
    document->createNewChildElement ("Reload")->setAttribute ("a4Freq", 440.0);
    juce::MemoryBlock state;
    HostStateBlock::write (*document, state);

    ProcessorOnTemporaryFolder processor;
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_GE (processor->getGlobalSettings().uiWidth, 510.0f);
    EXPECT_LE (processor->getGlobalSettings().uiWidth, 2040.0f);
    EXPECT_GE (processor->getGlobalSettings().uiHeight, 315.0f);
    EXPECT_LE (processor->getGlobalSettings().uiHeight, 1260.0f);
}

// A host records gestures as the user's edits; restoring its own state is none.
TEST (PresetFaults, TheHostStateIsRestoredWithoutGesturesAndPresetsWithThem)
{
    ProcessorOnTemporaryFolder source;
    giveDistinctiveState (*source);
    const auto state = stateOf (*source);
    const auto text = source->getPresetAsText();

    ProcessorOnTemporaryFolder processor;
    GestureCounter counter;
    processor->addListener (&counter);

    processor->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (counter.begins, 0);
    EXPECT_EQ (counter.ends, 0);
    // One change for each of the 63 parameters, although no gesture surrounds them.
    EXPECT_EQ (counter.changes, 63);

    // Reset, so that the counts below belong to the text preset alone.
    counter = {};
    processor->loadPresetFromText (text);
    EXPECT_EQ (counter.begins, 63);
    EXPECT_EQ (counter.ends, 63);
    EXPECT_EQ (counter.changes, 63);

    // The counter is declared after the processor and destroyed before it, so it has to be
    // detached while both still exist.
    processor->removeListener (&counter);
}

// The audio thread plays notes over the sample while presets replace or remove it: the voices
// must never read a buffer that is being swapped.
TEST (PresetFaults, RestoresSwapTheSampleOnlyWhileNoBlockRuns)
{
    ProcessorOnTemporaryFolder processor;
    const auto folder = processor->getDataFolder();
    const auto sampleA = writeTestSample (folder, "a.wav", 2);
    const auto sampleB = writeTestSample (folder, "b.wav", 1);
    giveDistinctiveState (*processor, sampleA);

    // Loaded in turn: sample b, no sample, the state that was given sample a, no sample. A swap
    // therefore always goes from a sample to none or back.
    const juce::String presets[] = {
        presetText ("<PluginState Sample=\"" + sampleB.getFullPathName() + "\"/>"),
        presetText ("<PluginState/>"),
        processor->getPresetAsText(),
        presetText ("<PluginState/>"),
    };

    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};

    // A host's wrapper: the callback lock around every block, silence while suspended.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;

            for (int n = 0; running.load(); ++n)
            {
                midi.clear();
                // A new note in each block, from 48 up to 71 and round again, keeps voices reading
                // the sample whenever there is one.
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + n % 24, (juce::uint8) 100), 0);
                const juce::ScopedLock lock (processor->getCallbackLock());

                if (!processor->isSuspended())
                    processor->processBlock (buffer, midi);

                // Counted for suspended blocks too; otherwise the main thread could wait forever
                // for blocks that were skipped.
                ++blocks;
            }
        });

    for (int round = 0; round < 12; ++round)
    {
        const auto previousBlocks = blocks.load();
        processor->loadPresetFromText (presets[round % 4]);

        // At least four blocks finish between the start of one load and the next, so the swaps are
        // spread over running audio and not done before the thread gets going.
        while (blocks.load() < previousBlocks + 4)
            std::this_thread::yield();
    }

    // The thread uses the processor and locals of this test, so it must have ended before they are
    // read or destroyed.
    running = false;
    audio.join();

    // The last round is 11, and 11 % 4 = 3 selects a preset without a sample.
    EXPECT_EQ (processor->getSampleNumChannels(), 0);
}

TEST (PresetFaults, EveryRestoreStopsTheVoices)
{
    ProcessorOnTemporaryFolder processor;
    const auto text = processor->getPresetAsText();
    const auto state = stateOf (*processor);
    const auto file = processor->getDataFolder().getChildFile ("p.kvpreset");
    ASSERT_TRUE (processor->savePreset (file));

    // The last entry passes only the 8 header bytes, with no document behind them: a restore that
    // is refused must stop the voices as well.
    const std::function<void()> restores[] = {
        [&] { processor->loadPresetFromText (text); },
        [&] { processor->setStateInformation (state.getData(), (int) state.getSize()); },
        [&] { processor->loadPreset (file); },
        [&] { processor->setStateInformation (state.getData(), 8); },
    };

    for (const auto& restore : restores)
    {
        juce::MidiBuffer midi;
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60);
        processor.render (256, midi);
        // Makes sure a voice is sounding first. The previous restore silenced them all, and
        // without a new note the check below would pass with nothing to stop.
        ASSERT_TRUE (processor->getFirstVoice()->isActive());

        restore();

        bool anyActive = false;
        processor->forEachVoice ([&] (TessamSynthVoice& voice) { anyActive = anyActive || voice.isActive(); });
        EXPECT_FALSE (anyActive);
    }
}
