#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The on-screen keyboard. Stand-in until it is built.
class TessamKeyboard : public juce::Component
{
public:
    explicit TessamKeyboard (TessamAudioProcessor&);

    void setLayoutUnit (float u);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamKeyboard)
};
