/*
 * Creates FIFOs and detects a job that blocks on one, releasing it afterwards so that its thread
 * can end.
 */
#include "tests/support/FifoFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

juce::File makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0) << file.getFullPathName();
    return file;
}

bool finishesWithoutWaitingOn (const juce::File& fifo, std::function<void()> job)
{
    auto done = std::async (std::launch::async, std::move (job));

    if (done.wait_for (std::chrono::seconds (10)) == std::future_status::ready)
        return true;

    // The future from std::async waits for its thread on destruction, so the job must be released
    // before returning. O_NONBLOCK makes the open fail at once when there is no reader.
    while (done.wait_for (std::chrono::milliseconds (100)) != std::future_status::ready)
        if (const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close (writer);

    return false;
}
