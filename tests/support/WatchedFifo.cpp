/*
 * Runs a thread that polls the FIFO from construction until destruction.
 */
#include "tests/support/WatchedFifo.h"

#include "tests/support/FifoFiles.h"

#include <fcntl.h>
#include <unistd.h>

WatchedFifo::WatchedFifo (const juce::File& fifo)
    : file (makeFifo (fifo))
    , watcher ([this] { watch(); })
{
}

WatchedFifo::~WatchedFifo()
{
    // The flag must be set before the join, or the loop would never end.
    stopping = true;
    watcher.join();
}

void WatchedFifo::watch()
{
    const auto path = file.getFullPathName();

    while (!stopping)
    {
        if (const int writer = ::open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
        {
            // A reader that stays across several passes is counted in each.
            ++readers;
            ::close (writer);
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}
