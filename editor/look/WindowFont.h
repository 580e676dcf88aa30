#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's typeface at a height in pixels, taken from the component's look-and-feel. A plain
// juce::Font would resolve through the process-wide default look-and-feel, which the window never
// replaces.
juce::Font windowFont (juce::Component& component, float height);
