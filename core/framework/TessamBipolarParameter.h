#pragma once

#include "core/framework/FloatParameter.h"

// A 0..1 knob centred at 0.5 that the host shows as a signed -1..+1 amount ("-0.50", "+0.00").
class TessamBipolarParameter : public kv::FloatParameter
{
public:
    TessamBipolarParameter (kv::PluginProcessor* owner, int tag, const juce::String& parameterName, float defaultValue);

    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
};
