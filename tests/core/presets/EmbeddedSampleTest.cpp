/*
 * Round-trips a stereo buffer through its text form and a WAV reader, comparing each float
 * exactly, then passes in empty, rateless and undecodable input, which has to give an empty
 * result.
 */
#include <gtest/gtest.h>
#include "core/presets/EmbeddedSample.h"

TEST (EmbeddedSample, KeepsEverySampleAndTheRate)
{
    juce::AudioBuffer<float> sample (2, 1000);

    for (int i = 0; i < sample.getNumSamples(); ++i)
    {
        // The factor pushes some peaks just past full scale: at i = 157 the sine is about 0.99999
        // and the sample about 1.00009. A conversion that clips at 1.0 would fail the exact
        // comparison below.
        sample.setSample (0, i, std::sin ((float) i * 0.05f) * 1.0001f);
        sample.setSample (1, i, (float) i / 1000.0f - 0.5f);
    }

    const auto text = EmbeddedSample::encode (sample, 48000.0);
    ASSERT_TRUE (text.isNotEmpty());

    auto wavFile = EmbeddedSample::decode (text);
    ASSERT_TRUE (wavFile.has_value());

    const auto reader = EmbeddedSample::openReader (std::move (*wavFile));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    EXPECT_EQ (reader->numChannels, 2u);
    ASSERT_EQ (reader->lengthInSamples, 1000);

    juce::AudioBuffer<float> read (2, 1000);
    ASSERT_TRUE (reader->read (&read, 0, 1000, 0, true, true));

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ (read.getSample (channel, i), sample.getSample (channel, i)) << channel << " " << i;
}

TEST (EmbeddedSample, WritesNothingForNoSampleAndReadsNothingFromGarbage)
{
    EXPECT_TRUE (EmbeddedSample::encode (juce::AudioBuffer<float>(), 44100.0).isEmpty());
    EXPECT_TRUE (EmbeddedSample::encode (juce::AudioBuffer<float> (1, 10), 0.0).isEmpty());

    EXPECT_EQ (EmbeddedSample::openReader (juce::MemoryBlock ("not a wav file", 14)), nullptr);
    EXPECT_EQ (EmbeddedSample::openReader (juce::MemoryBlock()), nullptr);
    // The number before the dot states the byte count, so a negative one must be refused.
    EXPECT_FALSE (EmbeddedSample::decode ("-1.AAAA").has_value());
}
