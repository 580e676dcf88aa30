#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One voice's grain marker on the sample page: a pill as wide as the voice's random position
// range, as opaque as its output level, with a dot at its centre while the voice is heard.
// It takes no clicks.
class TessamGrain : public juce::Component
{
public:
    TessamGrain();

    void paint (juce::Graphics& g) override;

    float unit = 9.0f; // the layout unit, set by each marker update
    float level = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamGrain)
};
