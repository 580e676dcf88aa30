#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Puts a component in a window of its own, so that it counts as showing, and takes it down again.
class OnScreen
{
public:
    explicit OnScreen (juce::Component& componentToShow);
    ~OnScreen();

private:
    juce::Component& component;

    JUCE_DECLARE_NON_COPYABLE (OnScreen)
};
