#pragma once

#include "core/framework/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace kv
{
// Turns parameter notifications from any thread into display refreshes on the message thread:
// a notification only raises the parameter's flag, and a 40 ms tick drains the flags in
// ascending order, then runs the per-tick hook.
class PluginProcessorEditor : public juce::AudioProcessorEditor,
                              public juce::AudioProcessorListener,
                              public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 40;

    explicit PluginProcessorEditor (PluginProcessor& processorToEdit);
    ~PluginProcessorEditor() override;

    virtual void updateParameterDisplay (int parameterIndex) = 0;
    virtual void dispatchChangedParameters();
    virtual void periodicUpdate() {}

    // Any thread, the audio thread included: two relaxed byte stores.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void timerCallback() override;

protected:
    PluginProcessor& processor;

private:
    const int numFlags;
    std::unique_ptr<std::atomic<bool>[]> parameterChangedFlags;
    std::atomic<bool> anyParameterChanged{true};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessorEditor)
};

} // namespace kv
