#include "core/framework/PluginProcessor.h"

#include <cmath>

namespace kv
{
PluginProcessor::PluginProcessor (const BusesProperties& ioLayouts)
    : juce::AudioProcessor (ioLayouts)
{
}

PluginProcessor::~PluginProcessor() = default;

void PluginProcessor::addTaggedParameter (AudioProcessorParameterWithTag* parameter)
{
    addParameter (parameter);
    taggedParameters.insert (parameter->getTag(), parameter);
    parameter->addListener (this);
}

AudioProcessorParameterWithTag* PluginProcessor::getTaggedParameter (int index) const
{
    return juce::isPositiveAndBelow (index, taggedParameters.size()) ? taggedParameters.getUnchecked (index) : nullptr;
}

AudioProcessorParameterWithTag* PluginProcessor::getTaggedParameterByID (const juce::String& id) const
{
    return getTaggedParameter (id.getIntValue());
}

void PluginProcessor::setParameterNormalisedValue (int index, float normalisedValue)
{
    if (auto* parameter = getTaggedParameter (index))
        parameter->setNormalisedValue (normalisedValue);
}

void PluginProcessor::setParameterPlainValue (int index, float plainValue)
{
    if (auto* parameter = getTaggedParameter (index))
        parameter->setPlainValue (plainValue);
}

void PluginProcessor::setParameterNotifyingHost (int index, float normalisedValue)
{
    auto* parameter = getTaggedParameter (index);

    if (parameter == nullptr || !std::isfinite (normalisedValue))
        return;

    const auto value = AudioProcessorParameterWithTag::limitToUnit (normalisedValue);
    parameter->beginChangeGesture();
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);
    parameter->endChangeGesture();
}

void PluginProcessor::setParameterPlainValueNotifyingHost (int index, float plainValue)
{
    if (auto* parameter = getTaggedParameter (index))
        if (std::isfinite (plainValue))
            setParameterNotifyingHost (
                index, AudioProcessorParameterWithTag::limitToUnit (parameter->convertTo0to1 (plainValue)));
}

float PluginProcessor::getParameterNormalisedValue (int index) const
{
    return taggedParameters.getUnchecked (index)->getNormalisedValue();
}

float PluginProcessor::getParameterPlainValue (int index) const
{
    return taggedParameters.getUnchecked (index)->getPlainValue();
}

float PluginProcessor::getParameterProcessedValue (int index) const
{
    return taggedParameters.getUnchecked (index)->getProcessedValue();
}

float PluginProcessor::convertParameterFrom0to1 (int index, float normalisedValue) const
{
    return taggedParameters.getUnchecked (index)->convertFrom0to1 (normalisedValue);
}

double PluginProcessor::getParameterFineStep (int index) const
{
    const auto* parameter = taggedParameters.getUnchecked (index);
    const auto span = parameter->getRangeEnd() - parameter->getRangeStart();
    return span == 1.0f ? 0.0001 : 0.01 / (double) span;
}

juce::String PluginProcessor::getParameterText (int index, int maximumStringLength)
{
    return taggedParameters.getUnchecked (index)->getCurrentValueText (maximumStringLength);
}

void PluginProcessor::parameterChanged (int) {}

} // namespace kv
