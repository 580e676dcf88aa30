#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A component painted into an image, with its pixels read at layout-unit coordinates.
class ComponentPixels
{
public:
    // Paints the component and its children at its current size.
    explicit ComponentPixels (juce::Component& component);

    // The pixel at (x u, y u), truncated to whole pixels, for a layout unit u in pixels.
    juce::Colour atUnits (float u, float x, float y) const;
    juce::Colour at (int x, int y) const;

    // Every channel within tolerance (0..255) of the expected colour.
    static bool close (juce::Colour actual, juce::Colour expected, int tolerance = 8);

    const juce::Image& getImage() const noexcept { return image; }

private:
    juce::Image image;
};
