#include "core/framework/FrequencyParameter.h"

#include <cmath>

namespace kv
{
FrequencyParameter::FrequencyParameter (PluginProcessor* ownerToUse, int tagToUse, const juce::String& parameterName,
                                        float minValue, float maxValue, float defaultValue)
    : FloatParameter (ownerToUse, tagToUse, parameterName, minValue, maxValue, defaultValue)
    , log2Ratio (std::log (maxValue / minValue) / std::log (2.0f))
    , inverseLogRatio (1.0f / std::log (maxValue / minValue))
{
}

float FrequencyParameter::convertFrom0to1 (float normalisedValue) const
{
    return range.start * std::exp2 (normalisedValue * log2Ratio);
}

float FrequencyParameter::convertTo0to1 (float hertz) const
{
    return std::log (hertz / range.start) * inverseLogRatio;
}

juce::String FrequencyParameter::getTextForPlainValue (float hertz, int maximumStringLength) const
{
    return cut (getFrequencyText (hertz), maximumStringLength);
}

juce::String FrequencyParameter::getFrequencyText (float hertz) const
{
    // The number constructor rounds to its decimals by itself: adding half a digit first would show
    // 2000 Hz as "2.01kHz".
    const auto rounded = std::lrint (hertz);

    if (rounded >= 10000)
        return juce::String (hertz * 0.001f, 1) + "kHz";
    if (rounded >= 1000)
        return juce::String (hertz * 0.001f, 2) + "kHz";
    if (rounded >= 100)
        return juce::String (rounded) + "Hz";
    if (rounded >= 10)
        return juce::String (hertz, 1) + "Hz";
    return juce::String (hertz, 2) + "Hz";
}

float FrequencyParameter::getValueForText (const juce::String& text) const
{
    // Reads back the kilohertz texts this parameter shows ("1.50kHz").
    const auto scale = text.containsIgnoreCase ("k") ? 1000.0f : 1.0f;
    return limitToUnit (convertTo0to1 (text.getFloatValue() * scale));
}

} // namespace kv
