/*
 * Holds and paints one route's amount as a whole percentage. The component ID built by makeId ties
 * the slider to its route, and the owner must set the layout unit before the cell is painted.
 */
#include "editor/pages/matrix/MatrixCellComponent.h"

#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"

#include <cmath>

MatrixCellComponent::MatrixCellComponent()
    : juce::Slider (juce::Slider::RotaryHorizontalDrag, juce::Slider::NoTextBox)
    , positiveColour (Palette::accent)
    , negativeColour (Palette::coral)
{
    setRange (-100.0, 100.0, 1.0);
    // A double-click, or a single click with alt held, returns the amount to 0.
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
}

juce::String MatrixCellComponent::makeId (int source, int destination)
{
    return juce::String (destination) + " " + juce::String (source);
}

void MatrixCellComponent::paint (juce::Graphics& g)
{
    const float s = layoutUnit;
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    g.setColour (positiveColour.withAlpha (static_cast<juce::uint8> (0x80)));
    g.setFont (windowFont (*this, 1.25f * s));
    g.drawLine (w, s / 2.0f, w, h - s / 2.0f, 0.2f * s);

    const auto inner = getLocalBounds().toFloat().reduced (s / 2.0f);
    const float centre = inner.getCentreX();
    const float bottom = inner.getBottom();
    // The branches below use the rounded amount, so the number and the bar agree.
    const int amount = static_cast<int> (std::lrint (getValue()));

    if (amount == 0)
    {
        g.setColour (Palette::grey.withAlpha (static_cast<juce::uint8> (0x40)));
        g.fillRect (inner);
        return;
    }

    g.setColour (positiveColour);
    g.drawText (juce::String (amount), inner, juce::Justification::centred, true);
    g.setColour (amount > 0 ? positiveColour : negativeColour);
    // A full amount covers 80 % of the half width: in a cell 100 wide, 100 ends at x = 90 and -50
    // at x = 30.
    g.drawLine (centre, bottom, centre + centre * 0.008f * static_cast<float> (amount), bottom, 0.2f * s);
}
