/*
 * Draws one dot that ignores the mouse, and paints nothing while its phase is negative or NaN.
 */
#include "editor/pages/lfo/TessamLFOActivityIndicator.h"

#include "editor/look/Palette.h"

TessamLFOActivityIndicator::TessamLFOActivityIndicator()
{
    setInterceptsMouseClicks (false, false);
}

void TessamLFOActivityIndicator::paint (juce::Graphics& g)
{
    if (!(phase >= 0.0f))
        return;

    g.setColour (Palette::accent);
    g.fillEllipse (getLocalBounds().reduced (1).toFloat());
}
