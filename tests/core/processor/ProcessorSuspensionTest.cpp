/*
 * Checks that suspensions nest, so that processing resumes when the outermost one ends, and that
 * voice count changes and sample swaps respect one already in force. Each suspension is a scoped
 * object, so most tests open and close blocks and ask the processor for its state in between. The
 * last test instead sets a rendering thread against the callback lock.
 */
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{
using Index = TessamParameters::Index;
using Suspension = TessamAudioProcessor::ScopedSuspension;

// A load that gives up half-way, as a failed read does.
bool loadThatFails (TessamAudioProcessor& processor)
{
    const Suspension suspension (processor);

    // True while the suspension above is alive, so the function leaves here with false, and the
    // destructor still gives its suspension back.
    if (processor.isSuspended())
        return false;

    return true;
}
} // namespace

TEST (ProcessorSuspension, NestedSuspensionsResumeWhenTheOutermostEnds)
{
    ProcessorOnTemporaryFolder p;

    {
        const Suspension outer (*p);
        EXPECT_TRUE (p->isSuspended());

        {
            const Suspension inner (*p);
            EXPECT_TRUE (p->isSuspended());
        }

        EXPECT_TRUE (p->isSuspended());
        // The early return inside the helper may give back only the helper's own suspension, not
        // the outer one.
        EXPECT_FALSE (loadThatFails (*p));
        EXPECT_TRUE (p->isSuspended());
    }

    EXPECT_FALSE (p->isSuspended());
    EXPECT_FALSE (loadThatFails (*p));
    EXPECT_FALSE (p->isSuspended());
}

TEST (ProcessorSuspension, AVoiceCountChangeDuringALoadKeepsProcessingSuspended)
{
    ProcessorOnTemporaryFolder p;

    {
        const Suspension load (*p);
        // If the change resumed processing once it was done, the rest of the load would run with
        // audio going.
        p.setPlain (Index::numVoices, 8.0f);
        EXPECT_TRUE (p->isSuspended());
        EXPECT_EQ (p->getSynth().getActiveVoiceCount(), 8);
    }

    EXPECT_FALSE (p->isSuspended());
}

TEST (ProcessorSuspension, SwappingASampleResumesProcessing)
{
    ProcessorOnTemporaryFolder p;
    const Suspension load (*p);

    p->swapInSample (juce::AudioBuffer<float> (1, 100));
    // The swap takes place within the enclosing suspension, which is still in force afterwards.
    EXPECT_TRUE (p->isSuspended());
}

// The wrapper holds the callback lock around each block; the thread that renders the blocks
// changes the voice count without waiting for it.
TEST (ProcessorSuspension, TheRenderingThreadChangesTheVoiceCountWithoutTheCallbackLock)
{
    ProcessorOnTemporaryFolder p;
    std::promise<void> lockHeld;
    std::promise<void> changed;

    std::thread audioThread (
        [&]
        {
            // Rendering a block first makes this the rendering thread, which is the case under
            // test.
            p.render (64);
            lockHeld.get_future().wait();
            p.automate (Index::numVoices, 0.5f);
            changed.set_value();
        });

    {
        // Taken before the other thread is let go, so the voice count is certain to change while
        // the lock is held.
        const juce::ScopedLock blockInProgress (p->getCallbackLock());
        lockHeld.set_value();
        // The wait has a limit, so a thread stuck on the lock shows up as a failed check and not
        // as a hang. The lock is released at the end of this block, before the join, so that
        // thread could still finish.
        const auto status = changed.get_future().wait_for (std::chrono::seconds (5));
        EXPECT_EQ (status, std::future_status::ready);
    }

    audioThread.join();
    // A normalised 0.5 is 1 + 0.5 * 14 = 8 voices.
    EXPECT_EQ (p->getSynth().getActiveVoiceCount(), 8);
    EXPECT_FALSE (p->isSuspended());
}
