#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/main/TessamEditorServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The preset browser overlay. Stand-in until it is built.
class PresetViewer : public juce::Component
{
public:
    PresetViewer (TessamAudioProcessor&, TessamEditorServices&);

    void setLayoutUnit (float u);
    void stepPreset (int step);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewer)
};
