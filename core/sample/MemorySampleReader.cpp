/*
 * Copies a source reader's whole audio into a float buffer, then serves reads from that buffer, so
 * the source is not needed afterwards. The private constructor leaves copyOf as the way in, which
 * checks the source before it allocates.
 */
#include "core/sample/MemorySampleReader.h"

#include "core/sample/SampleDecoder.h"

#include <new>

std::unique_ptr<MemorySampleReader> MemorySampleReader::copyOf (juce::AudioFormatReader& source)
{
    // This also bounds the channel count and length, so that both fit the int casts below.
    if (!SampleDecoder::isAcceptable (source))
        return nullptr;

    try
    {
        juce::AudioBuffer<float> audio ((int) source.numChannels, (int) source.lengthInSamples);

        if (!source.read (&audio, 0, audio.getNumSamples(), 0, true, true))
            return nullptr;

        return std::unique_ptr<MemorySampleReader> (new MemorySampleReader (source, std::move (audio)));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// There is no input stream. SampleDecoder still accepts this reader, because its file size check,
// which needs one, applies only to the WAV and AIFF format names.
MemorySampleReader::MemorySampleReader (const juce::AudioFormatReader& source, juce::AudioBuffer<float>&& audioToKeep)
    : juce::AudioFormatReader (nullptr, formatName)
    , audio (std::move (audioToKeep))
{
    sampleRate = source.sampleRate;
    bitsPerSample = source.bitsPerSample;
    numChannels = source.numChannels;
    lengthInSamples = audio.getNumSamples();
    usesFloatingPointData = true;
}

bool MemorySampleReader::readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                                      juce::int64 startSampleInFile, int numSamples)
{
    // Shortens numSamples to what is left and zeroes the rest, so it must precede the copy: at 900
    // of 1000 frames, a request for 200 copies 100 and leaves 100 silent.
    clearSamplesBeyondAvailableLength (destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                       numSamples, lengthInSamples);

    if (numSamples <= 0)
        return true;

    for (int channel = 0; channel < juce::jmin (numDestChannels, audio.getNumChannels()); ++channel)
        if (auto* destination = destChannels[channel])
            juce::FloatVectorOperations::copy (reinterpret_cast<float*> (destination) + startOffsetInDestBuffer,
                                               audio.getReadPointer (channel, (int) startSampleInFile), numSamples);

    return true;
}
