#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The FLFO page. Stand-in until it is built.
class TessamLFOSettingsComponent : public juce::Component
{
public:
    explicit TessamLFOSettingsComponent (TessamAudioProcessor&);

    void setLayoutUnit (float u);
    void updateSliderFromParameter (int parameterIndex);
    void updateToggleFromParameter (int parameterIndex);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamLFOSettingsComponent)
};
