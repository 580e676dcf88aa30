#include "tests/support/WatchedFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool makeFifo (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}
} // namespace

WatchedFifo::WatchedFifo (const juce::File& fifo)
    : file (fifo)
    , made (makeFifo (fifo))
    , watcher ([this] { watch(); })
{
}

WatchedFifo::~WatchedFifo()
{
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
            ++readers;
            ::close (writer);
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}
