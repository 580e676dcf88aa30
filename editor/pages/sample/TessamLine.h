#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The Source Position line of the sample page: a thin bar in the accent colour whose opacity the
// page sets. It takes no clicks.
class TessamLine : public juce::Component
{
public:
    TessamLine();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamLine)
};
