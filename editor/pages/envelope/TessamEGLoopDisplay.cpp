/*
 * Fills the loop region with a vertical two-colour gradient, whose stops are set once while its
 * end points follow the height at each paint.
 */
#include "editor/pages/envelope/TessamEGLoopDisplay.h"

#include "editor/look/Palette.h"
#include "editor/pages/envelope/TessamEGComponent.h"

TessamEGLoopDisplay::TessamEGLoopDisplay (TessamEGComponent& owner, juce::Colour loopHighlightColour)
    : egComponent (owner)
{
    fillGradient.isRadial = false;
    fillGradient.addColour (0.0, loopHighlightColour.withAlpha (static_cast<juce::uint8> (0x1a)));
    fillGradient.addColour (1.0, Palette::inactive.withAlpha (static_cast<juce::uint8> (0x80)));
}

void TessamEGLoopDisplay::paint (juce::Graphics& g)
{
    fillGradient.point1 = {0.0f, 0.0f};
    fillGradient.point2 = {0.0f, static_cast<float> (getHeight())};

    // Half a handle stays bare on each side: width 100 with handle size 12 fills x from 6 to 94.
    const int halfHandle = egComponent.getHandleSize() / 2;
    g.setGradientFill (fillGradient);
    g.fillRect (halfHandle, 0, juce::jmax (0, getWidth() - 2 * halfHandle), juce::jmax (0, getHeight()));
}
