#pragma once

#include "editor/main/TessamEditorServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The rotary control of the main page, bound to one parameter by its component ID. Ordinary
// knobs draw arcs; the three display knobs draw a picture of what they control (the oscillator
// shape, the grain window, the output meters) behind the face artwork. Ordinary drags snap to
// coarse steps, velocity drags keep the parameter's fine step.
class TessamKnob : public juce::Slider
{
public:
    enum Mode
    {
        unipolar,
        bipolar,
        width,
        small,
        shapePreview,
        windowPreview,
        outputMeter
    };

    explicit TessamKnob (TessamEditorServices& services);

    void setMode (Mode newMode);
    Mode getMode() const noexcept { return mode; }

    // The routing table row this knob highlights while dragged; -1 for none.
    void setDestinationRow (int row) noexcept { destinationRow = row; }
    int getDestinationRow() const noexcept { return destinationRow; }

    // The parameter's fine step; ordinary drags snap to 100 times it.
    void setSnapInterval (double interval) noexcept { snapInterval = interval; }

    void setPulseWidth (float newPulseWidth) noexcept { pulseWidth = newPulseWidth; }
    float getPulseWidth() const noexcept { return pulseWidth; }

    // Levels 0..1; the caller repaints.
    void setMeterLevels (float left, float right) noexcept;
    float getMeterLeft() const noexcept { return meterLeft; }
    float getMeterRight() const noexcept { return meterRight; }

    // The shape preview at phase t in [0, 1]: a sine morphing into a pulse of width pulseWidth
    // for shape 0..0.5, the pulse morphing into a falling saw for 0.5..1; 0 at t = 1.
    static float shapePreviewValue (float t, float shape, float pulseWidth);

    void paint (juce::Graphics& g) override;
    double snapValue (double attemptedValue, DragMode dragMode) override;
    void startedDragging() override;

private:
    static constexpr float trackOpacity = 0.2f;

    // The measures both drawings share: size, centre, arc radius, arc ends and the value 0..1.
    struct Geometry
    {
        float w, h;
        juce::Point<float> centre;
        float radius, start, end, v;
    };
    Geometry geometry();

    void paintArcKnob (juce::Graphics& g);
    void paintDisplayKnob (juce::Graphics& g);
    void paintShapePreview (juce::Graphics& g);
    void paintWindowPreview (juce::Graphics& g);
    void paintOutputMeters (juce::Graphics& g);

    TessamEditorServices& services;
    Mode mode = unipolar;
    int destinationRow = -1;
    float meterLeft = 0.0f;
    float meterRight = 0.0f;
    float pulseWidth = 0.0f;
    double snapInterval = 0.01;
    std::unique_ptr<juce::Drawable> face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamKnob)
};
