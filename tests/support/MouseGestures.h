#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Real mouse events delivered to a component, as the framework would deliver them for the
// main mouse source or another one; positions are in the component's own coordinates.
class MouseGestures
{
public:
    explicit MouseGestures (juce::Component& target, juce::ModifierKeys modifiers = {});
    MouseGestures (juce::Component& target, juce::MouseInputSource source, juce::ModifierKeys modifiers = {});

    void press (juce::Point<float> position, int numberOfClicks = 1);
    void dragTo (juce::Point<float> position);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position);
    void doubleClick (juce::Point<float> position);
    void wheel (juce::Point<float> position, float deltaY);
    void move (juce::Point<float> position);

private:
    juce::MouseEvent makeEvent (juce::Point<float> position, juce::ModifierKeys modifiers, int numberOfClicks,
                                bool wasDragged) const;

    juce::Component& component;
    juce::MouseInputSource inputSource;
    juce::ModifierKeys heldModifiers;
    juce::Point<float> downPosition;
    juce::Time downTime;
    bool dragged = false;
};
