#include "core/framework/IntegerParameter.h"

#include <cmath>

namespace kv
{
IntegerParameter::IntegerParameter (PluginProcessor* ownerToUse, int tagToUse, const juce::String& parameterName,
                                    int minValue, int maxValue, int defaultValue, const juce::StringArray& choicesToUse)
    : AudioProcessorParameterWithTag (ownerToUse, tagToUse, parameterName, {})
    , choices (choicesToUse)
{
    range.start = (float) minValue;
    range.end = (float) maxValue;
    defaultPlainValue = (float) defaultValue;
    storePlainValue (defaultPlainValue);
}

juce::String IntegerParameter::getTextForPlainValue (float plainValueToShow, int maximumStringLength) const
{
    if (choices.isEmpty())
        return cut (juce::String (std::lrint (plainValueToShow)), maximumStringLength);

    const auto index = std::lrint (plainValueToShow - getRangeStart());
    return juce::isPositiveAndBelow (index, (long) choices.size()) ? choices[(int) index] : juce::String();
}

float IntegerParameter::getValueForText (const juce::String& text) const
{
    // A choice text reads back as its own index ("Triangular", "2 Poles").
    const auto choiceIndex = choices.indexOf (text.trim(), true);

    if (choiceIndex >= 0)
        return limitToUnit (convertTo0to1 (getRangeStart() + (float) choiceIndex));

    return limitToUnit (convertTo0to1 ((float) std::lrint (text.getFloatValue())));
}

int IntegerParameter::getNumSteps() const
{
    return (int) (std::lrint (getRangeEnd()) - std::lrint (getRangeStart())) + 1;
}

void IntegerParameter::setIntValue (int newValue)
{
    storePlainValue ((float) newValue);
}

int IntegerParameter::getIntValue() const
{
    return (int) std::lrint (getPlainValue());
}

float IntegerParameter::getNormalisedIntValue() const
{
    return getNormalisedValue();
}

void IntegerParameter::stepToNextValue()
{
    auto next = std::lrint (getPlainValue() + 1.0f);

    if (next > std::lrint (getRangeEnd()))
        next = std::lrint (getRangeStart());

    storePlainValue ((float) next);
}

} // namespace kv
