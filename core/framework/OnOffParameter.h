#pragma once

#include "core/framework/AudioProcessorParameterWithTag.h"

namespace kv
{
// A two-state switch: plain 0 or 1, shown "Off" or "On " (with its trailing blank).
class OnOffParameter : public AudioProcessorParameterWithTag
{
public:
    OnOffParameter (PluginProcessor* owner, int tag, const juce::String& parameterName, bool defaultOn, bool isMeta);

    float convertFrom0to1 (float normalisedValue) const override;
    float convertTo0to1 (float plainValue) const override;
    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    // Two steps: normalised 0 is "Off", 1 is "On ".
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    int getNumSteps() const override { return 2; }

    virtual void setOn (bool shouldBeOn);
    virtual bool isOn() const;

private:
    const juce::StringArray stateTexts{"Off", "On "};
};

} // namespace kv
