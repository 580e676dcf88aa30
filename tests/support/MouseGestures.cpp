/*
 * Calls a component's mouse handlers directly with events built by makeEvent, so no hit testing
 * takes place and child components receive nothing. press records where and when the button went
 * down, and the later events of the gesture report that position and time. A gesture therefore
 * runs press, dragTo as often as needed, then release on the same object.
 */
#include "tests/support/MouseGestures.h"

MouseGestures::MouseGestures (juce::Component& target, juce::ModifierKeys modifiers)
    : MouseGestures (target, juce::Desktop::getInstance().getMainMouseSource(), modifiers)
{
}

MouseGestures::MouseGestures (juce::Component& target, juce::MouseInputSource source, juce::ModifierKeys modifiers)
    : component (target), inputSource (source), heldModifiers (modifiers)
{
}

juce::MouseEvent MouseGestures::makeEvent (juce::Point<float> position, juce::ModifierKeys modifiers,
                                           int numberOfClicks, bool wasDragged) const
{
    // The component is both event component and originator, so positions need no conversion
    // between coordinate systems.
    return juce::MouseEvent (inputSource, position, modifiers, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                             &component, juce::Time::getCurrentTime(), downPosition, downTime, numberOfClicks,
                             wasDragged);
}

void MouseGestures::press (juce::Point<float> position, int numberOfClicks)
{
    // Set before makeEvent runs, because it copies downPosition and downTime into the event.
    downPosition = position;
    downTime = juce::Time::getCurrentTime();
    dragged = false;
    component.mouseDown (makeEvent (position, heldModifiers.withFlags (juce::ModifierKeys::leftButtonModifier),
                                    numberOfClicks, false));
}

void MouseGestures::dragTo (juce::Point<float> position)
{
    dragged = true;
    component.mouseDrag (
        makeEvent (position, heldModifiers.withFlags (juce::ModifierKeys::leftButtonModifier), 1, true));
}

void MouseGestures::release (juce::Point<float> position)
{
    // The flag left by press or dragTo tells mouseUp whether this ends a drag or a plain click.
    component.mouseUp (makeEvent (position, heldModifiers, 1, dragged));
}

void MouseGestures::click (juce::Point<float> position)
{
    press (position);
    release (position);
}

void MouseGestures::doubleClick (juce::Point<float> position)
{
    // The handlers run as mouseDown, mouseUp, mouseDown with a click count of 2, mouseUp, then
    // mouseDoubleClick.
    click (position);
    press (position, 2);
    release (position);
    component.mouseDoubleClick (makeEvent (position, heldModifiers, 2, false));
}

void MouseGestures::wheel (juce::Point<float> position, float deltaY)
{
    // The empty braces zero the other fields, which have no default values of their own.
    juce::MouseWheelDetails details{};
    details.deltaY = deltaY;
    component.mouseWheelMove (makeEvent (position, heldModifiers, 1, false), details);
}

void MouseGestures::move (juce::Point<float> position)
{
    component.mouseMove (makeEvent (position, heldModifiers, 1, false));
}
