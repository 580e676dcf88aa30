#pragma once

#include "editor/pages/lfo/TessamLFOActivityIndicator.h"
#include "engine/dsp/kvdsp_flexible_LFO.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One LFO's waveform with its current shape, skew, warp and phase offset, and a dot per voice at
// that voice's phase and value. The horizontal axis is the phase without the offset, value 1 is
// at the top. The curve is drawn through the LFO's side-effect-free waveformAt, so drawing never
// disturbs the LFO the audio thread runs.
class TessamLFOView : public juce::Component
{
public:
    static constexpr int numIndicators = 15;

    explicit TessamLFOView (const kvdsp_flexible_LFO& lfoToDraw);

    void setLayoutUnit (float u) { layoutUnit = u; }

    // Dot i at a phase and an LFO value; a negative phase (or NaN) hides it.
    void setIndicator (int voiceIndex, float phase, float value);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // The point of the curve drawn for a phase (without the offset) and an LFO value.
    juce::Point<float> pointFor (float phase, float value) const;
    void placeIndicator (TessamLFOActivityIndicator& indicator);

    float layoutUnit = 1.0f;
    const kvdsp_flexible_LFO& lfo;
    std::array<TessamLFOActivityIndicator, numIndicators> indicators;
    float inverseWidth = 0.0f;
    float curveHeight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamLFOView)
};
