/*
 * Converts between the stored 0..1 value and signed text with two decimals, getValueForText
 * inverting the scaling that getText applies.
 */
#include "core/framework/TessamBipolarParameter.h"

#include <cmath>

TessamBipolarParameter::TessamBipolarParameter (kv::PluginProcessor* ownerToUse, int tagToUse,
                                                const juce::String& parameterName, float defaultValue)
    : kv::FloatParameter (ownerToUse, tagToUse, parameterName, 0.0f, 1.0f, defaultValue)
{
}

juce::String TessamBipolarParameter::getText (float normalisedValue, int) const
{
    const auto amount = 2.0f * normalisedValue - 1.0f;

    if (amount >= 0.0f)
        return "+" + juce::String ((float) std::lrint (100.0f * amount + 0.005f) / 100.0f, 2);

    // The minus is already written, so labs drops it from the rounded hundredths: 0.25 becomes
    // -0.5, then -50, then "-0.50", which reads back as 0.25.
    return "-" + juce::String ((float) std::labs (std::lrint (100.0f * amount - 0.005f)) / 100.0f, 2);
}

float TessamBipolarParameter::getValueForText (const juce::String& text) const
{
    // Reads the signed amount the host shows, so that its text round trip holds.
    return limitToUnit ((text.getFloatValue() + 1.0f) * 0.5f);
}
