#pragma once

#include "core/framework/FrequencyParameter.h"
#include "core/framework/SyncedParameter.h"

namespace kv
{
// A modulation rate: free, it is a frequency in hertz; synced, its plain value is a position 0..18
// in the table of tempo divisions and the DSP receives that division's cycles per quarter note.
// Switching keeps the normalised value, so the host sees no change.
class SyncedFrequencyParameter : public FrequencyParameter, public SyncedParameter
{
public:
    SyncedFrequencyParameter (PluginProcessor* owner, int tag, const juce::String& parameterName, float minValue,
                              float maxValue, float defaultValue);

    float getProcessedValue() const override;
    float convertFrom0to1 (float normalisedValue) const override;
    float convertTo0to1 (float plainValue) const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    void setSynced (bool shouldBeSynced) override;

private:
    juce::String getDivisionName (long index) const;

    int numDivisions = 18;
    juce::Array<float> divisionMultipliers;
    juce::StringArray divisionNames;
};

} // namespace kv
