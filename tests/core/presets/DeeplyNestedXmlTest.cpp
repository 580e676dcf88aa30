/*
 * Sends XML nested 100000 levels deep into a processor by each route it offers and compares
 * snapshots taken before and after. The fixture sets up and remembers a state, then one shared
 * routine feeds in the documents, first on the test's own thread and then on one with a small
 * stack. The last test covers files read during construction, with a second processor on an
 * untouched folder as its reference. A parser that did recurse this far would crash the test
 * program instead of failing an expectation.
 */
#include <gtest/gtest.h>

#include "core/io/SafeXml.h"
#include "core/settings/GlobalSettingsFile.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"
#include "support/IntactStateTest.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"
#include "support/StateBlockText.h"

#include <functional>
#include <string>

// The framework's parser recurses once per level: every way XML reaches the plug-in must refuse
// these documents before it parses them, and leave the state as it was.
namespace
{
constexpr int deep = 100000;

juce::String levels (int count)
{
    std::string text;
    // A level takes seven characters, three to open and four to close, so the text grows without
    // reallocating.
    text.reserve ((size_t) count * 7);

    for (int i = 0; i < count; ++i)
        text += "<a>";
    for (int i = 0; i < count; ++i)
        text += "</a>";

    return juce::String (text);
}

juce::String deepPreset()
{
    return presetText ("<PluginState PresetName=\"Deep\"/>" + levels (deep));
}

// The deep part inside the host state's "Reload", after a sound that changes every parameter.
juce::String deepReload()
{
    return presetText ("<PluginState PresetName=\"Deep\"/><Param Index=\"3\" Value=\"0.9\"/>"
                       "<Reload uiWidth=\"800\" mpeMode=\"1\">" +
                       levels (deep) + "</Reload>");
}

// The state is changed before it is remembered, so that falling back to defaults would show up as
// a difference too.
struct DeeplyNestedXml : IntactStateTest
{
    void SetUp() override
    {
        giveDistinctiveState (*processor);
        rememberState();
    }

    // Every entry point of a running processor, each with its own deep document.
    void restoreEveryDeepDocument()
    {
        for (const auto& text : {deepPreset(), deepReload()})
        {
            const auto state = stateBlockAroundText (text);
            processor->setStateInformation (state.getData(), (int) state.getSize());
            expectUnchanged ("host state");

            processor->loadPresetFromText (text);
            expectUnchanged ("clipboard text");
        }

        // A refused file keeps the sound and settings but replaces the preset name with an error
        // text. That is why this route compares field by field, and why it comes after the checks
        // that expect nothing to change.
        const auto file = processor->getDataFolder().getChildFile ("Deep.kvpreset");
        ASSERT_TRUE (file.replaceWithText (deepPreset()));
        processor->loadPreset (file);

        const ProcessorStateSnapshot after (*processor);
        EXPECT_TRUE (after.sameSoundAs (*before)) << differences (*before, after);
        EXPECT_EQ (after.settings, before->settings);
        EXPECT_EQ (after.presetName, "Error Loading Preset");
    }
};

// Runs a job on a thread whose stack size is passed to juce::Thread, so that deep recursion would
// run out of stack early.
class SmallStackThread : public juce::Thread
{
public:
    static constexpr size_t stackBytes = 512 * 1024;

    explicit SmallStackThread (std::function<void()> jobToRun)
        : juce::Thread ("Small stack", stackBytes)
        , job (std::move (jobToRun))
    {
    }

    void run() override { job(); }

private:
    std::function<void()> job;
};
} // namespace

TEST_F (DeeplyNestedXml, HostStateClipboardTextAndPresetFilesLeaveTheStateIntact)
{
    restoreEveryDeepDocument();
}

TEST_F (DeeplyNestedXml, AThreadWithASmallStackRefusesThemToo)
{
    // A state that parses restores there as well.
    juce::MemoryBlock sound;
    // Taken before the deep documents go in, while the processor still holds the remembered sound.
    processor->getStateInformation (sound);

    // The job captures local variables by reference, so the thread has to finish before this test
    // returns.
    SmallStackThread thread (
        [&]
        {
            restoreEveryDeepDocument();
            processor->setStateInformation (sound.getData(), (int) sound.getSize());
        });

    thread.startThread();
    // Waits up to two minutes. The snapshot below is taken only once the thread has ended, so the
    // two never use the processor at the same time.
    ASSERT_TRUE (thread.waitForThreadToExit (120000));
    EXPECT_TRUE (ProcessorStateSnapshot (*processor).sameSoundAs (*before));
}

// The default preset and the settings file are read while the processor is built.
TEST (DeeplyNestedXmlAtStart, TheDefaultPresetAndTheSettingsFileAreRefused)
{
    // This folder gets no files from the test, so the snapshot shows how a processor starts
    // without a default preset or settings file.
    TemporaryDataFolder fresh;
    TessamAudioProcessor reference (fresh.getFile());
    const ProcessorStateSnapshot defaults (reference);

    // Both files must be in place before the second processor is built, because its constructor
    // reads them.
    TemporaryDataFolder folder;
    const auto defaultPreset = folder.getFile().getChildFile (TessamAudioProcessor::defaultPresetPath);
    ASSERT_TRUE (defaultPreset.getParentDirectory().createDirectory());
    ASSERT_TRUE (defaultPreset.replaceWithText (deepPreset()));
    ASSERT_TRUE (GlobalSettingsFile::locate (folder.getFile())
                     .replaceWithText ("<TessamGlobalsFile uiWidth=\"800\" mpeMode=\"1\">" + levels (deep) +
                                       "</TessamGlobalsFile>"));

    TessamAudioProcessor processor (folder.getFile());
    const ProcessorStateSnapshot started (processor);

    EXPECT_TRUE (started.sameSoundAs (defaults)) << differences (defaults, started);
    // The root element's own uiWidth and mpeMode must have no effect either: the settings file is
    // refused as a whole, not just its deep part.
    EXPECT_EQ (started.settings, defaults.settings);
    dispatchPendingMessages();
}
