#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TessamEGComponent;

// One voice's dot on the envelope editor's curve: it sits on the segment the voice's envelope
// is playing, at the phase reached. A segment index that names no segment draws nothing.
class TessamEGActivityIndicator : public juce::Component
{
public:
    explicit TessamEGActivityIndicator (TessamEGComponent& owner);

    // Places the dot on the curve of the segment at the phase (0..1) and repaints it; a segment
    // the editor does not hold leaves the dot where it is.
    void setPosition (int newSegmentIndex, float newPhase);

    int getSegmentIndex() const noexcept { return segmentIndex; }
    float getSegmentPhase() const noexcept { return segmentPhase; }

    void paint (juce::Graphics& g) override;

private:
    int segmentIndex = -1;
    float segmentPhase = 0.0f;
    TessamEGComponent& egComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGActivityIndicator)
};
