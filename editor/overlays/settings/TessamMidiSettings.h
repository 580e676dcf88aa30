#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The settings overlay. Stand-in until it is built.
class TessamMidiSettings : public juce::Component
{
public:
    explicit TessamMidiSettings (TessamAudioProcessor&);

    void setLayoutUnit (float u);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamMidiSettings)
};
