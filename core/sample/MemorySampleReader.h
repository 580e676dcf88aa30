#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// A reader over a whole sample held in memory, as its source delivered it (not resampled, not
// normalised), reporting the source's rate, channel count and bit depth. It keeps a sample that
// came from no file (one embedded in a preset) so that it can be decoded again at another rate.
class MemorySampleReader : public juce::AudioFormatReader
{
public:
    static constexpr const char* formatName = "Sample in memory";

    // Empty when SampleDecoder refuses the source, a read fails or memory runs out.
    static std::unique_ptr<MemorySampleReader> copyOf (juce::AudioFormatReader& source);

    bool readSamples (int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                      juce::int64 startSampleInFile, int numSamples) override;

private:
    MemorySampleReader (const juce::AudioFormatReader& source, juce::AudioBuffer<float>&& audioToKeep);

    juce::AudioBuffer<float> audio;
};
