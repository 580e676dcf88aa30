/*
 * Writes a 44-byte header followed by interleaved samples, then cuts the end off if asked. The
 * header takes its length from the stated frames while the data follows the real ones, which lets
 * the two disagree. Files and readers are both made from the same bytes.
 */
#include "tests/support/TestWavFile.h"

#include <cmath>

namespace
{
void writeSample (juce::MemoryOutputStream& out, TestWavFile::Encoding encoding, float value)
{
    switch (encoding)
    {
        case TestWavFile::Encoding::pcm16:
            // Full scale is 32768, so 1.0 would be one too high and is clamped to 32767, while
            // -1.0 fits exactly.
            out.writeShort ((short) juce::jlimit (-32768, 32767, (int) std::lround (value * 32768.0f)));
            break;
        case TestWavFile::Encoding::pcm24:
        {
            // Three bytes, lowest first: 0.5 becomes 4194304, or 0x400000, written as 00 00 40.
            const auto v = juce::jlimit (-8388608, 8388607, (int) std::lround ((double) value * 8388608.0));
            out.writeByte ((char) (v & 0xff));
            out.writeByte ((char) ((v >> 8) & 0xff));
            out.writeByte ((char) ((v >> 16) & 0xff));
            break;
        }
        case TestWavFile::Encoding::float32:
            out.writeFloat (value);
            break;
    }
}

int bitsOf (TestWavFile::Encoding encoding)
{
    switch (encoding)
    {
        case TestWavFile::Encoding::pcm16:
            return 16;
        case TestWavFile::Encoding::pcm24:
            return 24;
        case TestWavFile::Encoding::float32:
            break;
    }
    return 32;
}
} // namespace

float TestWavFile::valueAt (int channel, int frame) const
{
    if (signal)
        return signal (channel, frame);

    const double period = 100.0 * (channel + 1);
    return (float) ((double) peak * std::sin (juce::MathConstants<double>::twoPi * frame / period));
}

juce::MemoryBlock TestWavFile::toMemory() const
{
    const int bits = bitsOf (encoding);
    // Bytes per frame across the channels: two channels at 24 bits take 6.
    const int blockAlign = numChannels * bits / 8;
    const auto frames = statedFrames >= 0 ? statedFrames : (juce::int64) numFrames;
    // The cap leaves room for the 36 added below, so the RIFF size can't wrap past 32 bits.
    const auto statedDataBytes = (juce::uint32) juce::jmin ((juce::int64) 0xffffff00, frames * blockAlign);

    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // Counts what follows this field before the samples: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header.
    out.writeInt ((int) (statedDataBytes + 36));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    // WAV format tag 3 means floating point, 1 means integer PCM.
    out.writeShort ((short) (encoding == Encoding::float32 ? 3 : 1));
    out.writeShort ((short) numChannels);
    out.writeInt ((int) sampleRate);
    out.writeInt ((int) (sampleRate * (juce::uint32) blockAlign));
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) bits);
    out.write ("data", 4);
    out.writeInt ((int) statedDataBytes);

    for (int frame = 0; frame < numFrames; ++frame)
        for (int channel = 0; channel < numChannels; ++channel)
            writeSample (out, encoding, valueAt (channel, frame));

    juce::MemoryBlock bytes (out.getData(), out.getDataSize());
    // A cut beyond the samples eats into the header, and one longer than the file leaves an empty
    // block.
    bytes.setSize ((size_t) juce::jmax (0, (int) bytes.getSize() - bytesCut));
    return bytes;
}

juce::File TestWavFile::writeTo (const juce::File& file) const
{
    const auto bytes = toMemory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

std::unique_ptr<juce::AudioFormatReader> TestWavFile::openReader() const
{
    // The stream keeps its own copy, because the block from toMemory is gone after this statement.
    auto stream = std::make_unique<juce::MemoryInputStream> (toMemory(), true);
    // The reader takes over the released stream; passing true has it deleted as well when opening
    // fails.
    return std::unique_ptr<juce::AudioFormatReader> (juce::WavAudioFormat().createReaderFor (stream.release(), true));
}
