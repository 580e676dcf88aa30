#include <gtest/gtest.h>

#include "core/settings/GlobalSettingsFile.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opening a FIFO for reading waits for a writer, possibly for ever: the default preset, the
// settings file and a chosen preset are read only when they are regular files.
namespace
{
juce::File makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0) << file.getFullPathName();
    return file;
}

// Runs job on a thread of its own. When it has not finished within a few seconds it counts as
// blocked, and a writer comes and goes on the FIFO until the reader it waits for returns.
bool finishesWithoutWaitingOn (const juce::File& fifo, std::function<void()> job)
{
    auto done = std::async (std::launch::async, std::move (job));

    if (done.wait_for (std::chrono::seconds (10)) == std::future_status::ready)
        return true;

    while (done.wait_for (std::chrono::milliseconds (100)) != std::future_status::ready)
        if (const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close (writer);

    return false;
}
} // namespace

TEST (SpecialFiles, AFifoForTheDefaultPresetOrTheSettingsFileIsNotRead)
{
    for (const juce::String name : {TessamAudioProcessor::defaultPresetPath, GlobalSettingsFile::fileName})
    {
        TemporaryDataFolder folder;
        const auto fifo = makeFifo (folder.getFile().getChildFile (name));
        std::unique_ptr<TessamAudioProcessor> processor;

        EXPECT_TRUE (finishesWithoutWaitingOn (
            fifo, [&] { processor = std::make_unique<TessamAudioProcessor> (folder.getFile()); }))
            << name;
        ASSERT_NE (processor, nullptr);
        EXPECT_EQ (processor->getPresetName(), "-empty-") << name;
        EXPECT_EQ (processor->getCurrentPresetFile(), juce::File()) << name;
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

    EXPECT_TRUE (finishesWithoutWaitingOn (fifo, [&] { processor->loadPreset (fifo); }));

    const ProcessorStateSnapshot after (*processor);
    EXPECT_TRUE (after.sameSoundAs (before)) << differences (before, after);
    EXPECT_EQ (after.presetName, "Error Loading Preset");
    EXPECT_EQ (after.currentPresetFile, fifo);
}
