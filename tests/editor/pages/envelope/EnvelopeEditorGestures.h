#pragma once

#include "tests/support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the bench's MouseGestures leaves out: the mouse entering and leaving a component.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1,
                             false);
}

inline void hover (juce::Component& component)
{
    component.mouseEnter (mouseEventAt (component, component.getLocalBounds().getCentre().toFloat()));
}

inline void unhover (juce::Component& component)
{
    component.mouseExit (mouseEventAt (component, component.getLocalBounds().getCentre().toFloat()));
}

// Delivers messages, timers among them, until the condition holds or two seconds have passed:
// long enough for the editor's glides and fades to end on a busy machine.
template <typename Condition> bool pumpMessagesUntil (Condition&& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 2000;
    for (;;)
    {
        dispatchPendingMessages();
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (5);
    }
}
