/*
 * Paints the component once, at scale 1, so image pixels match component pixels and later changes
 * to the component do not show.
 */
#include "tests/support/ComponentPixels.h"

#include <cstdlib>

ComponentPixels::ComponentPixels (juce::Component& component)
    : image (component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f))
{
}

juce::Colour ComponentPixels::atUnits (float u, float x, float y) const
{
    // With u = 2.5, x = 3 gives 7.5 and reads column 7.
    return at (static_cast<int> (x * u), static_cast<int> (y * u));
}

juce::Colour ComponentPixels::at (int x, int y) const
{
    return image.getPixelAt (x, y);
}

// Alpha is compared too; a difference equal to tolerance still passes.
bool ComponentPixels::close (juce::Colour actual, juce::Colour expected, int tolerance)
{
    auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= tolerance; };
    return near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
           && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha());
}
