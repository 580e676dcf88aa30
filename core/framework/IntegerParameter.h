#pragma once

#include "core/framework/AudioProcessorParameterWithTag.h"

namespace kv
{
// A whole number min..max, optionally named by choice texts (index 0 names min). The range has no
// interval, so a normalised set may leave a fraction; every integer reading rounds half to even.
class IntegerParameter : public AudioProcessorParameterWithTag
{
public:
    IntegerParameter (PluginProcessor* owner, int tag, const juce::String& parameterName, int minValue, int maxValue,
                      int defaultValue, const juce::StringArray& choices);

    juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

    // One step per whole number: normalised i / (N - 1) reads back as min + i.
    bool isDiscrete() const override { return true; }
    int getNumSteps() const override;

    virtual void setIntValue (int newValue);
    virtual int getIntValue() const;
    virtual float getNormalisedIntValue() const;
    virtual void stepToNextValue();

private:
    const juce::StringArray choices;
};

} // namespace kv
