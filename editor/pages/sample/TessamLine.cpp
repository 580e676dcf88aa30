/*
 * Fills its whole bounds; the owner sets place, size and opacity.
 */
#include "editor/pages/sample/TessamLine.h"

#include "editor/look/Palette.h"

TessamLine::TessamLine()
{
    setInterceptsMouseClicks (false, false);
}

void TessamLine::paint (juce::Graphics& g)
{
    g.fillAll (Palette::accent);
}
