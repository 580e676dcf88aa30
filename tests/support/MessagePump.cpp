#include "tests/support/MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its dispatch loop; the loop itself is compiled out without modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void dispatchPendingMessages()
{
    jassert (juce::MessageManager::existsAndIsCurrentThread());

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
