/*
 * Checks how the editor base carries parameter changes to the display: a change is held until the
 * next timer tick, which refreshes each changed index once, in ascending order. The fixture calls
 * timerCallback() itself, so a test decides when a tick happens. A fresh editor treats every
 * parameter as changed, which is why the later tests on the fixture spend a first tick before they
 * change anything.
 */
#include "editor/base/PluginProcessorEditor.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Records the refreshes and ticks the base asks for; runChange lets a test change a parameter
// in the middle of the dispatch.
class RecordingEditor : public kv::PluginProcessorEditor
{
public:
    using kv::PluginProcessorEditor::PluginProcessorEditor;

    void updateParameterDisplay (int index) override
    {
        refreshed.push_back (index);
        if (onRefresh)
            onRefresh (index);
    }

    void periodicUpdate() override { ++ticks; }
    void paint (juce::Graphics&) override {}

    std::vector<int> refreshed;
    int ticks = 0;
    std::function<void (int)> onRefresh;
};

class PluginProcessorEditorTest : public ::testing::Test
{
protected:
    ProcessorOnTemporaryFolder processor;
    // Declared after the processor it refers to, so it is destroyed first.
    RecordingEditor editor{*processor};

    // As a host's wrapper automates: the value, then the listeners told.
    void automate (int index, float value)
    {
        auto* parameter = processor->getTaggedParameter (index);
        parameter->setValue (value);
        parameter->sendValueChangedMessageToListeners (value);
    }

    void tick()
    {
        // Cleared first, so that refreshed holds the indices of this tick alone; the ticks counter
        // keeps running.
        editor.refreshed.clear();
        editor.timerCallback();
    }
};
} // namespace

TEST_F (PluginProcessorEditorTest, FirstTickRefreshesEveryParameterInAscendingOrder)
{
    tick();

    ASSERT_EQ (editor.refreshed.size(), static_cast<size_t> (processor->getParameters().size()));
    for (size_t i = 0; i < editor.refreshed.size(); ++i)
        EXPECT_EQ (editor.refreshed[i], static_cast<int> (i));
}

TEST_F (PluginProcessorEditorTest, ManyChangesBetweenTicksGiveOneRefreshAndTicksAlwaysRunTheHook)
{
    tick();
    tick();
    EXPECT_TRUE (editor.refreshed.empty());
    EXPECT_EQ (editor.ticks, 2);

    // Index 42 changes a hundred times and before index 7, so the expected {7, 42} shows both that
    // repeats merge and that the order follows the index, not the time of change.
    for (int i = 0; i < 100; ++i)
        automate (42, static_cast<float> (i) / 100.0f);
    automate (7, 0.3f);
    tick();

    EXPECT_EQ (editor.refreshed, (std::vector<int>{7, 42}));
    EXPECT_EQ (editor.ticks, 3);
}

TEST_F (PluginProcessorEditorTest, ChangeDuringDispatchIsShownNowOrOnTheNextTick)
{
    tick();
    automate (10, 0.5f);

    // While index 10 refreshes, 20 (not yet scanned) and 5 (already scanned) change.
    editor.onRefresh = [this] (int index) {
        if (index == 10)
        {
            automate (20, 0.25f);
            automate (5, 0.25f);
        }
    };
    // The scan runs upward: 20 lies ahead of 10 and is met in the same pass, while 5 lies behind
    // it and stays pending until the next tick.
    tick();
    EXPECT_EQ (editor.refreshed, (std::vector<int>{10, 20}));

    editor.onRefresh = nullptr;
    tick();
    EXPECT_EQ (editor.refreshed, (std::vector<int>{5}));
}

TEST_F (PluginProcessorEditorTest, RaisesFromAnotherThreadAreNeverLost)
{
    tick();
    std::thread automation ([this] {
        for (int i = 0; i < 2000; ++i)
            automate (30, static_cast<float> (i % 100) / 100.0f);
    });
    // These ticks race with the automation thread, so the number of refreshes they give depends on
    // scheduling and is not checked.
    for (int i = 0; i < 50; ++i)
        editor.timerCallback();
    automation.join();

    // This change comes after the join, so the tick must show index 30 exactly once, with whatever
    // the race left pending merged into it.
    automate (30, 0.75f);
    tick();
    EXPECT_EQ (editor.refreshed, (std::vector<int>{30}));
}

TEST (PluginProcessorEditorLifetime, ChangesAfterTheEditorIsGoneTouchNothing)
{
    ProcessorOnTemporaryFolder processor;
    {
        // The editor is destroyed at the end of this block while the processor lives on, so the
        // change below finds no editor to reach.
        RecordingEditor editor{*processor};
    }
    auto* parameter = processor->getTaggedParameter (3);
    parameter->setValue (0.5f);
    parameter->sendValueChangedMessageToListeners (0.5f);
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}
