#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The SAMPLE page. Stand-in until it is built.
class TessamDropComponent : public juce::Component
{
public:
    explicit TessamDropComponent (TessamAudioProcessor&);

    void setLayoutUnit (float u);
    void updatePositionMarker();
    void updateGrainMarkers();
    void rebuildWaveform();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamDropComponent)
};
