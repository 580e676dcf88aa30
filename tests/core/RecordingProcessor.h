/*
 * Stands in for a real processor in tests: the constructor creates the parameter set, and each
 * change the base reports is stored and then passed to an optional callback. The other overrides
 * do the minimum a concrete juce::AudioProcessor needs.
 */
#pragma once

#include "core/framework/PluginProcessor.h"
#include "core/processor/TessamParameters.h"

#include <functional>
#include <vector>

// The processor base holding the 63 parameters, recording every tag its change hook receives.
class RecordingProcessor : public kv::PluginProcessor
{
public:
    RecordingProcessor()
        : kv::PluginProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        TessamParameters::createParameters (*this);
    }

    // The tag is stored before the callback runs, so a callback that looks at changedTags already
    // finds it there.
    void parameterChanged (int tag) override
    {
        changedTags.push_back (tag);

        // Calling an empty std::function throws, and a test may leave the callback unset.
        if (onParameterChanged)
            onParameterChanged (tag);
    }

    std::vector<int> changedTags;
    std::function<void (int)> onParameterChanged;

    const juce::String getName() const override { return "Recording"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // Clearing the buffer gives silence instead of whatever samples were passed in.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
