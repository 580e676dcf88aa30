/*
 * Checks that an editor refresh asked for on another thread is only queued there and later runs on
 * the message thread. A probe editor counts its refreshes and notes the thread they ran on, a
 * small processor subclass hands that editor out, and a helper makes the request from a
 * short-lived thread. Each test then pumps the message queue itself, which is the point at which a
 * queued refresh can take effect.
 */
#include "tests/support/MessagePump.h"
#include "tests/support/TemporaryDataFolder.h"

#include "core/processor/TessamAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class ProbeEditor : public juce::AudioProcessorEditor
{
public:
    explicit ProbeEditor (juce::AudioProcessor& owner)
        : AudioProcessorEditor (owner)
    {
        setSize (100, 100);
    }

    void paint (juce::Graphics&) override {}

    int refreshes = 0;
    // Starts true and is combined with &=, so one call on a wrong thread leaves it false for good.
    // With no call at all it stays true, so the count has to be checked as well.
    bool refreshedOnMessageThread = true;
};

class ProcessorWithEditor : public TessamAudioProcessor
{
public:
    using TessamAudioProcessor::TessamAudioProcessor;

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new ProbeEditor (*this); }
};

void refreshFromAnotherThread (TessamAudioProcessor& processor)
{
    std::thread stateThread (
        [&processor]
        {
            processor.refreshEditor (
                [] (juce::AudioProcessorEditor& editor)
                {
                    auto& probe = dynamic_cast<ProbeEditor&> (editor);
                    ++probe.refreshes;
                    probe.refreshedOnMessageThread &= juce::MessageManager::existsAndIsCurrentThread();
                });
        });
    // Joining first means the request has been made before the caller looks at the count or
    // destroys the processor.
    stateThread.join();
}
} // namespace

TEST (ProcessorEditorRefresh, RunsOnTheMessageThreadWithTheOpenEditor)
{
    TemporaryDataFolder folder;
    ProcessorWithEditor processor (folder.getFile());
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    auto& probe = dynamic_cast<ProbeEditor&> (*editor);

    refreshFromAnotherThread (processor);
    EXPECT_EQ (probe.refreshes, 0);

    dispatchPendingMessages();
    EXPECT_EQ (probe.refreshes, 1);
    EXPECT_TRUE (probe.refreshedOnMessageThread);

    // The processor keeps a pointer to its active editor and must be told before the unique_ptr
    // destroys it. The editor is declared after the processor, so it is destroyed first.
    processor.editorBeingDeleted (editor.get());
}

TEST (ProcessorEditorRefresh, DoesNothingWithoutAnEditorOrAProcessor)
{
    TemporaryDataFolder folder;
    auto processor = std::make_unique<ProcessorWithEditor> (folder.getFile());

    refreshFromAnotherThread (*processor);
    dispatchPendingMessages();

    // This second request is still queued when the processor goes, so the last dispatch has to
    // cope with a processor that no longer exists.
    refreshFromAnotherThread (*processor);
    processor.reset();
    dispatchPendingMessages();
    SUCCEED();
}
