#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One voice's dot on an LFO view, at the voice's current phase and value. The view places it;
// a negative phase hides it.
class TessamLFOActivityIndicator : public juce::Component
{
public:
    TessamLFOActivityIndicator();

    void paint (juce::Graphics& g) override;

    float phase = -1.0f;
    float level = 0.0f; // 1 - the LFO's value, so 0 at the top of the view

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamLFOActivityIndicator)
};
