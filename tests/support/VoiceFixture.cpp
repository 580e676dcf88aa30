/*
 * Drives a single voice without a synthesizer around it. The constructor sets the sample rate and
 * parameters, play() starts a note, and the render methods advance the voice and the shared song
 * clock together.
 */
#include "VoiceFixture.h"

#include "TessamParameterTable.h"

// Percentages reach the voices as fractions; the other defaults as they are (both feed curves of
// parameters 15 and 16 give 0 at their default 0).
float VoiceFixture::defaultProcessedValue (int index)
{
    const auto& row = TessamParameterTable::rows[index];
    return row.kind == TessamParameterTable::Kind::percent ? row.defaultPlain * 0.01f : row.defaultPlain;
}

VoiceFixture::VoiceFixture (double sampleRate, Parameters parameters)
{
    voice.setCurrentSampleRate (sampleRate);

    // Defaults go in first so that the overrides, applied afterwards in their given order, win.
    for (int index = 0; index < numVoiceParameters; ++index)
        voice.setVoiceParameter (index, defaultProcessedValue (index));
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

    // The voice gets a pointer to the fixture's own buffer, so another loadSample() refills the
    // same object.
    voice.setSampleBuffer (&sample);
}

void VoiceFixture::holdEnvelope (int envelope, float level)
{
    // Two breakpoints at the same level make the line flat; clearing first removes the previous
    // shape.
    auto& eg = voice.getEnvelope (envelope);
    eg.clearBreakpoints();
    eg.addBreakpoint (level, 0.0f, 0.0f);
    eg.addBreakpoint (level, 1.0f, 0.0f);
}

juce::MPENote VoiceFixture::makeNote (int noteNumber, int velocity, int pitchbend, int pressure, int timbre)
{
    // Values are 14-bit, 0 to 16383, so the defaults mean full velocity, centred bend and timbre,
    // and no pressure.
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
    // The clock moves on even when the voice is inactive, so song time matches the samples asked
    // for.
    shared.songClock.advance (numSamples);
    return buffer;
}

juce::AudioBuffer<float> VoiceFixture::renderInBlocks (int numSamples, int blockSize)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    // The block size must be positive, or the loop would not advance.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 256 end with one of 232.
        const int length = std::min (blockSize, numSamples - start);
        if (voice.isActive())
            voice.renderNextBlock (buffer, start, length);
        shared.songClock.advance (length);
    }
    return buffer;
}
