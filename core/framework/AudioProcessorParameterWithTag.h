#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace kv
{
class PluginProcessor;

// A host parameter addressed by an integer tag (its index in the owning processor). It keeps its
// value in plain units; subclasses fix the mapping to the host's normalised 0..1, the value the DSP
// receives and the texts. Every change through setValue reaches the owner's parameterChanged on the
// calling thread.
class AudioProcessorParameterWithTag : public juce::AudioProcessorParameterWithID
{
public:
    AudioProcessorParameterWithTag (PluginProcessor* owner, int tag, const juce::String& parameterName,
                                    const juce::String& parameterLabel);

    float getValue() const override;
    void setValue (float newNormalisedValue) override;
    float getDefaultValue() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    bool isMetaParameter() const override;

    virtual float getNormalisedValue() const;
    virtual float getPlainValue() const;
    virtual float getProcessedValue() const;
    virtual void setPlainValue (float newPlainValue);
    virtual void setNormalisedValue (float newNormalisedValue);
    virtual float convertFrom0to1 (float normalisedValue) const;
    virtual float convertTo0to1 (float plainValue) const;
    virtual juce::NormalisableRange<float>& getNormalisableRange();
    virtual float getRangeStart() const;
    virtual float getRangeEnd() const;
    virtual juce::String getCurrentValueText (int maximumStringLength) const;
    virtual juce::String getTextForPlainValue (float plainValue, int maximumStringLength) const;
    virtual void setMetaParameter (bool shouldBeMeta);

    int getTag() const noexcept { return tag; }

    // Brings any conversion result into 0..1; NaN (a logarithm of a non-positive value) counts as 0.
    static float limitToUnit (float normalisedValue) noexcept;

protected:
    // Keeps the first maximumStringLength characters; 0 or less keeps the whole text.
    static juce::String cut (const juce::String& text, int maximumStringLength);

    float loadPlainValue() const noexcept { return plainValue.load (std::memory_order_relaxed); }
    void storePlainValue (float newPlainValue) noexcept { plainValue.store (newPlainValue, std::memory_order_relaxed); }

    const int tag;
    std::atomic<float> plainValue{0.0f};
    float defaultPlainValue = 0.0f;
    juce::NormalisableRange<float> range{0.0f, 1.0f};
    PluginProcessor* const owner;
    bool isMeta = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorParameterWithTag)
};

} // namespace kv
