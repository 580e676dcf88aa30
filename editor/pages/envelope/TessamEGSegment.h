#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TessamEGComponent;

// The curve between two handles of the envelope editor, spanning the column from the centre of
// the previous handle to the centre of the next. A vertical drag bends it (upwards always bows it
// upwards); a double-click asks the editor for a new point there.
class TessamEGSegment : public juce::Component
{
public:
    TessamEGSegment (TessamEGComponent& owner, juce::Colour normal, juce::Colour hover);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The curve of the point at the segment's end (-1..1), and the vertical centres of the two
    // handles it joins as fractions of the height from the top.
    float breakpointCurve = 0.0f;
    float startY = 0.0f;
    float endY = 0.0f;

private:
    juce::Colour normalColour;
    juce::Colour hoverColour;
    TessamEGComponent& egComponent;
    float mouseDownY = 0.0f;
    float curveAtMouseDown = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGSegment)
};
