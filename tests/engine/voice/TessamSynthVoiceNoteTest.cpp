#include "GrainOnlyVoice.h"

#include <gtest/gtest.h>

namespace
{
using GrainOnlyVoice::expectedOutput;
using GrainOnlyVoice::ramp;

constexpr float tolerance = 1.0e-5f;
} // namespace

TEST (TessamSynthVoiceNote, NoteOnFreeVoiceStartsOnTheSameSample)
{
    GrainOnlyFixture fixture;
    fixture.play (60);
    const auto out = fixture.render (200);

    // The first sample already carries the envelope's first tick and the first grain chunk.
    for (int n = 0; n < 200; ++n)
        ASSERT_NEAR (out.getSample (0, n), expectedOutput (ramp (0, n)), tolerance) << "sample " << n;
}

// Each fixture prepares its voice once, from the framework's initial rate of 0: at 44100 Hz this
// also checks that a first preparation at that rate sets up the fade.
TEST (TessamSynthVoiceNote, StolenVoiceFadesOverFiveMillisecondsThenStartsAtFullGain)
{
    struct Case
    {
        double sampleRate;
        int fadeSamples;
    };

    for (const auto& c : {Case{44100.0, 220}, Case{48000.0, 240}, Case{96000.0, 480}})
    {
        SCOPED_TRACE (c.sampleRate);
        GrainOnlyFixture fixture (c.sampleRate);
        fixture.play (60);
        fixture.render (100);

        fixture.voice.start (VoiceFixture::makeNote (60, 8192));
        const auto out = fixture.render (c.fadeSamples + 100);

        for (int n = 0; n < c.fadeSamples; ++n)
        {
            const float fade = 1.0f - (float) (n + 1) / (float) c.fadeSamples;
            ASSERT_NEAR (out.getSample (0, n), fade * expectedOutput (ramp (0, 100 + n)), tolerance) << n;
        }

        // No fade-in: the new note starts at gain 1, with fresh grains from the source's start.
        for (int n = 0; n < 100; ++n)
            ASSERT_NEAR (out.getSample (0, c.fadeSamples + n), expectedOutput (ramp (0, n)), tolerance) << n;

        EXPECT_FLOAT_EQ (fixture.voice.velocitySource.getValue(), 8192.0f / 16383.0f);
    }
}

TEST (TessamSynthVoiceNote, SecondStealWithinTheFadeReplacesTheFirstAndStartsOnce)
{
    GrainOnlyFixture fixture;
    fixture.play (60);
    fixture.render (100);

    fixture.voice.start (VoiceFixture::makeNote (72));
    fixture.render (100);
    fixture.voice.start (VoiceFixture::makeNote (84, 4096));
    fixture.render (200);

    EXPECT_NEAR (fixture.voice.noteSource.getValue(), 0.2f, 1.0e-6f);
    EXPECT_FLOAT_EQ (fixture.voice.velocitySource.getValue(), 4096.0f / 16383.0f);

    // One draw at construction, one per note start: a second start would have drawn a fourth.
    TessamRandomGenerator reference;
    reference.nextUnipolar();
    reference.nextUnipolar();
    EXPECT_FLOAT_EQ (fixture.voice.randomSource.getValue(), reference.nextUnipolar());
}

TEST (TessamSynthVoiceNote, ReleaseDuringTheFadeDropsTheWaitingNoteAndStaysSilent)
{
    GrainOnlyFixture fixture;
    fixture.play (60);
    fixture.render (100);

    fixture.voice.start (VoiceFixture::makeNote (72));
    fixture.render (50);
    fixture.voice.noteStopped (true);
    const auto out = fixture.render (1000);

    EXPECT_TRUE (fixture.voice.isActive()); // still releasing its old note
    EXPECT_NEAR (fixture.voice.noteSource.getValue(), 0.0f, 1.0e-6f);
    for (int n = 170; n < 1000; ++n)
        ASSERT_EQ (out.getSample (0, n), 0.0f) << n;
}

// The old note ends while its voice fades for the new one: the waiting note must still start,
// and the voice must keep taking notes afterwards.
TEST (TessamSynthVoiceNote, StolenVoiceWhoseOldNoteEndsDuringTheFadeStillStartsTheNewNote)
{
    VoiceFixture fixture (44100.0, GrainOnlyVoice::parameters());
    fixture.setParameter (51, 0.0f); // FEG 1 One Shot
    fixture.loadSample (1, 44100, ramp);
    auto& feg1 = fixture.voice.getEnvelope (0);
    feg1.clearBreakpoints();
    feg1.addBreakpoint (1.0f, 0.0f, 0.0f);
    feg1.addBreakpoint (1.0f, 0.1f, 0.0f); // 14 ticks: idle at sample 416

    fixture.play (60);
    fixture.render (300);
    fixture.voice.start (VoiceFixture::makeNote (72));

    fixture.render (100);
    fixture.render (100); // the old envelope ends at 416, the fade at 520
    ASSERT_TRUE (fixture.voice.isActive());
    ASSERT_TRUE (fixture.voice.getCurrentlyPlayingNote().isValid());

    const auto out = fixture.render (100);
    EXPECT_NEAR (fixture.voice.noteSource.getValue(), 0.1f, 1.0e-6f);
    EXPECT_GT (std::abs (out.getSample (0, 30)), 0.1f);

    fixture.render (1000);
    EXPECT_FALSE (fixture.voice.isActive());
    fixture.play (64);
    EXPECT_TRUE (fixture.voice.isActive());
    EXPECT_GT (std::abs (fixture.render (10).getSample (0, 5)), 0.1f);
}

// The synthesizer renders only active voices: such a note is never heard, and its voice is free
// for the next note at once.
TEST (TessamSynthVoiceNote, VoiceWithoutOutputLevelRouteIsSilentAndFree)
{
    GrainOnlyFixture fixture;
    auto& router = fixture.voice.getRouter();
    router.removeConnection (TessamModulation::feg1, TessamModulation::outputLevel);

    fixture.play (60);
    EXPECT_FALSE (fixture.voice.isActive());
    juce::AudioBuffer<float> out (2, 256);
    out.clear();
    fixture.voice.renderNextBlock (out, 0, 256);
    EXPECT_EQ (out.getMagnitude (0, 256), 0.0f);
    EXPECT_FALSE (fixture.voice.isActive());
    EXPECT_FALSE (fixture.voice.getCurrentlyPlayingNote().isValid());

    router.setConnection (TessamModulation::feg1, TessamModulation::outputLevel, 1.0f);
    fixture.play (60);
    EXPECT_NEAR (fixture.render (1).getSample (0, 0), expectedOutput (ramp (0, 0)), tolerance);
}

TEST (TessamSynthVoiceNote, AnotherEnvelopeRoutedToOutputLevelKeepsTheVoiceActive)
{
    GrainOnlyFixture fixture;
    auto& router = fixture.voice.getRouter();
    router.removeConnection (TessamModulation::feg1, TessamModulation::outputLevel);
    router.setConnection (TessamModulation::feg3, TessamModulation::outputLevel, 0.5f);
    fixture.holdEnvelope (2, 1.0f);

    fixture.play (60);
    const auto out = fixture.render (100);

    EXPECT_TRUE (fixture.voice.isActive());
    EXPECT_NEAR (out.getSample (0, 10), 0.5f * expectedOutput (ramp (0, 10)), tolerance);
}

TEST (TessamSynthVoiceNote, HardStopFreesTheVoiceAtOnce)
{
    GrainOnlyFixture fixture;
    fixture.play (60);
    fixture.render (100);
    ASSERT_GT (fixture.voice.getOutputLevelModulation(), 0.0f);

    fixture.voice.noteStopped (false);

    EXPECT_FALSE (fixture.voice.isActive());
    EXPECT_FALSE (fixture.voice.getCurrentlyPlayingNote().isValid());
    EXPECT_EQ (fixture.voice.outputLevelMod.value, 0.0f);
    EXPECT_EQ (fixture.voice.getOutputLevelModulation(), 0.0f) << "the meters fall without another render";
}

TEST (TessamSynthVoiceNote, ReleaseLetsTheEnvelopeFinishThenFreesTheVoice)
{
    VoiceFixture fixture (44100.0, GrainOnlyVoice::parameters());
    fixture.loadSample (1, 44100, ramp);
    fixture.play (60);
    fixture.render (4096);
    ASSERT_TRUE (fixture.voice.isActive());

    fixture.voice.noteStopped (true);
    EXPECT_TRUE (fixture.voice.isActive());

    // At most two release segments of 113 ticks each remain.
    fixture.renderInBlocks (240 * 32, 512);
    EXPECT_FALSE (fixture.voice.isActive());
    EXPECT_FALSE (fixture.voice.getCurrentlyPlayingNote().isValid());
}

TEST (TessamSynthVoiceNote, SameSampleRateKeepsTheNoteAndANewRateStopsIt)
{
    GrainOnlyFixture fixture;
    fixture.play (60);
    fixture.render (100);

    fixture.voice.setCurrentSampleRate (44100.0);
    EXPECT_TRUE (fixture.voice.isActive());
    EXPECT_NEAR (fixture.render (10).getSample (0, 0), expectedOutput (ramp (0, 100)), tolerance);

    fixture.voice.setCurrentSampleRate (48000.0);
    EXPECT_FALSE (fixture.voice.isActive());
    EXPECT_FALSE (fixture.voice.getCurrentlyPlayingNote().isValid());
}
