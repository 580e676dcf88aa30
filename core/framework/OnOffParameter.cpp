#include "core/framework/OnOffParameter.h"

namespace kv
{
OnOffParameter::OnOffParameter (PluginProcessor* ownerToUse, int tagToUse, const juce::String& parameterName,
                                bool defaultOn, bool shouldBeMeta)
    : AudioProcessorParameterWithTag (ownerToUse, tagToUse, parameterName, {})
{
    defaultPlainValue = defaultOn ? 1.0f : 0.0f;
    storePlainValue (defaultPlainValue);
    isMeta = shouldBeMeta;
}

float OnOffParameter::convertFrom0to1 (float normalisedValue) const
{
    return normalisedValue > 0.5f ? 1.0f : 0.0f;
}

float OnOffParameter::convertTo0to1 (float plainValueToConvert) const
{
    return plainValueToConvert;
}

juce::String OnOffParameter::getTextForPlainValue (float plainValueToShow, int) const
{
    return stateTexts[plainValueToShow > 0.5f ? 1 : 0];
}

float OnOffParameter::getValueForText (const juce::String& text) const
{
    return text == stateTexts[1] ? 1.0f : 0.0f;
}

void OnOffParameter::setOn (bool shouldBeOn)
{
    storePlainValue (shouldBeOn ? 1.0f : 0.0f);
}

bool OnOffParameter::isOn() const
{
    return getPlainValue() > 0.5f;
}

} // namespace kv
