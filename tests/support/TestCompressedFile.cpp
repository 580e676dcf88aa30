/*
 * Encodes a generated signal in memory and, when asked, overwrites the length the finished file
 * states. The audio data stays as the writer made it, so stated and real length can differ. An Ogg
 * page also carries a checksum, which has to be renewed after the change; the FLAC length is
 * patched in place.
 */
#include "tests/support/TestCompressedFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
constexpr size_t flacTotalSamplesOffset = 21; // "fLaC", the block header, 13 bytes into STREAMINFO

// The STREAMINFO total is 36 bits: the low nibble of one byte, then four bytes big-endian.
void stateFlacLength (juce::MemoryBlock& bytes, juce::uint64 frames)
{
    auto* data = static_cast<juce::uint8*> (bytes.getData());
    jassert (bytes.getSize() > flacTotalSamplesOffset + 4 && std::memcmp (data, "fLaC", 4) == 0 &&
             (data[4] & 0x7f) == 0);

    // The high nibble belongs to the bits per sample and is kept. The total's top four bits go
    // into the low one, and bits above 36 are dropped.
    data[flacTotalSamplesOffset] = (juce::uint8) ((data[flacTotalSamplesOffset] & 0xf0) | ((frames >> 32) & 0x0f));

    // High byte first: 20000 is 0x4e20 and becomes 00 00 4e 20.
    for (int i = 0; i < 4; ++i)
        data[flacTotalSamplesOffset + 1 + (size_t) i] = (juce::uint8) (frames >> (8 * (3 - i)));
}

// Ogg's CRC-32 takes the high bit first, starts at zero and has no final inversion, unlike the
// common zip variant.
juce::uint32 oggCrc (const juce::uint8* data, size_t size)
{
    static const auto table = []
    {
        std::array<juce::uint32, 256> entries{};

        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto r = i << 24;

            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;

            entries[i] = r;
        }

        return entries;
    }();

    juce::uint32 crc = 0;

    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];

    return crc;
}

// The last page's granule position is the stream's length; its checksum is made anew.
void stateOggLength (juce::MemoryBlock& bytes, juce::int64 frames)
{
    auto* data = static_cast<juce::uint8*> (bytes.getData());
    const auto size = bytes.getSize();
    size_t lastPage = size;

    // Keeps overwriting the match, so the last page wins; 27 is the fixed part of a page header.
    for (size_t i = 0; i + 27 <= size; ++i)
        if (std::memcmp (data + i, "OggS", 4) == 0)
            lastPage = i;

    jassert (lastPage < size);
    auto* page = data + lastPage;
    // Byte 26 counts the segments, and the table after it holds their sizes: two segments of 255
    // and 10 make 27 + 2 + 265 = 294 bytes.
    size_t pageSize = 27 + page[26];

    for (int segment = 0; segment < page[26]; ++segment)
        pageSize += page[27 + segment];

    for (int i = 0; i < 8; ++i)
        page[6 + i] = (juce::uint8) ((juce::uint64) frames >> (8 * i));

    // The checksum covers its own field as zeros, so the old value must go before the sum is
    // taken.
    std::fill_n (page + 22, 4, (juce::uint8) 0);
    const auto crc = oggCrc (page, pageSize);

    for (int i = 0; i < 4; ++i)
        page[22 + i] = (juce::uint8) (crc >> (8 * i));
}
} // namespace

juce::MemoryBlock TestCompressedFile::toMemory() const
{
    juce::AudioBuffer<float> audio (numChannels, numFrames);

    // Stays between 0.1 and 0.5; each channel runs 50 frames ahead of the one before.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numFrames; ++i)
            audio.setSample (channel, i, 0.3f + 0.2f * (float) std::sin (0.01 * (i + 50 * channel)));

    std::unique_ptr<juce::AudioFormat> audioFormat;

    if (format == Format::flac)
        audioFormat = std::make_unique<juce::FlacAudioFormat>();
    else
        audioFormat = std::make_unique<juce::OggVorbisAudioFormat>();

    // The writer owns the stream and finishes the file when destroyed, so this scope must close
    // before the bytes are patched.
    juce::MemoryBlock bytes;
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (audioFormat->createWriterFor (
            new juce::MemoryOutputStream (bytes, false), sampleRate, (unsigned int) numChannels, 16, {}, 0));
        jassert (writer != nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, numFrames);
    }

    if (statedFrames >= 0)
    {
        if (format == Format::flac)
            stateFlacLength (bytes, (juce::uint64) statedFrames);
        else
            stateOggLength (bytes, statedFrames);
    }

    return bytes;
}

juce::File TestCompressedFile::writeTo (const juce::File& file) const
{
    const auto bytes = toMemory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}
