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

// Delivers messages, timers among them, for a while: long enough for the editor's glides and
// fades to end.
inline void pumpMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
    {
        dispatchPendingMessages();
        juce::Thread::sleep (5);
    }
    dispatchPendingMessages();
}
