#include "core/framework/SyncedFrequencyParameter.h"

#include <cmath>

namespace kv
{
namespace
{
struct Division
{
    const char* name;
    float cyclesPerQuarterNote;
};

// Names are shown exactly as they are, blanks included; "D" is dotted, "T" triplet.
const Division divisions[] = {
    {"2/1  ", 0.125f},      {"1/1 D", 1.0f / 6.0f},  {"2/1 T", 0.1875f},     {"1/1  ", 0.25f},
    {"1/2 D", 1.0f / 3.0f}, {"1/1 T", 0.375f},       {"1/2  ", 0.5f},        {"1/4 D", 2.0f / 3.0f},
    {"1/2 T", 0.75f},       {"1/4  ", 1.0f},         {"1/8 D", 4.0f / 3.0f}, {"1/4 T", 1.5f},
    {"1/8  ", 2.0f},        {"1/16 D", 8.0f / 3.0f}, {"1/8 T", 3.0f},        {"1/16 ", 4.0f},
    {"1/16T", 6.0f},        {"1/32 ", 8.0f},
};

juce::String withoutBlanks (const juce::String& text)
{
    return text.removeCharacters (" \t");
}
} // namespace

SyncedFrequencyParameter::SyncedFrequencyParameter (PluginProcessor* ownerToUse, int tagToUse,
                                                    const juce::String& parameterName, float minValue, float maxValue,
                                                    float defaultValue)
    : FrequencyParameter (ownerToUse, tagToUse, parameterName, minValue, maxValue, defaultValue)
{
    for (const auto& division : divisions)
    {
        divisionNames.add (division.name);
        divisionMultipliers.add (division.cyclesPerQuarterNote);
    }

    // A normalised 1 lands on index 18: the last division once more.
    divisionNames.add (divisionNames[numDivisions - 1]);
    divisionMultipliers.add (divisionMultipliers[numDivisions - 1]);
}

float SyncedFrequencyParameter::getProcessedValue() const
{
    if (!isSynced())
        return getPlainValue();

    const auto index = std::lrint ((float) numDivisions * getNormalisedFloatValue());
    return juce::isPositiveAndBelow (index, (long) divisionMultipliers.size()) ? divisionMultipliers[(int) index]
                                                                               : 0.0f;
}

float SyncedFrequencyParameter::convertFrom0to1 (float normalisedValue) const
{
    return isSynced() ? (float) numDivisions * normalisedValue : FrequencyParameter::convertFrom0to1 (normalisedValue);
}

float SyncedFrequencyParameter::convertTo0to1 (float plainValueToConvert) const
{
    return isSynced() ? plainValueToConvert / (float) numDivisions
                      : FrequencyParameter::convertTo0to1 (plainValueToConvert);
}

juce::String SyncedFrequencyParameter::getText (float normalisedValue, int maximumStringLength) const
{
    if (isSynced())
        return getDivisionName (std::lrint ((float) numDivisions * normalisedValue));

    return cut (getFrequencyText (FrequencyParameter::convertFrom0to1 (normalisedValue)), maximumStringLength);
}

juce::String SyncedFrequencyParameter::getTextForPlainValue (float plainValueToShow, int maximumStringLength) const
{
    if (isSynced())
        return getDivisionName (std::lrint (plainValueToShow));

    return cut (getFrequencyText (plainValueToShow), maximumStringLength);
}

float SyncedFrequencyParameter::getValueForText (const juce::String& text) const
{
    if (!isSynced())
        return FrequencyParameter::getValueForText (text);

    const auto wanted = withoutBlanks (text);

    for (int i = 0; i < numDivisions; ++i)
        if (withoutBlanks (divisionNames[i]).equalsIgnoreCase (wanted))
            return convertTo0to1 ((float) i);

    return FloatParameter::getValueForText (text);
}

void SyncedFrequencyParameter::setSynced (bool shouldBeSynced)
{
    if (shouldBeSynced == isSynced())
        return;

    const auto normalised = limitToUnit (convertTo0to1 (getPlainValue()));
    synced.store (shouldBeSynced, std::memory_order_relaxed);
    storePlainValue (convertFrom0to1 (normalised));
}

juce::String SyncedFrequencyParameter::getDivisionName (long index) const
{
    return juce::isPositiveAndBelow (index, (long) divisionNames.size()) ? divisionNames[(int) index] : juce::String();
}

} // namespace kv
