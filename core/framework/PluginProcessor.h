#pragma once

#include "core/framework/AudioProcessorParameterWithTag.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kv
{
// The processor base: holds the tagged parameters by tag and gives the editor and the preset
// reader one index-based way to read and write them. A parameter's setValue calls parameterChanged
// synchronously on the calling thread; the framework's parameter-listener callbacks are not used for it.
class PluginProcessor : public juce::AudioProcessor, public juce::AudioProcessorParameter::Listener
{
public:
    explicit PluginProcessor (const BusesProperties& ioLayouts);
    ~PluginProcessor() override;

    // Takes ownership; parameters are added in ascending tag order, so position, tag and the
    // framework's parameter index agree.
    virtual void addTaggedParameter (AudioProcessorParameterWithTag* parameter);
    virtual AudioProcessorParameterWithTag* getTaggedParameter (int index) const;
    virtual AudioProcessorParameterWithTag* getTaggedParameterByID (const juce::String& id) const;

    // Ignore an index without a parameter. Neither the hook nor the host is told.
    virtual void setParameterNormalisedValue (int index, float normalisedValue);
    virtual void setParameterPlainValue (int index, float plainValue);

    // One gesture per change: the hook runs before the host and the listeners are told.
    // A non-finite value is refused; others are limited to 0..1.
    virtual void setParameterNotifyingHost (int index, float normalisedValue);
    virtual void setParameterPlainValueNotifyingHost (int index, float plainValue);

    // These require a valid index.
    virtual float getParameterNormalisedValue (int index) const;
    virtual float getParameterPlainValue (int index) const;
    virtual float getParameterProcessedValue (int index) const;
    virtual float convertParameterFrom0to1 (int index, float normalisedValue) const;
    virtual double getParameterFineStep (int index) const;
    using juce::AudioProcessor::getParameterText;
    juce::String getParameterText (int index, int maximumStringLength) override;

    virtual void parameterChanged (int tag);

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool) override {}

private:
    juce::Array<AudioProcessorParameterWithTag*> taggedParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};

} // namespace kv
