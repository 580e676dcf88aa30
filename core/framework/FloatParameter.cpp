#include "core/framework/FloatParameter.h"

namespace kv
{
FloatParameter::FloatParameter (PluginProcessor* ownerToUse, int tagToUse, const juce::String& parameterName,
                                float minValue, float maxValue, float defaultValue)
    : AudioProcessorParameterWithTag (ownerToUse, tagToUse, parameterName, {})
{
    range.start = minValue;
    range.end = maxValue;
    storePlainValue (defaultValue);
    defaultPlainValue = defaultValue;
}

float FloatParameter::getValueForText (const juce::String& text) const
{
    return limitToUnit (convertTo0to1 (text.getFloatValue()));
}

float FloatParameter::getFloatValue() const
{
    return getPlainValue();
}

float FloatParameter::getNormalisedFloatValue() const
{
    return getNormalisedValue();
}

} // namespace kv
