#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

// A sample as the granulators play it, with the format of the file it came from.
struct DecodedSample
{
    juce::AudioBuffer<float> buffer; // normalised, as many channels as the file
    double bufferRate = 0.0;         // the rate of buffer's frames: the target's, or the file's when not resampled
    int numChannels = 0;
    int fileRate = 0; // truncated to an integer
    int bitsPerSample = 0;
};

// Reads a whole audio file from its reader into memory, resampled to the engine's rate and
// normalised to a peak just above 1.
//
// Readers come from outside input: a reader is refused when its rate lies outside
// 1000..768000 Hz, when it has no channels or more than maximumChannels, when an uncompressed
// file (WAV, AIFF) is too short for the length its header states, when the length does not fit
// in an int, or when the sample would hold more than maximumFrames frames after resampling. A
// refused reader decodes to nothing, as an unreadable file does.
//
// The header of a compressed file (FLAC, Ogg Vorbis) may state any length, and its reader
// delivers silence up to it: measureCompressedLength finds the length the stream really holds.
class SampleDecoder
{
public:
    static constexpr double lowestFileRate = 1000.0;
    static constexpr double highestFileRate = 768000.0;
    static constexpr unsigned int maximumChannels = 64;

    // Rates less than 0.01 % apart count as the same.
    static constexpr double sameRateTolerance = 0.0001;

    // At most this many frames per channel after resampling: about 46 minutes at 48 kHz.
    static constexpr juce::int64 maximumFrames = (juce::int64) 1 << 27;

    // The longest source that can be read into one buffer, leaving the resampler the working
    // margin it adds to a block's length.
    static constexpr juce::int64 maximumSourceFrames = std::numeric_limits<int>::max() - 64;

    // Whether data at fileRate is resampled to play at targetRate; never when the target is not
    // known yet (0).
    static bool needsResampling (double fileRate, double targetRate);

    static bool isAcceptable (const juce::AudioFormatReader& reader);

    // For the reader of a compressed file: decodes the file's stream in chunks up to where it
    // really ends, or until it holds more than could fit maximumFrames at targetRate, and makes
    // the reader's length the lesser of the stated and the decoded length. False when the reader
    // has no acceptable rate or channel count, or the stream cannot be decoded. Readers of
    // uncompressed files are left as they are.
    static bool measureCompressedLength (juce::AudioFormatReader& reader, const juce::File& file, double targetRate);

    // The reader's data at targetRate. Empty when the reader is refused, a read fails or memory
    // runs out. Non-finite and subnormal samples are read as 0; a silent file is not scaled.
    static std::optional<DecodedSample> decode (juce::AudioFormatReader& reader, double targetRate);
};
