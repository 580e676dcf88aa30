#pragma once

#include "core/framework/AudioProcessorParameterWithTag.h"

namespace kv
{
// A continuous parameter over a linear min..max range, shown with two decimals.
class FloatParameter : public AudioProcessorParameterWithTag
{
public:
    FloatParameter (PluginProcessor* owner, int tag, const juce::String& parameterName, float minValue, float maxValue,
                    float defaultValue);

    float getValueForText (const juce::String& text) const override;

    virtual float getFloatValue() const;
    virtual float getNormalisedFloatValue() const;
};

} // namespace kv
