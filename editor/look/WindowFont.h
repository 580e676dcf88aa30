#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A font of the given height in the typeface that the component's look-and-feel gives every font.
// A plain juce::Font would take its face from the process-wide default look-and-feel instead.
inline juce::Font windowFont (juce::Component& component, float height)
{
    return juce::Font (component.getLookAndFeel().getTypefaceForFont (juce::Font (height))).withHeight (height);
}
