/*
 * Draws one LFO's curve and lays the voices' dots over it. The curve and the dots use the same
 * vertical mapping, so a dot lies on the curve when its voice has the drawn shape; resized must
 * have set the curve height before either is placed.
 */
#include "editor/pages/lfo/TessamLFOView.h"

#include "editor/look/Palette.h"

TessamLFOView::TessamLFOView (const kvdsp_flexible_LFO& lfoToDraw)
    : lfo (lfoToDraw)
{
    for (auto& indicator : indicators)
    {
        indicator.setVisible (false);
        addChildComponent (indicator);
    }
}

juce::Point<float> TessamLFOView::pointFor (float phase, float value) const
{
    // With a height of 80 and a unit of 10, value 1 lands at y = 2 and value 0 at y = 78, which
    // leaves room for the stroke.
    return {(float) getWidth() * phase, curveHeight * (1.0f - value) + 0.2f * layoutUnit};
}

void TessamLFOView::placeIndicator (TessamLFOActivityIndicator& indicator)
{
    const auto centre = pointFor (indicator.phase, 1.0f - indicator.level);
    indicator.setCentrePosition (juce::roundToInt (centre.x), juce::roundToInt (centre.y));
}

void TessamLFOView::setIndicator (int voiceIndex, float phase, float value)
{
    if (!juce::isPositiveAndBelow (voiceIndex, numIndicators))
        return;

    auto& indicator = indicators[(size_t) voiceIndex];
    indicator.phase = phase;
    indicator.level = 1.0f - value;

    const bool shown = phase >= 0.0f;

    if (shown)
        placeIndicator (indicator);

    indicator.setVisible (shown);
    indicator.repaint();
}

void TessamLFOView::resized()
{
    inverseWidth = getWidth() > 0 ? 1.0f / (float) getWidth() : 0.0f;
    curveHeight = 0.95f * (float) getHeight();

    const int side = juce::roundToInt (0.8f * layoutUnit);

    for (auto& indicator : indicators)
    {
        indicator.setSize (side, side);

        // Dots in use are placed again, since their positions depend on the new size.
        if (indicator.phase >= 0.0f)
            placeIndicator (indicator);
    }
}

void TessamLFOView::paint (juce::Graphics& g)
{
    const float offset = lfo.getPhaseOffset();
    juce::Path curve;

    for (int x = 0; x < getWidth(); ++x)
    {
        float q = (float) x * inverseWidth + offset;

        // Wraps the phase into one cycle: 0.75 with an offset of 0.5 reads the waveform at 0.25.
        while (q > 1.0f)
            q -= 1.0f;

        const float y = (1.0f - lfo.waveformAt (q)) * curveHeight + 0.2f * layoutUnit;

        if (x == 0)
            curve.startNewSubPath (0.0f, y);
        else
            curve.lineTo ((float) x, y);
    }

    g.setColour (Palette::coral);
    g.strokePath (
        curve, juce::PathStrokeType (0.3f * layoutUnit, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}
