/*
 * Checks what SampleDecoder makes of a reader: the frame count and rate after resampling, the gain
 * shared by the channels, the zeroing of values that cannot be scaled, and the limits past which
 * it returns no value. Most tests describe a file in a TestWavFile, pass it through the local
 * decode helper and inspect the optional result. Lengths too large to build come from
 * StatedOnlyReader, and AIFF and Ogg Vorbis bytes are encoded in memory. The MemorySampleReader
 * test holds decodes of a copy in memory against decodes of the file itself. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/sample/MemorySampleReader.h"
#include "core/sample/SampleDecoder.h"
#include "tests/support/TestWavFile.h"

#include <algorithm>
#include <cmath>

namespace
{
// Opens a new reader on each call. A file that no reader opens gives nullopt, just like one the
// decoder refuses, so an EXPECT_FALSE on the result does not tell the two apart.
std::optional<DecodedSample> decode (const TestWavFile& wav, double targetRate)
{
    const auto reader = wav.openReader();
    return reader != nullptr ? SampleDecoder::decode (*reader, targetRate) : std::nullopt;
}

// A separate check beside getMagnitude, because comparisons with NaN are false and a NaN can slip
// through a search for the peak. An empty buffer counts as finite.
bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (!std::isfinite (buffer.getSample (c, i)))
                return false;
    return true;
}

// The amplitude of the sine of the given frequency in frames [start, end) of a channel.
double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, double frequency, double rate, int start,
                    int end)
{
    // Correlates the channel with a cosine and a sine, so the result does not depend on the phase
    // of the tone. It is accurate when the window spans whole half periods: 441 Hz over 24000
    // frames at 48000 is 220.5 periods. The window must not be empty, as its length is the
    // divisor.
    double re = 0.0, im = 0.0;

    for (int i = start; i < end; ++i)
    {
        const double phase = juce::MathConstants<double>::twoPi * frequency * i / rate;
        re += (double) buffer.getSample (channel, i) * std::cos (phase);
        im += (double) buffer.getSample (channel, i) * std::sin (phase);
    }

    return 2.0 * std::hypot (re, im) / (end - start);
}

// A reader that states a format and a length but holds nothing, like a compressed file whose
// header lies.
class StatedOnlyReader : public juce::AudioFormatReader
{
public:
    // Passes a null stream to the base class, so code given this reader must not touch its input.
    StatedOnlyReader (double rate, juce::int64 length)
        : juce::AudioFormatReader (nullptr, "Stated only")
    {
        // The rate and length come from the test, while one channel of 16 bits is ordinary. A
        // refusal is therefore due to the rate or the length.
        sampleRate = rate;
        lengthInSamples = length;
        numChannels = 1;
        bitsPerSample = 16;
    }

    // Succeeds for every position and hands out zeros, so a failed decode cannot be blamed on a
    // failed read. A null entry in destChannels is a channel the caller does not want.
    bool readSamples (int* const* destChannels, int numDestChannels, int startOffset, juce::int64,
                      int numSamples) override
    {
        for (int c = 0; c < numDestChannels; ++c)
            if (destChannels[c] != nullptr)
                std::fill_n (destChannels[c] + startOffset, numSamples, 0);
        return true;
    }
};
} // namespace

TEST (SampleDecoder, ResamplesOnlyWhenTheRatesDifferByAtLeastAHundredthOfAPercent)
{
    struct Case
    {
        juce::uint32 fileRate;
        int numFrames;
        double targetRate;
        int expectedFrames;
        double expectedBufferRate;
    };
    // 44102 is about 0.005% from 44100, so the frames and the file's rate stay; 44110 is about
    // 0.02% away, so 4411 frames become 4410. A target of 0 keeps the file's rate. The last two
    // rows fix the rounding of halves to the even number: 5 frames at half the rate are 2.5 and
    // give 2, 7 are 3.5 and give 4.
    const Case cases[] = {
        {44100, 44100, 44100.0, 44100, 44100.0},
        {44100, 44100, 48000.0, 48000, 48000.0},
        {44102, 4410, 44100.0, 4410, 44102.0},
        {44110, 4411, 44100.0, 4410, 44100.0},
        {48000, 4800, 0.0, 4800, 48000.0},
        {96000, 9600, 48000.0, 4800, 48000.0},
        {2000, 5, 1000.0, 2, 1000.0},
        {2000, 7, 1000.0, 4, 1000.0},
    };

    for (const auto& c : cases)
    {
        TestWavFile wav;
        wav.sampleRate = c.fileRate;
        wav.numFrames = c.numFrames;

        const auto sample = decode (wav, c.targetRate);
        ASSERT_TRUE (sample.has_value()) << c.fileRate << " to " << c.targetRate;
        EXPECT_EQ (sample->buffer.getNumSamples(), c.expectedFrames) << c.fileRate << " to " << c.targetRate;
        EXPECT_EQ (sample->bufferRate, c.expectedBufferRate) << c.fileRate << " to " << c.targetRate;
        // The rate from the header is reported whether or not the buffer was resampled.
        EXPECT_EQ (sample->fileRate, (int) c.fileRate);
    }
}

TEST (SampleDecoder, ResamplingKeepsThePitch)
{
    TestWavFile wav;
    wav.sampleRate = 44100;
    wav.numFrames = 44100;
    wav.signal = [] (int, int frame)
    { return 0.8f * (float) std::sin (juce::MathConstants<double>::twoPi * 441.0 * frame / 44100.0); };

    for (const double target : {48000.0, 22050.0, 96000.0})
    {
        const auto sample = decode (wav, target);
        ASSERT_TRUE (sample.has_value());
        const int frames = sample->buffer.getNumSamples();
        // The sine goes in at 0.8 and is expected at 1.0 because decoding normalises it. Measuring
        // the middle half keeps the ends of the buffer, where a resampling filter runs out of
        // input, out of the result.
        EXPECT_NEAR (amplitudeAt (sample->buffer, 0, 441.0, target, frames / 4, frames * 3 / 4), 1.0, 0.01) << target;
        // This is where the tone would lie if the frames were merely relabelled with the new rate:
        // 480 Hz for a target of 48000. Next to nothing may be found there.
        EXPECT_LT (amplitudeAt (sample->buffer, 0, 441.0 * target / 44100.0, target, frames / 4, frames * 3 / 4), 0.05)
            << target;
    }
}

TEST (SampleDecoder, NormalisesToJustAboveOne)
{
    for (const auto encoding :
         {TestWavFile::Encoding::pcm16, TestWavFile::Encoding::pcm24, TestWavFile::Encoding::float32})
    {
        TestWavFile wav;
        wav.encoding = encoding;
        wav.peak = 0.5f;

        const auto sample = decode (wav, 44100.0);
        ASSERT_TRUE (sample.has_value());

        // A second reader supplies the values before the gain. Comparing frame by frame works only
        // because this decode does not change the rate.
        const auto reader = wav.openReader();
        juce::AudioBuffer<float> raw (1, wav.numFrames);
        reader->read (&raw, 0, wav.numFrames, 0, true, true);

        // The gain is 1.0001 / peak: 0.5 * 2.0001 = 1.00005. The tolerance is tight enough to tell
        // this from a peak of exactly 1.
        EXPECT_NEAR (sample->buffer.getMagnitude (0, wav.numFrames), 1.00005f, 1e-6f);

        for (const int frame : {1, 25, 60, 77})
            EXPECT_NEAR (sample->buffer.getSample (0, frame), raw.getSample (0, frame) * 2.0001f, 1e-6f);
    }
}

TEST (SampleDecoder, KeepsEveryChannelAndNormalisesThemTogether)
{
    for (const int numChannels : {1, 2, 4})
    {
        TestWavFile wav;
        wav.numChannels = numChannels;
        wav.signal = [] (int channel, int frame)
        { return (float) (0.1 * (channel + 1) * std::sin (juce::MathConstants<double>::twoPi * frame / 100.0)); };

        const auto sample = decode (wav, 48000.0);
        ASSERT_TRUE (sample.has_value());
        EXPECT_EQ (sample->numChannels, numChannels);
        ASSERT_EQ (sample->buffer.getNumChannels(), numChannels);

        // The loudest channel ends at the peak; the others keep their level relative to it.
        const float loudest = sample->buffer.getMagnitude (numChannels - 1, 0, sample->buffer.getNumSamples());
        EXPECT_NEAR (loudest, 1.0f, 1e-4f);

        // With four channels the peaks 0.1 to 0.4 share one gain, so the first stays at a quarter
        // of the last. If each channel had its own gain, every ratio would be 1.
        for (int c = 0; c < numChannels; ++c)
            EXPECT_NEAR (sample->buffer.getRMSLevel (c, 100, 800) /
                             sample->buffer.getRMSLevel (numChannels - 1, 100, 800),
                         (float) (c + 1) / (float) numChannels, 1e-3f);
    }
}

TEST (SampleDecoder, LeavesSilenceUnscaledAndZeroesSamplesThatAreNotNumbers)
{
    // A peak of zero has no usable gain, so silence must come out as silence and not as a division
    // by zero.
    TestWavFile silent;
    silent.peak = 0.0f;
    const auto quiet = decode (silent, 48000.0);
    ASSERT_TRUE (quiet.has_value());
    EXPECT_EQ (quiet->buffer.getMagnitude (0, quiet->buffer.getNumSamples()), 0.0f);

    // A file without frames is a valid, empty sample and not a failure; its channel count is still
    // reported.
    TestWavFile empty;
    empty.numFrames = 0;
    const auto nothing = decode (empty, 48000.0);
    ASSERT_TRUE (nothing.has_value());
    EXPECT_EQ (nothing->buffer.getNumSamples(), 0);
    EXPECT_EQ (nothing->numChannels, 1);

    TestWavFile hostile;
    hostile.signal = [] (int, int frame)
    {
        switch (frame % 4)
        {
            case 0:
                return std::numeric_limits<float>::quiet_NaN();
            case 1:
                return std::numeric_limits<float>::infinity();
            case 2:
                return 0.25f;
            default:
                return 1.0e-40f;
        }
    };
    const auto cleaned = decode (hostile, 0.0);
    ASSERT_TRUE (cleaned.has_value());
    EXPECT_TRUE (allFinite (cleaned->buffer));
    // The loudest finite value, 0.25, must set the gain of about 4. Were the infinity still there
    // when the peak is measured, the gain would be useless.
    EXPECT_NEAR (cleaned->buffer.getMagnitude (0, hostile.numFrames), 1.0f, 1e-3f);
    // Frame 3 holds 1.0e-40, below the smallest normal float, and is expected as exact zero rather
    // than scaled up.
    EXPECT_EQ (cleaned->buffer.getSample (0, 3), 0.0f);

    TestWavFile subnormal;
    // Here the subnormal value is the peak itself. A gain of 1 / 1.0e-40 is beyond the largest
    // float, about 3.4e38, so the file has to count as silent.
    subnormal.signal = [] (int, int frame) { return frame == 10 ? 1.0e-40f : 0.0f; };
    const auto tiny = decode (subnormal, 0.0);
    ASSERT_TRUE (tiny.has_value());
    EXPECT_TRUE (allFinite (tiny->buffer));
    EXPECT_EQ (tiny->buffer.getMagnitude (0, subnormal.numFrames), 0.0f);
}

TEST (SampleDecoder, RefusesRatesOutsideTheRangeAndLengthsTheFileCannotHold)
{
    const auto withRate = [] (juce::uint32 rate)
    {
        TestWavFile wav;
        wav.sampleRate = rate;
        return wav;
    };
    // Both ends of the range, 1000 and 768000, are accepted; one step outside either is refused.
    EXPECT_TRUE (decode (withRate (1000), 48000.0).has_value());
    EXPECT_TRUE (decode (withRate (768000), 48000.0).has_value());
    EXPECT_FALSE (decode (withRate (999), 48000.0).has_value());
    EXPECT_FALSE (decode (withRate (768001), 48000.0).has_value());

    TestWavFile lying;
    lying.numChannels = 2;
    // The header promises far more frames than the data holds. The refusal must not depend on
    // resampling, hence the second decode with a target of 0.
    lying.statedFrames = 1'000'000'000;
    EXPECT_FALSE (decode (lying, 48000.0).has_value());
    EXPECT_FALSE (decode (lying, 0.0).has_value());

    TestWavFile truncated;
    truncated.numFrames = 10000;
    truncated.bytesCut = 20000;
    EXPECT_FALSE (decode (truncated, 48000.0).has_value());

    // A header that states a few frames less than the data is read for what it states.
    TestWavFile shortStated;
    shortStated.statedFrames = 900;
    const auto stated = decode (shortStated, 0.0);
    ASSERT_TRUE (stated.has_value());
    EXPECT_EQ (stated->buffer.getNumSamples(), 900);
}

TEST (SampleDecoder, RefusesLengthsThatDoNotFitAnInt)
{
    // 30,000,000 frames fit an int, but 96 times as many, 2,880,000,000, do not. isAcceptable
    // takes no target rate and so still says yes: passing it does not guarantee that decode
    // succeeds.
    StatedOnlyReader fitsOnlyUnresampled (1000.0, 30'000'000);
    EXPECT_FALSE (SampleDecoder::decode (fitsOnlyUnresampled, 96000.0).has_value());
    EXPECT_TRUE (SampleDecoder::isAcceptable (fitsOnlyUnresampled));

    // The cast comes before the addition, since adding 1 to the largest int would overflow.
    StatedOnlyReader tooLong (48000.0, (juce::int64) std::numeric_limits<int>::max() + 1);
    EXPECT_FALSE (SampleDecoder::isAcceptable (tooLong));
    EXPECT_FALSE (SampleDecoder::decode (tooLong, 0.0).has_value());

    StatedOnlyReader negative (48000.0, -5);
    EXPECT_FALSE (SampleDecoder::decode (negative, 0.0).has_value());
}

TEST (SampleDecoder, HoldsAtMostTwoToTheTwentySevenFramesAfterResampling)
{
    // 134,217,728 frames, well inside an int, so the refusals below come from this cap and not
    // from the int limit.
    constexpr juce::int64 cap = (juce::int64) 1 << 27;

    StatedOnlyReader atTheFilesRate (48000.0, cap + 1);
    EXPECT_FALSE (SampleDecoder::decode (atTheFilesRate, 0.0).has_value());
    EXPECT_FALSE (SampleDecoder::decode (atTheFilesRate, 48000.0).has_value());

    // The source is below the cap, but its 67,108,865 frames double to 134,217,730. The cap
    // therefore applies to the resampled length.
    StatedOnlyReader doubled (24000.0, cap / 2 + 1);
    EXPECT_FALSE (SampleDecoder::decode (doubled, 48000.0).has_value());
}

TEST (SampleDecoder, ChecksUncompressedAiffAgainstItsSizeButNotCompressedOggVorbis)
{
    juce::AudioBuffer<float> audio (2, 20000);

    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        audio.setSample (0, i, 0.25f * (float) std::sin (0.01 * i));
        audio.setSample (1, i, 0.5f * (float) std::sin (0.02 * i));
    }

    const auto encode = [&audio] (juce::AudioFormat& format)
    {
        juce::MemoryBlock bytes;
        {
            // The inner scope destroys the writer, and with it the stream it owns, before bytes is
            // returned. Only then are the header and the size of the block final.
            std::unique_ptr<juce::AudioFormatWriter> writer (
                format.createWriterFor (new juce::MemoryOutputStream (bytes, false), 48000.0, 2, 16, {}, 0));
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }
        return bytes;
    };
    const auto open = [] (juce::AudioFormat& format, const juce::MemoryBlock& bytes)
    {
        // The stream keeps its own copy of the bytes, so shortening aiffBytes later does not
        // disturb a reader that is already open.
        return std::unique_ptr<juce::AudioFormatReader> (
            format.createReaderFor (new juce::MemoryInputStream (bytes, true), true));
    };

    juce::AiffAudioFormat aiff;
    auto aiffBytes = encode (aiff);
    auto aiffReader = open (aiff, aiffBytes);
    ASSERT_NE (aiffReader, nullptr);
    const auto fromAiff = SampleDecoder::decode (*aiffReader, 48000.0);
    ASSERT_TRUE (fromAiff.has_value());
    EXPECT_EQ (fromAiff->buffer.getNumSamples(), 20000);
    EXPECT_EQ (fromAiff->bitsPerSample, 16);

    // The header at the front survives and still states 20000 frames, so the file opens; it is
    // decode that finds too little data.
    aiffBytes.setSize (aiffBytes.getSize() / 2);
    auto truncatedAiff = open (aiff, aiffBytes);
    ASSERT_NE (truncatedAiff, nullptr);
    EXPECT_FALSE (SampleDecoder::decode (*truncatedAiff, 48000.0).has_value());

    // (The framework's FLAC reader shifts negative numbers, which the sanitizers refuse.)
    juce::OggVorbisAudioFormat ogg;
    const auto oggBytes = encode (ogg);
    auto oggReader = open (ogg, oggBytes);
    ASSERT_NE (oggReader, nullptr);
    // Uncompressed, 20000 frames of two 16-bit channels take 80000 bytes. The Ogg Vorbis file is
    // smaller, so a size check meant for uncompressed data would wrongly refuse it.
    EXPECT_LT (oggBytes.getSize(), (size_t) 20000 * 4);
    const auto fromOgg = SampleDecoder::decode (*oggReader, 44100.0);
    ASSERT_TRUE (fromOgg.has_value());
    // 20000 * 44100 / 48000 = 18375.
    EXPECT_EQ (fromOgg->buffer.getNumSamples(), 18375);
    EXPECT_EQ (fromOgg->numChannels, 2);
}

// The WAV paths, through the processor, are in SampleChannelCountTest. The framework's AIFF
// reader takes the count as signed as well; its Ogg Vorbis reader takes up to 255.
TEST (SampleDecoder, RefusesAiffAndOggVorbisOutsideOneToSixtyFourChannels)
{
    // A 16-bit AIFF file whose header then states numChannels and no frames, so that it fits.
    const auto aiffWithChannels = [] (int numChannels)
    {
        juce::MemoryBlock bytes;
        {
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::AiffAudioFormat().createWriterFor (
                new juce::MemoryOutputStream (bytes, false), 48000.0, 1, 16, {}, 0));
            juce::AudioBuffer<float> frames (1, 100);
            frames.clear();
            writer->writeFromAudioSampleBuffer (frames, 0, frames.getNumSamples());
        }
        auto* begin = static_cast<char*> (bytes.getData());
        const char comm[] = "COMM";
        // Skips the four letters of the chunk name and its four-byte size, to land on the channel
        // count. The search ends at comm + 4 to leave out the terminating zero of the string.
        auto* header =
            reinterpret_cast<juce::uint8*> (std::search (begin, begin + bytes.getSize(), comm, comm + 4)) + 8;
        // AIFF is big-endian, so the high byte goes first: 2881 is 0x0B41 and is stored as 0x0B,
        // 0x41.
        header[0] = (juce::uint8) (numChannels >> 8);
        header[1] = (juce::uint8) numChannels;
        // Clears the 32-bit frame count that follows. Zero frames need no data for any channel
        // count, so the size check cannot be what refuses the file.
        std::fill_n (header + 2, 4, (juce::uint8) 0);
        return bytes;
    };
    const auto oggWithChannels = [] (int numChannels)
    {
        juce::MemoryBlock bytes;
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::OggVorbisAudioFormat().createWriterFor (
            new juce::MemoryOutputStream (bytes, false), 48000.0, (unsigned int) numChannels, 16, {}, 0));
        EXPECT_NE (writer, nullptr) << numChannels;
        juce::AudioBuffer<float> frames (numChannels, 100);
        frames.clear();
        writer->writeFromAudioSampleBuffer (frames, 0, frames.getNumSamples());
        // Finishes the stream while bytes is still the local block. Left to the end of the scope,
        // this would happen after the return value had been formed.
        writer.reset();
        return bytes;
    };
    // True only if the file opens, passes isAcceptable and decodes. Refusal at any of these stages
    // counts, and decode is not reached for a reader that isAcceptable turns down.
    const auto accepts = [] (juce::AudioFormat&& format, const juce::MemoryBlock& bytes)
    {
        const std::unique_ptr<juce::AudioFormatReader> reader (
            format.createReaderFor (new juce::MemoryInputStream (bytes, true), true));
        return reader != nullptr && SampleDecoder::isAcceptable (*reader) &&
               SampleDecoder::decode (*reader, 48000.0).has_value();
    };

    for (const int numChannels : {1, 64})
    {
        EXPECT_TRUE (accepts (juce::AiffAudioFormat(), aiffWithChannels (numChannels))) << numChannels;
        EXPECT_TRUE (accepts (juce::OggVorbisAudioFormat(), oggWithChannels (numChannels))) << numChannels;
    }

    // As signed 16-bit numbers the last three are -32768, -2 and -1, so a check of the upper bound
    // on a signed count would let them through.
    for (const int numChannels : {0, 65, 2881, 32768, 65534, 65535})
        EXPECT_FALSE (accepts (juce::AiffAudioFormat(), aiffWithChannels (numChannels))) << numChannels;

    EXPECT_FALSE (accepts (juce::OggVorbisAudioFormat(), oggWithChannels (65)));
    EXPECT_FALSE (accepts (juce::OggVorbisAudioFormat(), oggWithChannels (255)));
}

TEST (MemorySampleReader, KeepsTheSourceAsItWasAndDecodesLikeIt)
{
    TestWavFile wav;
    wav.numChannels = 2;
    wav.sampleRate = 44100;
    wav.numFrames = 4410;
    wav.encoding = TestWavFile::Encoding::pcm24;

    const auto source = wav.openReader();
    const auto kept = MemorySampleReader::copyOf (*source);
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->sampleRate, 44100.0);
    EXPECT_EQ (kept->numChannels, 2u);
    EXPECT_EQ (kept->bitsPerSample, 24u);
    EXPECT_EQ (kept->lengthInSamples, 4410);

    // The same copy is decoded four times, so reading it must not use it up. The targets cover no
    // conversion, an equal rate, and resampling up and down.
    for (const double target : {0.0, 44100.0, 48000.0, 32000.0})
    {
        const auto fromKept = SampleDecoder::decode (*kept, target);
        const auto fromFile = decode (wav, target);
        ASSERT_TRUE (fromKept.has_value() && fromFile.has_value());
        ASSERT_EQ (fromKept->buffer.getNumSamples(), fromFile->buffer.getNumSamples());
        EXPECT_EQ (fromKept->bufferRate, fromFile->bufferRate);
        EXPECT_EQ (fromKept->bitsPerSample, 24);

        // Every 37th frame is compared, which spreads the checks over the whole length without an
        // assertion for each frame.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < fromKept->buffer.getNumSamples(); i += 37)
                ASSERT_NEAR (fromKept->buffer.getSample (c, i), fromFile->buffer.getSample (c, i), 1e-6f);
    }

    TestWavFile lying;
    lying.statedFrames = 1'000'000'000;
    // A source whose stated length is not backed by data yields null instead of a partial copy.
    // The temporary reader lives until the end of the statement, long enough for copyOf to use it.
    EXPECT_EQ (MemorySampleReader::copyOf (*lying.openReader()), nullptr);
}
