#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loads a VST3 bundle through JUCE's VST3 hosting and prepares it, as a JUCE-based host would.
class Vst3TestHost
{
public:
    Vst3TestHost (const juce::String& bundlePath, double sampleRate, int blockSize);
    ~Vst3TestHost();

    // Null when the bundle did not load; getError() then says why.
    juce::AudioPluginInstance* getInstance() const noexcept { return instance.get(); }
    const juce::String& getError() const noexcept { return error; }

    // One block of every output channel, from a buffer prefilled with 1 so that samples the
    // plug-in leaves untouched show up.
    juce::AudioBuffer<float> renderBlock (juce::MidiBuffer& midi);

    // The names of the programs of the component's first program list, as a validator reads
    // them (JUCE's hosting lists programs only for a plug-in that has more than one).
    juce::StringArray getProgramNames() const;

private:
    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;
    int blockSize;
};
