#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>

// WAV files built byte by byte, so that tests can also make ones whose header lies about the
// length or the rate, or that end early.
struct TestWavFile
{
    enum class Encoding
    {
        pcm16,
        pcm24,
        float32
    };

    int numChannels = 1;
    juce::uint32 sampleRate = 44100;
    int numFrames = 1000;
    Encoding encoding = Encoding::float32;

    // Channel c plays a sine of period 100 (c + 1) frames at this peak, reached at frame 25 (c + 1).
    float peak = 0.5f;

    // Replaces the sines: the value of (channel, frame), at most 1 in magnitude for PCM.
    std::function<float (int channel, int frame)> signal;

    // The frames the header states; negative for the true count.
    juce::int64 statedFrames = -1;

    // Bytes cut off the end of the file.
    int bytesCut = 0;

    float valueAt (int channel, int frame) const;

    juce::MemoryBlock toMemory() const;
    juce::File writeTo (const juce::File& file) const;

    // A reader on the bytes, as the framework's WAV format opens them; null when it refuses them.
    std::unique_ptr<juce::AudioFormatReader> openReader() const;
};
