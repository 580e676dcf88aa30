/*
 * Plays single notes through a voice and compares the rendered samples with values worked out in
 * the test. Most tests build a fixture, set parameters or routes, start a note and then render, in
 * that order, since the expected ramp positions count from the first sample after the start. Where
 * no closed formula is at hand, two or more renders of the same note are compared with each other,
 * each from its own fixture so that no state carries over.
 */
#include "GrainOnlyVoice.h"

#include "engine/voice/TessamModulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using GrainOnlyVoice::expectedOutput;
using GrainOnlyVoice::ramp;
using Mod = TessamModulation;

constexpr float tolerance = 1.0e-5f;

// Oscillator alone in the direct path, a sine at the note's frequency, FEG 1 held at 1.
class OscillatorOnlyFixture : public VoiceFixture
{
public:
    // The extra parameters are set after the three given to the base class, so an entry with the
    // same index has the last word.
    explicit OscillatorOnlyFixture (const Parameters& extra = {})
        : VoiceFixture (44100.0, {{17, 0.0f}, {3, 0.0f}, {59, 1.0f}})
    {
        for (const auto& [index, value] : extra)
            setParameter (index, value);
        holdEnvelope (0, 1.0f);
    }
};
} // namespace

TEST (TessamSynthVoiceRender, WidthMixesTheChannels)
{
    struct Case
    {
        // The expected width is the parameter plus the route's gain, limited to -1..1. For example
        // 1.0 - 2.0 gives -1.0, while 0.5 + 3.0 is 3.5 and ends at 1.0.
        float widthParameter, velocityToWidth, expectedWidth;
    };

    for (const auto& c :
         {Case{1.0f, 0.0f, 1.0f}, Case{0.5f, 0.0f, 0.5f}, Case{0.0f, 0.0f, 0.0f}, Case{-1.0f, 0.0f, -1.0f},
          Case{1.0f, -2.0f, -1.0f}, Case{0.0f, 0.5f, 0.5f}, Case{0.5f, 3.0f, 1.0f}})
    {
        SCOPED_TRACE (testing::Message() << c.widthParameter << " + " << c.velocityToWidth);
        VoiceFixture fixture (44100.0, GrainOnlyVoice::parameters());
        fixture.holdEnvelope (0, 1.0f);
        // The left channel is a ramp and the right a constant, so swapped or wrongly mixed
        // channels give different numbers from the expected ones.
        fixture.loadSample (2, 44100, [] (int channel, int i) { return channel == 0 ? ramp (0, i) : 0.25f; });
        fixture.setParameter (59, c.widthParameter);
        // Cases without a velocity share set no route, so they test the parameter alone.
        if (c.velocityToWidth != 0.0f)
            fixture.voice.getRouter().setConnection (Mod::velocity, Mod::stereoWidth, c.velocityToWidth);

        fixture.play (60);
        const auto out = fixture.render (300);

        const float w = c.expectedWidth;
        for (int n = 0; n < 300; ++n)
        {
            const float left = expectedOutput (ramp (0, n));
            const float right = expectedOutput (0.25f);
            // A width of 1 keeps the channels apart, 0 gives both outputs the mean, and -1 swaps
            // them. At 0.5 the left output is 0.75 of left plus 0.25 of right.
            ASSERT_NEAR (out.getSample (0, n), ((1.0f + w) * left + (1.0f - w) * right) * 0.5f, tolerance) << n;
            ASSERT_NEAR (out.getSample (1, n), ((1.0f + w) * right + (1.0f - w) * left) * 0.5f, tolerance) << n;
        }
    }
}

TEST (TessamSynthVoiceRender, SampleChannelsFeedTheTwoGranulators)
{
    struct Case
    {
        int channels;
        float rightLevel; // of the right output relative to channel 0's constant 1
    };

    // Only the case with two channels expects the second one on the right. With three channels the
    // right output is expected at channel 0's level, as with mono.
    for (const auto& c : {Case{1, 1.0f}, Case{2, 0.5f}, Case{3, 1.0f}})
    {
        SCOPED_TRACE (c.channels);
        VoiceFixture fixture (44100.0, GrainOnlyVoice::parameters());
        fixture.holdEnvelope (0, 1.0f);
        // Channel 0 holds 1, channel 1 holds 0.5 and channel 2 holds 0.25, so the level heard
        // tells which channel was read.
        fixture.loadSample (c.channels, 44100, [] (int channel, int) { return 1.0f / (float) (1 << channel); });

        fixture.play (60);
        const auto out = fixture.render (100);
        for (int n = 0; n < 100; ++n)
        {
            ASSERT_NEAR (out.getSample (0, n), expectedOutput (1.0f), tolerance);
            ASSERT_NEAR (out.getSample (1, n), expectedOutput (c.rightLevel), tolerance);
        }
    }

    GrainOnlyFixture fixture;
    // Without a sample the note must still start and render, and the result is exact silence, not
    // merely a low level.
    fixture.voice.setSampleBuffer (nullptr);
    fixture.play (60);
    EXPECT_EQ (fixture.render (100).getMagnitude (0, 100), 0.0f);
}

TEST (TessamSynthVoiceRender, SerialAndParallelFilterRouting)
{
    const auto render = [] (const VoiceFixture::Parameters& parameters)
    {
        OscillatorOnlyFixture fixture (parameters);
        fixture.play (81);
        return fixture.render (2000);
    };

    const auto direct = render ({});
    const auto doubled = render ({{50, 1.0f}});
    const auto serialLowPass = render ({{48, 1.0f}, {46, 500.0f}});
    const auto parallelLowPass = render ({{48, 1.0f}, {46, 500.0f}, {50, 1.0f}});

    // A silent direct signal would satisfy the sums below with nothing but zeros, so a minimum
    // level is required first.
    ASSERT_GT (direct.getMagnitude (0, 2000), 0.1f);
    // Only samples 1000 to 1999 are compared, which keeps the onset of the note out of the
    // measurement.
    EXPECT_LT (serialLowPass.getMagnitude (0, 1000, 1000), 0.5f * direct.getMagnitude (0, 1000, 1000));
    for (int n = 0; n < 2000; ++n)
    {
        // Two filters of type Off in parallel double the signal.
        ASSERT_NEAR (doubled.getSample (0, n), 2.0f * direct.getSample (0, n), tolerance) << n;
        // In parallel the filter that is off passes the direct signal beside the low pass.
        ASSERT_NEAR (parallelLowPass.getSample (0, n), serialLowPass.getSample (0, n) + direct.getSample (0, n),
                     tolerance)
            << n;
    }
}

TEST (TessamSynthVoiceRender, LevelParametersScaleTheDirectSignal)
{
    struct Case
    {
        int parameter;
        float level, gain;
    };

    // Between 0 and 1 these gains follow 70 dB times (level - 1): 0.5 gives -35 dB, or 10^-1.75,
    // and 0.75 gives -17.5 dB. Level 0 is expected as a true zero, not as the -70 dB that the
    // formula would give.
    for (const auto& c : {Case{5, 0.5f, std::pow (10.0f, -1.75f)}, Case{5, 0.0f, 0.0f},
                          Case{41, 0.5f, std::pow (10.0f, -1.75f)}, Case{41, 0.75f, std::pow (10.0f, -0.875f)}})
    {
        SCOPED_TRACE (testing::Message() << c.parameter << " at " << c.level);
        // The other level is zero in both voices, so it adds nothing to the ratio being measured.
        const int other = c.parameter == 5 ? 41 : 5;
        OscillatorOnlyFixture full ({{c.parameter, 1.0f}, {other, 0.0f}});
        OscillatorOnlyFixture scaled ({{c.parameter, c.level}, {other, 0.0f}});
        full.play (69);
        scaled.play (69);

        const auto reference = full.render (1000);
        const auto out = scaled.render (1000);
        // With a silent reference every gain would fit.
        ASSERT_GT (reference.getMagnitude (0, 1000), 0.1f);
        for (int n = 0; n < 1000; ++n)
            ASSERT_NEAR (out.getSample (0, n), c.gain * reference.getSample (0, n), 1.0e-6f) << n;
    }
}

TEST (TessamSynthVoiceRender, LevelChangeWhileSoundingRampsOverTwoMilliseconds)
{
    OscillatorOnlyFixture fixture;
    fixture.play (69);
    // These 64 samples put the voice in mid-note, so the change below meets a sounding signal and
    // not the start of a note.
    fixture.render (64);

    fixture.setParameter (5, 0.0f);
    const auto out = fixture.render (164);

    // Picked up at the next control tick (the block's first sample), then 88 steps down to silence.
    EXPECT_GT (out.getMagnitude (0, 0, 80), 0.01f);
    // Two milliseconds at 44100 Hz are 88.2 samples, hence 88 steps. The first step falls on
    // sample 0, so sample 87 is the last of them and already exactly zero.
    for (int n = 87; n < 164; ++n)
        ASSERT_EQ (out.getSample (0, n), 0.0f) << n;
}

TEST (TessamSynthVoiceRender, LowestOscillatorAtTheHighestRateStaysInsideTheCycleBuffers)
{
    VoiceFixture fixture (192000.0, {{0, -24.0f}, {15, 1.0f}, {16, 1.0f}});
    fixture.loadSample (1, 1000, [] (int, int i) { return std::sin ((float) i * 0.05f); });
    fixture.voice.start (VoiceFixture::makeNote (0, 16383, 0));
    const auto out = fixture.render (4096);

    // Note 0 lies at about 8.18 Hz in standard tuning, yet the oscillator must report 10 Hz. At
    // 192000 Hz one such cycle is 19200 samples long.
    EXPECT_FLOAT_EQ (fixture.voice.oscillator.getFrequency(), 10.0f);
    for (int n = 0; n < 4096; ++n)
        ASSERT_TRUE (std::isfinite (out.getSample (0, n)));
}

TEST (TessamSynthVoiceRender, RendersIntoTheGivenRangeOfTheBuffer)
{
    GrainOnlyFixture fixture;
    fixture.play (60);

    juce::AudioBuffer<float> buffer (2, 300);
    buffer.clear();
    // The second and third arguments are the start and the length, so samples 100 to 199 are
    // written and the cleared ones on both sides must stay zero.
    fixture.voice.renderNextBlock (buffer, 100, 100);

    EXPECT_EQ (buffer.getMagnitude (0, 100), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (200, 100), 0.0f);
    // The offset moves the place in the buffer, not the position in the sample: the note still
    // begins at ramp position 0.
    EXPECT_NEAR (buffer.getSample (0, 100), expectedOutput (ramp (0, 0)), tolerance);

    juce::AudioBuffer<float> mono (1, 100);
    mono.clear();
    // The same note plays on into a buffer with one channel. It has used 100 samples so far, so
    // the ramp continues at position 100.
    fixture.voice.renderNextBlock (mono, 0, 100);
    EXPECT_NEAR (mono.getSample (0, 0), expectedOutput (ramp (0, 100)), tolerance);
}
