#include "tests/formats/support/Vst3TestHost.h"

Vst3TestHost::Vst3TestHost (const juce::String& bundlePath, double sampleRate, int blockSizeToUse)
    : blockSize (blockSizeToUse)
{
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundlePath);

    if (descriptions.isEmpty())
    {
        error = "no plug-in found in " + bundlePath;
        return;
    }

    instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance != nullptr)
        instance->prepareToPlay (sampleRate, blockSize);
}

Vst3TestHost::~Vst3TestHost()
{
    if (instance != nullptr)
        instance->releaseResources();
}

juce::AudioBuffer<float> Vst3TestHost::renderBlock (juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (instance->getTotalNumOutputChannels(), blockSize);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0f, blockSize);

    instance->processBlock (buffer, midi);
    return buffer;
}
