#include "VoiceFixture.h"

// Processed values of the parameter defaults: percentages as fractions, frequencies in Hz,
// choices as their index.
const float VoiceFixture::defaultProcessedValues[numVoiceParameters] = {
    0.0f,   0.0f, 1.0f,    0.5f,  50.0f, 1.0f, 10.0f,    0.0f, 0.0f,  0.0f, // 0..9
    150.0f, 0.0f, 0.0f,    0.0f,  0.0f,  0.0f, 0.0f,     0.8f, 0.0f,  1.0f, // 10..19
    0.0f,   1.0f, 0.0f,    0.25f, 0.5f,  0.5f, 1.0f,     0.0f, 0.25f, 0.5f, // 20..29
    0.5f,   1.0f, 0.0f,    0.0f,  0.0f,  0.0f, 0.0f,     0.0f, 0.0f,  0.0f, // 30..39
    0.0f,   0.0f, 1000.0f, 0.0f,  0.0f,  0.0f, 18000.0f, 0.0f, 0.0f,  0.0f, // 40..49
    0.0f,   1.0f, 1.0f,    1.0f,  1.0f,  0.0f, 0.0f,     0.0f, 0.0f,  0.5f, // 50..59
};

VoiceFixture::VoiceFixture (double sampleRate, Parameters parameters)
{
    voice.setCurrentSampleRate (sampleRate);

    for (int index = 0; index < numVoiceParameters; ++index)
        voice.setVoiceParameter (index, defaultProcessedValues[index]);
    for (const auto& [index, value] : parameters)
        voice.setVoiceParameter (index, value);
}

void VoiceFixture::loadSample (int numChannels, int numSamples,
                               const std::function<float (int channel, int index)>& shape)
{
    sample.setSize (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            sample.setSample (channel, i, shape (channel, i));

    voice.setSampleBuffer (&sample);
}

void VoiceFixture::holdEnvelope (int envelope, float level)
{
    auto& eg = voice.getEnvelope (envelope);
    eg.clearBreakpoints();
    eg.addBreakpoint (level, 0.0f, 0.0f);
    eg.addBreakpoint (level, 1.0f, 0.0f);
}

juce::MPENote VoiceFixture::makeNote (int noteNumber, int velocity, int pitchbend, int pressure, int timbre)
{
    return juce::MPENote (1, noteNumber, juce::MPEValue::from14BitInt (velocity),
                          juce::MPEValue::from14BitInt (pitchbend), juce::MPEValue::from14BitInt (pressure),
                          juce::MPEValue::from14BitInt (timbre));
}

juce::AudioBuffer<float> VoiceFixture::render (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    if (voice.isActive())
        voice.renderNextBlock (buffer, 0, numSamples);
    return buffer;
}

juce::AudioBuffer<float> VoiceFixture::renderInBlocks (int numSamples, int blockSize)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    for (int start = 0; start < numSamples; start += blockSize)
        if (voice.isActive())
            voice.renderNextBlock (buffer, start, std::min (blockSize, numSamples - start));
    return buffer;
}
