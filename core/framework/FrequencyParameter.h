#pragma once

#include "core/framework/FloatParameter.h"

namespace kv
{
// Plain values in hertz, mapped exponentially onto 0..1: equal knob travel is an equal ratio.
// The linear range still gives start, end and the fine step.
class FrequencyParameter : public FloatParameter
{
public:
    FrequencyParameter (PluginProcessor* owner, int tag, const juce::String& parameterName, float minValue,
                        float maxValue, float defaultValue);

    float convertFrom0to1 (float normalisedValue) const override;
    float convertTo0to1 (float plainValue) const override;
    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

protected:
    juce::String getFrequencyText (float hertz) const;

    float log2Ratio;
    float inverseLogRatio;
};

} // namespace kv
