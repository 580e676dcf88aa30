/*
 * Puts a FIFO where a regular file is expected, runs the constructor or loadPreset under
 * finishesWithoutWaitingOn, and then checks the state the processor is left in.
 */
#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFile.h"
#include "support/FifoFiles.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

// Opening a FIFO for reading waits for a writer, possibly for ever: the default preset, the
// settings file and a chosen preset are read only when they are regular files.

TEST (SpecialFiles, AFifoForTheDefaultPresetOrTheSettingsFileIsNotRead)
{
    for (const juce::String name : {TessamAudioProcessor::defaultPresetPath, GlobalSettingsFile::fileName})
    {
        TemporaryDataFolder folder;
        const auto fifo = makeFifo (folder.getFile().getChildFile (name));
        // Declared outside the lambda so that the processor outlives the timed call and can be
        // examined afterwards.
        std::unique_ptr<TessamAudioProcessor> processor;

        EXPECT_TRUE (finishesWithoutWaitingOn (
            fifo, [&] { processor = std::make_unique<TessamAudioProcessor> (folder.getFile()); }))
            << name;
        ASSERT_NE (processor, nullptr);
        EXPECT_EQ (processor->getPresetName(), "-empty-") << name;
        EXPECT_EQ (processor->getCurrentPresetFile(), juce::File()) << name;
        // 1020 is the width used when no settings were read.
        EXPECT_EQ (processor->getGlobalSettings().uiWidth, 1020.0f) << name;
    }

    dispatchPendingMessages();
}

TEST (SpecialFiles, AFifoChosenAsAPresetFailsLikeAFileThatHoldsNoPreset)
{
    ProcessorOnTemporaryFolder processor;
    giveDistinctiveState (*processor);
    const ProcessorStateSnapshot before (*processor);
    const auto fifo = makeFifo (processor->getDataFolder().getChildFile ("Fifo.kvpreset"));

    // The fixture has finished constructing the processor by now, so only the load itself is under
    // test.
    EXPECT_TRUE (finishesWithoutWaitingOn (fifo, [&] { processor->loadPreset (fifo); }));

    const ProcessorStateSnapshot after (*processor);
    EXPECT_TRUE (after.sameSoundAs (before)) << differences (before, after);
    // A failed load keeps the sound but replaces the preset name with this message, and the chosen
    // file still becomes the current one.
    EXPECT_EQ (after.presetName, "Error Loading Preset");
    EXPECT_EQ (after.currentPresetFile, fifo);
}
