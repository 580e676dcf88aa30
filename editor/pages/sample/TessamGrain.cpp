/*
 * Paints one voice's pill at an opacity of 0.75 times its level, then a solid centre dot once the
 * level passes 0.01.
 */
#include "editor/pages/sample/TessamGrain.h"

#include "editor/look/Palette.h"

TessamGrain::TessamGrain()
{
    setInterceptsMouseClicks (false, false);
}

void TessamGrain::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // Only the opacity is clamped; the dot tests the raw level.
    const float shownLevel = juce::jlimit (0.0f, 1.0f, level);

    g.setColour (Palette::accent.withAlpha (0.75f * shownLevel));
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);

    if (level > 0.01f)
    {
        g.setColour (Palette::accent);
        g.fillEllipse (juce::Rectangle<float> (2.0f * unit, 2.0f * unit).withCentre (bounds.getCentre()));
    }
}
