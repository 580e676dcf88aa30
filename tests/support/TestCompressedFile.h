#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

// A FLAC or Ogg Vorbis file made with the framework's writers, whose header can then be made to
// state another length: the STREAMINFO total of a FLAC file, the granule position of an Ogg
// stream's last page.
//
// The signal stays positive: the framework's FLAC reader shifts negative numbers left, which
// the sanitizers refuse.
struct TestCompressedFile
{
    enum class Format
    {
        flac,
        oggVorbis
    };

    Format format = Format::flac;
    int numChannels = 1;
    double sampleRate = 48000.0;
    int numFrames = 20000;

    // The frames the header states; negative for what the writer wrote.
    juce::int64 statedFrames = -1;

    juce::MemoryBlock toMemory() const;
    juce::File writeTo (const juce::File& file) const;
};
