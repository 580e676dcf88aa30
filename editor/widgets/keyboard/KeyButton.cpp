/*
 * Draws one piano key whose colour is fixed by its index at construction and whose centre line
 * brightens while it is lit. The key ignores the mouse, so its lit state comes from setLit().
 */
#include "editor/widgets/keyboard/KeyButton.h"

#include "editor/look/Palette.h"

#include <algorithm>

KeyButton::KeyButton (int index)
    : black (isBlackKey (index))
{
    setComponentID (juce::String (index));
    setInterceptsMouseClicks (false, false);
}

bool KeyButton::isBlackKey (int index) noexcept
{
    // Index 0 counts as a C, so 13 % 12 = 1 is a black C sharp.
    switch (index % 12)
    {
        case 1:
        case 3:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}

void KeyButton::setLit (bool shouldBeLit)
{
    if (lit == shouldBeLit)
        return;

    lit = shouldBeLit;
    repaint();
}

void KeyButton::paint (juce::Graphics& g)
{
    const float s = unit;
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // The inset is cut to whole pixels: a unit of 9 gives 2.25, so 2.
    const auto d = static_cast<float> (static_cast<int> (0.25f * s));

    const juce::Rectangle<float> body (d, d, std::max (w - 2.0f * d, 0.0f), std::max (h - 2.0f * d, 0.0f));
    const float corner = 0.25f * body.getWidth();

    juce::Path path;
    path.addRoundedRectangle (body.getX(), body.getY(), body.getWidth(), body.getHeight(), corner, corner);
    g.setColour (black ? Palette::panel.withAlpha (static_cast<juce::uint8> (0x80))
                       : Palette::accent.withAlpha (static_cast<juce::uint8> (0x0d)));
    g.fillPath (path);

    // The line joins the path after the fill, so one stroke draws both outline and line.
    path.startNewSubPath (w / 2.0f, 2.0f * s);
    path.lineTo (w / 2.0f, h - 3.0f * s);
    g.setColour (lit ? Palette::accent : Palette::accent.withAlpha (static_cast<juce::uint8> (0x40)));
    g.strokePath (path, juce::PathStrokeType (0.2f * s));
}
