/*
 * Puts the requested height on the typeface that the component's look-and-feel supplies.
 */
#include "editor/look/WindowFont.h"

juce::Font windowFont (juce::Component& component, float height)
{
    const juce::Font request (height);
    return juce::Font (component.getLookAndFeel().getTypefaceForFont (request)).withHeight (height);
}
