/*
 * Turns a segment index and phase into a dot position in the editor's coordinates, reading the
 * bounds, end heights and curve that the editor's layout has left on the segment.
 */
#include "editor/pages/envelope/TessamEGActivityIndicator.h"

#include "editor/look/Palette.h"
#include "editor/pages/envelope/RoundHalfEven.h"
#include "editor/pages/envelope/TessamEGComponent.h"
#include "engine/dsp/kvdsp_flexible_EG.h"

TessamEGActivityIndicator::TessamEGActivityIndicator (TessamEGComponent& owner)
    : egComponent (owner)
{
    // The dot rides over the curve; clicks there belong to the curve.
    setInterceptsMouseClicks (false, false);
}

void TessamEGActivityIndicator::setPosition (int newSegmentIndex, float newPhase)
{
    segmentIndex = newSegmentIndex;
    segmentPhase = newPhase;

    // The index and phase are stored even when no segment matches, so paint then finds none either
    // and draws nothing.
    if (const auto* segment = egComponent.getSegment (segmentIndex))
    {
        const auto area = segment->getBounds().toFloat();
        // A segment at x 100 that is 50 wide gives cx 125 at phase 0.5; startY and endY are
        // fractions of the height, so cy scales the same way.
        const float cx = area.getX() + juce::jmax (0.0f, area.getWidth() * segmentPhase);
        const float cy = area.getY() + juce::jmax (0.0f, segment->startY * area.getHeight()) +
                         applyEnvelopeCurve (segmentPhase, segment->breakpointCurve) *
                             (segment->endY - segment->startY) * area.getHeight();
        setCentrePosition (roundHalfEven (cx), roundHalfEven (cy));
    }

    repaint();
}

void TessamEGActivityIndicator::paint (juce::Graphics& g)
{
    if (egComponent.getSegment (segmentIndex) == nullptr)
        return;

    g.setColour (Palette::accent);
    g.fillEllipse (1.0f, 1.0f, static_cast<float> (getWidth() - 2), static_cast<float> (getHeight() - 2));
}
