#include "core/framework/AudioProcessorParameterWithTag.h"

#include "core/framework/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace kv
{
AudioProcessorParameterWithTag::AudioProcessorParameterWithTag (PluginProcessor* ownerToUse, int tagToUse,
                                                                const juce::String& parameterName,
                                                                const juce::String& parameterLabel)
    : juce::AudioProcessorParameterWithID (juce::ParameterID{juce::String (tagToUse), 1}, parameterName,
                                           juce::AudioProcessorParameterWithIDAttributes().withLabel (parameterLabel))
    , tag (tagToUse)
    , owner (ownerToUse)
{
}

float AudioProcessorParameterWithTag::getValue() const
{
    return getNormalisedValue();
}

void AudioProcessorParameterWithTag::setValue (float newNormalisedValue)
{
    if (!std::isfinite (newNormalisedValue))
        return;

    setNormalisedValue (newNormalisedValue);

    if (owner != nullptr)
        owner->parameterChanged (tag);
}

float AudioProcessorParameterWithTag::getDefaultValue() const
{
    return limitToUnit (convertTo0to1 (defaultPlainValue));
}

juce::String AudioProcessorParameterWithTag::getText (float normalisedValue, int maximumStringLength) const
{
    return getTextForPlainValue (convertFrom0to1 (normalisedValue), maximumStringLength);
}

bool AudioProcessorParameterWithTag::isMetaParameter() const
{
    return isMeta;
}

float AudioProcessorParameterWithTag::getNormalisedValue() const
{
    return limitToUnit (convertTo0to1 (loadPlainValue()));
}

float AudioProcessorParameterWithTag::getPlainValue() const
{
    return loadPlainValue();
}

float AudioProcessorParameterWithTag::getProcessedValue() const
{
    return loadPlainValue();
}

void AudioProcessorParameterWithTag::setPlainValue (float newPlainValue)
{
    if (std::isfinite (newPlainValue))
        storePlainValue (newPlainValue);
}

void AudioProcessorParameterWithTag::setNormalisedValue (float newNormalisedValue)
{
    if (std::isfinite (newNormalisedValue))
        storePlainValue (convertFrom0to1 (limitToUnit (newNormalisedValue)));
}

// The range clamps by itself, but asserts on what it clamps: limit first.
float AudioProcessorParameterWithTag::convertFrom0to1 (float normalisedValue) const
{
    return range.convertFrom0to1 (limitToUnit (normalisedValue));
}

float AudioProcessorParameterWithTag::convertTo0to1 (float plainValueToConvert) const
{
    return range.convertTo0to1 (plainValueToConvert > range.start ? std::min (plainValueToConvert, range.end)
                                                                  : range.start);
}

juce::NormalisableRange<float>& AudioProcessorParameterWithTag::getNormalisableRange()
{
    return range;
}

float AudioProcessorParameterWithTag::getRangeStart() const
{
    return range.start;
}

float AudioProcessorParameterWithTag::getRangeEnd() const
{
    return range.end;
}

juce::String AudioProcessorParameterWithTag::getCurrentValueText (int maximumStringLength) const
{
    return getTextForPlainValue (loadPlainValue(), maximumStringLength);
}

juce::String AudioProcessorParameterWithTag::getTextForPlainValue (float plainValueToShow,
                                                                   int maximumStringLength) const
{
    return cut (juce::String (plainValueToShow, 2), maximumStringLength);
}

void AudioProcessorParameterWithTag::setMetaParameter (bool shouldBeMeta)
{
    isMeta = shouldBeMeta;
}

float AudioProcessorParameterWithTag::limitToUnit (float normalisedValue) noexcept
{
    return normalisedValue > 0.0f ? std::min (normalisedValue, 1.0f) : 0.0f;
}

juce::String AudioProcessorParameterWithTag::cut (const juce::String& text, int maximumStringLength)
{
    return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
}

} // namespace kv
