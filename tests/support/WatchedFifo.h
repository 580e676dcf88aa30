#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

// A FIFO made by a test (makeFifo), and a watcher that notices anything opening it for reading.
// Such a reader waits for a writer, possibly for ever; the watcher keeps opening the writing end
// without waiting, which succeeds only while a reader is there, counts it and closes it at once,
// so the reader reads an empty file and the test goes on instead of hanging. For code that must
// run on the test's own thread, where finishesWithoutWaitingOn cannot move it.
class WatchedFifo
{
public:
    explicit WatchedFifo (const juce::File& file);
    ~WatchedFifo();

    const juce::File& getFile() const noexcept { return file; }

    // How often a reader was found waiting on it.
    int readersSeen() const noexcept { return readers.load(); }

private:
    void watch();

    const juce::File file;
    std::atomic<bool> stopping{false};
    std::atomic<int> readers{0};
    std::thread watcher;

    JUCE_DECLARE_NON_COPYABLE (WatchedFifo)
};
