/*
 * Bends one envelope segment by a vertical drag and draws it. mouseDown stores the reference
 * height and curve, mouseDrag works out breakpointCurve from that pair and posts a message, and
 * paint samples the curve once per pixel column.
 */
#include "editor/pages/envelope/TessamEGSegment.h"

#include "editor/pages/envelope/RoundHalfEven.h"
#include "editor/pages/envelope/TessamEGComponent.h"
#include "editor/pages/envelope/TessamEGMessage.h"
#include "engine/dsp/kvdsp_flexible_EG.h"

TessamEGSegment::TessamEGSegment (TessamEGComponent& owner, juce::Colour normal, juce::Colour hover)
    : normalColour (normal)
    , hoverColour (hover)
    , egComponent (owner)
{
    setRepaintsOnMouseActivity (true);
}

void TessamEGSegment::mouseMove (const juce::MouseEvent&) {}

void TessamEGSegment::mouseDown (const juce::MouseEvent& e)
{
    mouseDownY = e.position.y;
    curveAtMouseDown = breakpointCurve;
}

void TessamEGSegment::mouseDrag (const juce::MouseEvent& e)
{
    // Measured from the mouse-down point, so clamping does not add up over events: a quarter span
    // upwards adds 0.5.
    float change = 2.0f * (mouseDownY - e.position.y) / egComponent.getVerticalSpan();
    // Since y grows downwards, a larger startY means a rising segment, where an upward drag has to
    // lower the curve value.
    if (startY > endY)
        change = -change;

    breakpointCurve = juce::jlimit (-1.0f, 1.0f, curveAtMouseDown + change);
    egComponent.postMessage (new TessamEGMessage (*this, TessamEGMessage::curveChanged, e));
    repaint();
}

void TessamEGSegment::mouseDoubleClick (const juce::MouseEvent& e)
{
    egComponent.postMessage (new TessamEGMessage (*this, TessamEGMessage::segmentDoubleClicked, e));
}

void TessamEGSegment::paint (juce::Graphics& g)
{
    // There are n steps between n + 1 columns, so the last sample has t = 1; a width of 1 would
    // divide by zero.
    const int n = getWidth() - 1;
    if (n <= 0)
        return;

    const float height = static_cast<float> (getHeight());
    const float y0 = static_cast<float> (roundHalfEven (height * startY));
    const float y1 = static_cast<float> (roundHalfEven (height * endY));

    juce::Path curve;
    curve.startNewSubPath (0.0f, y0);
    for (int i = 0; i <= n; ++i)
    {
        const float t = static_cast<float> (i) / static_cast<float> (n);
        curve.lineTo (static_cast<float> (i), y0 + applyEnvelopeCurve (t, breakpointCurve) * (y1 - y0));
    }

    g.setColour (isMouseOver() ? hoverColour : normalColour);
    g.strokePath (curve, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
