#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The FEG page. Stand-in until it is built.
class TessamEnvelopeComponent : public juce::Component
{
public:
    explicit TessamEnvelopeComponent (TessamAudioProcessor&);

    void setScale (float u);
    void reloadEnvelope();
    void refreshLoopDisplay();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEnvelopeComponent)
};
