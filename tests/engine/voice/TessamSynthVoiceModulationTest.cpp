/*
 * Plays notes on a single voice and reads its modulation sources, envelopes, LFOs and receivers
 * after a chosen number of samples. Note data, global settings and the song position feed the
 * sources, the voice's router carries them to the destinations, and both are updated on a control
 * tick at the first sample and then every 32 samples. That is why many tests render one sample
 * before reading a value, and why longer waits are given in ticks. Routes and parameters are
 * mostly set before the note starts, so that its first tick already sees them.
 */
#include "support/VoiceFixture.h"

#include "engine/voice/TessamModulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
using Mod = TessamModulation;

// Converts control ticks to samples. At 44100 Hz the control rate is 44100 / 32 = 1378.125 Hz, the
// figure used in the expected values below. Rendering ticks (n) from a note's start runs exactly n
// ticks, the last of them 32 samples before the end.
constexpr int ticks (int n)
{
    return n * 32;
}
} // namespace

// NOTE is 0 at note 60 and grows by 0.1 per octave: note 69 gives 9 / 12 x 0.1 = 0.075 and note 57
// gives -0.025. Velocity is divided by 16383, so both ends of its range map exactly to 0 and 1.
TEST (TessamSynthVoiceModulation, NoteAndVelocitySourcesAndKeyTracking)
{
    struct Case
    {
        int note, velocity;
        float noteValue, oscillatorHz;
    };

    for (const auto& c : {Case{69, 16383, 0.075f, 440.0f}, Case{81, 8192, 0.175f, 880.0f}, Case{57, 0, -0.025f, 220.0f},
                          Case{60, 1, 0.0f, 261.6256f}})
    {
        SCOPED_TRACE (c.note);
        VoiceFixture fixture;
        fixture.play (c.note, c.velocity);
        fixture.render (1);

        EXPECT_NEAR (fixture.voice.noteSource.getValue(), c.noteValue, 1.0e-6f);
        EXPECT_FLOAT_EQ (fixture.voice.velocitySource.getValue(), (float) c.velocity / 16383.0f);
        // The frequency tolerance is relative, because float rounding grows with the frequency.
        EXPECT_NEAR (fixture.voice.oscillator.getFrequency(), c.oscillatorHz, c.oscillatorHz * 1.0e-5f);
    }
}

TEST (TessamSynthVoiceModulation, NotesTakeTheirFrequencyFromTheSharedTuningScale)
{
    VoiceFixture fixture;
    fixture.tuning.setEqualTemperament (69, 432.0);

    for (const auto& [note, hz] : {std::pair{69, 432.0f}, {81, 864.0f}, {57, 216.0f}})
    {
        fixture.play (note);
        fixture.render (1);
        // The source follows the frequency in the table, not the key number. It is the distance
        // from 440 Hz in tenths of an octave, plus 0.075 for note 69 lying nine semitones above
        // note 60. At 432 Hz this gives about 0.0724.
        EXPECT_NEAR (fixture.voice.noteSource.getValue(), 0.1f * std::log2 (hz / 440.0f) + 0.075f, 1.0e-6f);
        EXPECT_NEAR (fixture.voice.oscillator.getFrequency(), hz, hz * 1.0e-5f);
        // A hard stop frees the voice at once, so the next note in the loop starts directly
        // instead of waiting for a steal's fade.
        fixture.voice.noteStopped (false);
    }

    // A table beyond the audio range plays no higher than the voice's Nyquist frequency.
    fixture.tuning.setEqualTemperament (69, 1.0e6);
    fixture.play (69);
    fixture.render (1);
    // The limit is half of 44100 Hz. On the source's scale 22050 Hz is about 0.640, and the last
    // term allows for float rounding.
    EXPECT_LE (fixture.voice.noteSource.getValue(), 0.1f * std::log2 (22050.0f / 440.0f) + 0.075f + 1.0e-6f);
}

// The first parameter counts semitones and the second cents: 12 - 1 = 11 semitones above note 69,
// about 830.6 Hz.
TEST (TessamSynthVoiceModulation, OscillatorTuneParametersAddToTheKey)
{
    VoiceFixture fixture (44100.0, {{0, 12.0f}, {1, -100.0f}});
    fixture.play (69);
    fixture.render (1);
    EXPECT_NEAR (fixture.voice.oscillator.getFrequency(), 440.0f * std::pow (2.0f, 11.0f / 12.0f), 0.01f);
}

// The halves are scaled separately, since 8192 values lie below the centre and 8191 above it. 4096
// gives -4096 / 8192 = -0.5 and 12288 gives 4096 / 8191, so 0, 8192 and 16383 reach -1, 0 and 1
// exactly.
TEST (TessamSynthVoiceModulation, PitchBendAndTimbreMapFourteenBitsToPlusMinusOne)
{
    struct Case
    {
        int value;
        float mapped;
    };

    for (const auto& c : {Case{0, -1.0f}, Case{4096, -0.5f}, Case{8191, -1.0f / 8192.0f}, Case{8192, 0.0f},
                          Case{12288, 4096.0f / 8191.0f}, Case{16383, 1.0f}})
    {
        SCOPED_TRACE (c.value);
        VoiceFixture fixture;
        // The third and fifth arguments carry the bend and the timbre, so one value tests both
        // mappings; the pressure between them stays 0.
        fixture.voice.start (VoiceFixture::makeNote (69, 16383, c.value, 0, c.value));
        fixture.render (ticks (14)); // the 10 ms ramps take 13 ticks at 44100 Hz

        EXPECT_NEAR (fixture.voice.bendSource.getValue(), c.mapped, 1.0e-6f);
        EXPECT_NEAR (fixture.voice.timbreSource.getValue(), c.mapped, 1.0e-6f);

        // BEND reaches the oscillator with the default 24 semitones.
        const float expectedHz = juce::jlimit (10.0f, 15000.0f, 440.0f * std::pow (2.0f, 2.0f * c.mapped));
        // Full bend gives 1760 Hz upwards and 110 Hz downwards, so the limits on the expected
        // frequency do not come into play for these cases.
        EXPECT_NEAR (fixture.voice.oscillator.getFrequency(), expectedHz, expectedHz * 1.0e-5f);
    }
}

TEST (TessamSynthVoiceModulation, BendChangeDuringTheNoteRampsOverTenMilliseconds)
{
    VoiceFixture fixture;
    fixture.play (69);
    fixture.render (ticks (2));

    // Changing the note is not enough on its own: the callback after it makes the voice take up
    // the new value.
    fixture.voice.note().pitchbend = juce::MPEValue::from14BitInt (16383);
    fixture.voice.notePitchbendChanged();
    fixture.render (ticks (1));
    // 10 ms is 13.78 ticks, cut to 13 whole steps. The first tick after the change therefore
    // covers 1 / 13 of the way, where an unsmoothed bend would already read 1.
    EXPECT_NEAR (fixture.voice.bendSource.getValue(), 1.0f / 13.0f, 1.0e-6f);
    fixture.render (ticks (12));
    EXPECT_NEAR (fixture.voice.bendSource.getValue(), 1.0f, 1.0e-6f);
}

// A voice that played a bent note starts the next one at that note's own bend and timbre, however
// the voice comes to it: fresh, after a release, after a hard stop or stolen while it sounds.
TEST (TessamSynthVoiceModulation, ANewNoteStartsAtItsOwnBendAndTimbre)
{
    const auto bent = VoiceFixture::makeNote (69, 16383, 16383, 0, 0);
    const auto straight = VoiceFixture::makeNote (60, 16383, 8192, 0, 8192);

    // Each entry brings the voice to the point where the straight note can begin. The stolen case
    // starts that note itself, because the steal has to happen while the bent note sounds.
    const std::pair<const char*, std::function<void (VoiceFixture&)>> ways[] = {
        {"fresh voice", [] (VoiceFixture&) {}},
        {"after the release",
         [&] (VoiceFixture& f)
         {
             f.voice.start (bent);
             f.render (ticks (14));
             f.voice.noteStopped (true);
             // Two seconds let the release run out. The assertion below leaves just this lambda
             // when it fails, so the rest of the test still runs.
             f.render (44100 * 2);
             ASSERT_FALSE (f.voice.isActive());
         }},
        {"after a hard stop",
         [&] (VoiceFixture& f)
         {
             f.voice.start (bent);
             f.render (ticks (14));
             f.voice.noteStopped (false);
         }},
        {"stolen",
         [&] (VoiceFixture& f)
         {
             f.voice.start (bent);
             f.render (ticks (14));
             f.voice.start (straight);
             f.render (220); // the steal's fade
         }},
    };

    for (const auto& [way, before] : ways)
    {
        SCOPED_TRACE (way);
        VoiceFixture fixture;
        before (fixture);

        // After a steal the straight note is already under way and must not be started twice. A
        // full 32 samples contain a control tick wherever the tick counter stands.
        if (fixture.voice.isActive())
        {
            fixture.render (ticks (1));
        }
        else
        {
            fixture.voice.start (straight);
            fixture.render (1);
        }

        // Exact equality is intended: a ramp from the old bend would still read 12 / 13 after its
        // first tick.
        EXPECT_EQ (fixture.voice.bendSource.getValue(), 0.0f);
        EXPECT_EQ (fixture.voice.timbreSource.getValue(), 0.0f);
        EXPECT_NEAR (fixture.voice.oscillator.getFrequency(), 261.6256f, 0.01f);
    }

    // The reverse case: a fresh voice must show full bend and lowest timbre on its first sample,
    // so starting a note by resetting both sources to 0 would not pass.
    VoiceFixture fresh;
    fresh.voice.start (bent);
    fresh.render (1);
    EXPECT_EQ (fresh.voice.bendSource.getValue(), 1.0f);
    EXPECT_EQ (fresh.voice.timbreSource.getValue(), -1.0f);
}

TEST (TessamSynthVoiceModulation, PressureFollowsTheAftertouchSmoothingSettings)
{
    VoiceFixture fixture;
    fixture.voice.start (VoiceFixture::makeNote (69, 16383, 8192, 16383));

    // Default lag, 5 ms at the control rate: one step covers 1 - exp (-1 / 6.890625).
    fixture.render (ticks (1));
    // 5 ms is 6.89 ticks, so the first step covers about 0.135 of the way from 0 to full pressure.
    EXPECT_NEAR (fixture.voice.aftertouchSource.getValue(), 1.0f - std::exp (-1.0f / (0.005f * 1378.125f)), 1.0e-4f);

    TessamVoiceSettings settings;
    settings.atSmoothing = false;
    settings.atAttack = 0.1f;
    settings.atDecay = 0.2f;
    // The attack and decay times are filled in too, but applying the smoothing setting alone makes
    // the pressure jump to its target in one tick, as checked below.
    fixture.voice.applyGlobalSetting (settings, TessamVoiceSettings::atSmoothingIndex);

    fixture.voice.note().pressure = juce::MPEValue::from14BitInt (4096);
    fixture.voice.notePressureChanged();
    fixture.render (ticks (1));
    EXPECT_FLOAT_EQ (fixture.voice.aftertouchSource.getValue(), 4096.0f / 16383.0f);

    // Setting 4 brings the attack back although smoothing is off.
    fixture.voice.applyGlobalSetting (settings, TessamVoiceSettings::atAttackIndex);
    fixture.voice.note().pressure = juce::MPEValue::from14BitInt (16383);
    fixture.voice.notePressureChanged();
    fixture.render (ticks (1));
    // Rising pressure uses the attack time. 0.1 s is 137.8 ticks, so one tick covers about 0.0072
    // of the remaining distance and the source moves from 0.25 to about 0.255.
    const float step = 1.0f - std::exp (-1.0f / (0.1f * 1378.125f));
    EXPECT_NEAR (fixture.voice.aftertouchSource.getValue(), 4096.0f / 16383.0f + (1.0f - 4096.0f / 16383.0f) * step,
                 1.0e-4f);

    // A negative time from a settings file is taken as no smoothing, never as a runaway lag.
    settings.atDecay = -1.0f;
    fixture.voice.applyGlobalSetting (settings, TessamVoiceSettings::atDecayIndex);
    // The release sends the pressure to 0, and a falling value uses the decay time. Without
    // smoothing it has to arrive within a single tick.
    fixture.voice.noteStopped (true);
    fixture.render (ticks (1));
    EXPECT_EQ (fixture.voice.aftertouchSource.getValue(), 0.0f);
}

TEST (TessamSynthVoiceModulation, SampleAndHoldSamplesTheChosenSource)
{
    // At 2000 Hz every control tick starts a new period.
    struct Case
    {
        float source;
        std::function<float (TestVoice&)> input;
    };
    // Pairs each source number with the value it should sample. The numbers do not follow the
    // order of the voice's members, so a mix-up shows as a mismatch.
    const Case cases[] = {
        {3.0f, [] (TestVoice& v) { return v.envelopes[0].getLevel(); }},
        {1.0f, [] (TestVoice& v) { return v.lfo1.getOutput(); }},
        {4.0f, [] (TestVoice& v) { return v.envelopes[1].getLevel(); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.source);
        VoiceFixture fixture (44100.0, {{31, 2000.0f}, {33, c.source}, {23, 0.8f}, {21, 7.0f}});
        fixture.play (60);
        for (int i = 0; i < 20; ++i)
        {
            fixture.render (ticks (1));
            // The held value must equal the source's value from the same tick, so the envelopes
            // and LFO have to step before the sample and hold. In the other order it would lag one
            // tick behind whenever the source moves.
            ASSERT_FLOAT_EQ (fixture.voice.sampleHold.getValue(), c.input (fixture.voice)) << i;
        }
    }

    // Source 0 draws random values between 0 and 1, with 1 excluded, instead of reading a
    // modulator.
    VoiceFixture random (44100.0, {{31, 2000.0f}, {33, 0.0f}});
    random.play (60);
    random.render (ticks (3));
    const float held = random.voice.sampleHold.getValue();
    EXPECT_NE (held, random.voice.envelopes[0].getLevel());
    EXPECT_GE (held, 0.0f);
    EXPECT_LT (held, 1.0f);
}

TEST (TessamSynthVoiceModulation, ControlTickRunsOnTheFirstSampleAndEveryThirtySecond)
{
    struct Case
    {
        int samples, ticks;
    };

    // The lengths lie on both sides of the tick boundaries: 32 samples still run one tick and the
    // 33rd runs the second. With 65 samples there are three ticks, so the displayed phase is 2 /
    // 1378.125.
    for (const auto& c : {Case{1, 1}, Case{32, 1}, Case{33, 2}, Case{64, 2}, Case{65, 3}, Case{320, 10}})
    {
        SCOPED_TRACE (c.samples);
        VoiceFixture fixture (44100.0, {{35, 1.0f}}); // LFO 1 restarts with the note
        fixture.play (60);
        fixture.render (c.samples);

        // A free-running step reports the phase before its increment.
        EXPECT_NEAR (fixture.voice.getLfo1().getDisplayPhase(), (float) (c.ticks - 1) / 1378.125f, 1.0e-6f);
    }
}

TEST (TessamSynthVoiceModulation, SyncedLfoFollowsTheSongPosition)
{
    struct Case
    {
        bool retrigger;
        double rate, position, expectedPhase;
    };

    // Without retrigger the phase is the fraction of position x rate: 2.25 x 0.5 = 1.125 gives
    // 0.125. A position before the song's start has to wrap upwards, so -0.25 gives 0.75 and not a
    // negative phase. With retrigger the phase counts from the note and begins at 0.
    for (const auto& c : {Case{false, 1.0, 2.25, 0.25}, Case{false, 0.5, 2.25, 0.125}, Case{true, 1.0, 2.25, 0.0},
                          Case{false, 1.0, -0.25, 0.75}})
    {
        SCOPED_TRACE (c.position);
        VoiceFixture fixture (44100.0, {{34, 1.0f}, {35, c.retrigger ? 1.0f : 0.0f}});
        fixture.setParameter (21, (float) c.rate);
        fixture.setSongPosition (c.position, 0.0);
        fixture.play (60);
        fixture.render (1);
        EXPECT_NEAR (fixture.voice.getLfo1().getDisplayPhase(), c.expectedPhase, 1.0e-6);
    }

    // Advancing the position by one beat per 64 ticks moves the phase by 1/64 per tick.
    VoiceFixture fixture (44100.0, {{34, 1.0f}, {21, 1.0f}});
    fixture.setSongPosition (0.0, 1.0 / ticks (64));
    fixture.play (60);
    // The 17th tick falls 16 ticks after the first, hence 16 / 64 of a beat. Counting rendered
    // ticks instead of elapsed ones would give 17 / 64.
    fixture.render (ticks (17));
    EXPECT_NEAR (fixture.voice.getLfo1().getDisplayPhase(), 16.0 / 64.0, 1.0e-5);
}

// A beat every 32 control ticks; FEG 1 rises over one beat (time 0.25 is eight 32nd notes).
TEST (TessamSynthVoiceModulation, SyncedEnvelopeFollowsTheSuppliedSongPosition)
{
    VoiceFixture fixture (44100.0, {{55, 1.0f}});
    auto& feg1 = fixture.voice.getEnvelope (0);
    // The default points are replaced by a straight rise from 0 to 1, so the level directly shows
    // the position within the beat.
    feg1.clearBreakpoints();
    feg1.addBreakpoint (0.0f, 0.0f, 0.0f);
    feg1.addBreakpoint (1.0f, 0.25f, 0.0f);
    feg1.addBreakpoint (1.0f, 1.0f, 0.0f);

    const double beatsPerSample = 1.0 / ticks (32);
    fixture.setSongPosition (4.0, beatsPerSample);
    fixture.play (60);
    // The 17th tick comes 512 samples after the start. At 1024 samples per beat that is half a
    // beat, and so half of the rise.
    fixture.render (ticks (17));
    EXPECT_NEAR (feg1.getLevel(), 0.5f, 1.0e-5f);

    // A stopped transport hands the same position again: the envelope holds its place.
    fixture.setSongPosition (4.5, 0.0);
    fixture.render (ticks (8));
    EXPECT_NEAR (feg1.getLevel(), 0.5f, 1.0e-5f);

    // Jumping back to the note's start restarts the segment from there.
    fixture.setSongPosition (4.0, beatsPerSample);
    // 25 whole ticks have been rendered by now, so the very next sample runs a tick and one sample
    // is enough to see the jump.
    fixture.render (1);
    EXPECT_NEAR (feg1.getLevel(), 0.0f, 1.0e-5f);
}

// The matrix hands on only changed values; a source position set while a steady modulation
// moves it takes the modulation back at the next tick.
TEST (TessamSynthVoiceModulation, ASteadyPositionModulationHoldsAcrossAPositionChange)
{
    VoiceFixture fixture;
    // The sample is silent because its length is what counts: it turns a relative position into
    // one in samples.
    fixture.loadSample (1, 10000, [] (int, int) { return 0.0f; });
    fixture.voice.getRouter().setConnection (Mod::velocity, Mod::grainPosition, 0.5f);
    fixture.play (60, 8192);
    fixture.render (ticks (2));
    const float modulation = 0.5f * 8192.0f / 16383.0f;
    EXPECT_NEAR (fixture.voice.getGranulator().getSourcePositionSamples(), 10000.0f * modulation, 1.0f);

    // The route contributes about 0.25, or 2500 samples. Setting the parameter writes 0.4 x 10000
    // = 4000 without it, and the next tick must bring the sum to about 6500. A matrix that
    // compared just its own last value would see no change and leave 4000 standing.
    fixture.setParameter (7, 0.4f);
    EXPECT_NEAR (fixture.voice.getGranulator().getSourcePositionSamples(), 4000.0f, 1.0f) << "until the next tick";
    fixture.render (ticks (1));
    EXPECT_NEAR (fixture.voice.getGranulator().getSourcePositionSamples(), 10000.0f * (0.4f + modulation), 1.0f);
}

TEST (TessamSynthVoiceModulation, EnvelopeEditsReachTheSelectedEnvelopeOnly)
{
    VoiceFixture fixture;
    auto& voice = fixture.voice;
    const auto counts = [&voice]
    {
        std::vector<int> n;
        for (int i = 0; i < 4; ++i)
            n.push_back (voice.getEnvelope (i).getNumBreakpoints());
        return n;
    };

    // No envelope has been selected yet, so edits have no target and the breakpoint counts stay as
    // they are.
    voice.envelopeCommand (nullptr, 2, 1);
    voice.breakpointChanged (nullptr, 0, 1, 0.3f);
    EXPECT_EQ (counts(), (std::vector<int>{5, 5, 5, 5}));

    // Command 0 selects an envelope by its index from 0 and later commands act on that one.
    // Command 2 removes a breakpoint, here point 1 of FEG 3.
    voice.envelopeCommand (nullptr, 0, 2);
    voice.envelopeCommand (nullptr, 2, 1);
    EXPECT_EQ (counts(), (std::vector<int>{5, 5, 4, 5}));

    voice.envelopeCommand (nullptr, 0, 4); // not an envelope: FEG 3 stays selected
    // Command 1 adds a point after the given one. The new point 1 starts with level 0, time 0.5
    // and a straight curve, and these values are checked before the edits below change them.
    voice.envelopeCommand (nullptr, 1, 0);
    auto& feg3 = voice.getEnvelope (2);
    ASSERT_EQ (feg3.getNumBreakpoints(), 5);
    EXPECT_EQ (feg3.getBreakpointLevel (1), 0.0f);
    EXPECT_FLOAT_EQ (feg3.getBreakpointTime (1), 0.5f);
    EXPECT_EQ (feg3.getBreakpointCurve (1), 0.0f);

    // The second argument picks what changes, with 0 for the level, 1 for the time and 2 for the
    // curve; the third is the breakpoint's index.
    voice.breakpointChanged (nullptr, 0, 1, 0.3f);
    voice.breakpointChanged (nullptr, 1, 1, 0.25f);
    voice.breakpointChanged (nullptr, 2, 1, -0.5f);
    voice.breakpointChanged (nullptr, 1, 0, 0.9f); // the first point's time stays
    EXPECT_FLOAT_EQ (feg3.getBreakpointLevel (1), 0.3f);
    EXPECT_FLOAT_EQ (feg3.getBreakpointTime (1), 0.25f);
    EXPECT_FLOAT_EQ (feg3.getBreakpointCurve (1), -0.5f);
    EXPECT_EQ (feg3.getBreakpointTime (0), 0.0f);

    // Commands 3, 4 and 5 set the loop start, the loop end and the mode. An unknown command such
    // as 9 changes nothing.
    voice.envelopeCommand (nullptr, 3, 1);
    voice.envelopeCommand (nullptr, 4, 4);
    voice.envelopeCommand (nullptr, 5, 2);
    voice.envelopeCommand (nullptr, 9, 0);
    EXPECT_EQ (feg3.getLoopStart(), 1);
    EXPECT_EQ (feg3.getLoopEnd(), 4);
    EXPECT_EQ (feg3.getMode(), 2);
    // FEG 1 was not selected at any point and keeps its mode, so the mode command went to FEG 3
    // alone.
    EXPECT_EQ (voice.getEnvelope (0).getMode(), 1);
}

// A mode command outside the three modes leaves the mode as it was, so the envelope, even
// feeding its own amplitude, never rises above full level.
TEST (TessamSynthVoiceModulation, EnvelopeModeCommandOutsideTheModesIsIgnored)
{
    VoiceFixture fixture;
    auto& voice = fixture.voice;
    voice.getRouter().setConnection (Mod::feg1, Mod::feg1Amplitude, 1.0f);
    voice.envelopeCommand (nullptr, 0, 0);
    voice.envelopeCommand (nullptr, 5, 0);

    // Covers the neighbours of the range 0 to 2 and both ends of int, where a conversion or an
    // offset added before the range check could bring a bad value back into range.
    for (int mode : {-1, 3, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    {
        voice.envelopeCommand (nullptr, 5, mode);
        EXPECT_EQ (voice.getEnvelope (0).getMode(), 0) << mode;
    }

    fixture.voice.start (VoiceFixture::makeNote (60));
    float highest = 0.0f;
    // 200 blocks of 256 samples last about 1.2 seconds. The level is read once after each block,
    // which is enough to catch feedback that keeps growing.
    for (int block = 0; block < 200; ++block)
    {
        fixture.render (256);
        highest = std::max (highest, voice.getEnvelope (0).getLevel());
    }
    EXPECT_LE (highest, 1.0f);
}

// VEL (1 at full velocity) routed into one destination at a time reaches the receiver that the
// destination's index names.
TEST (TessamSynthVoiceModulation, DestinationsAreRegisteredInIndexOrder)
{
    struct Case
    {
        int destination;
        float gain, expected;
        std::function<float (TestVoice&)> read;
    };

    // Different gains and expected values help to tell neighbouring destinations apart. On the
    // oscillator's tune input 0.1 is an octave, 440 to 880 Hz, while on its fine tune 1 is one
    // semitone.
    std::vector<Case> cases = {
        {Mod::filter1Freq, 0.1f, 2000.0f, [] (TestVoice& v) { return v.filter1.getCutoff(); }},
        {Mod::filter1Res, 0.5f, 0.5f, [] (TestVoice& v) { return v.filter1.getResonance(); }},
        {Mod::filter2Freq, -0.1f, 9000.0f, [] (TestVoice& v) { return v.filter2.getCutoff(); }},
        {Mod::filter2Res, 0.25f, 0.25f, [] (TestVoice& v) { return v.filter2.getResonance(); }},
        {Mod::oscillatorTune, 0.1f, 880.0f, [] (TestVoice& v) { return v.oscillator.getFrequency(); }},
        {Mod::oscillatorFineTune, 1.0f, 440.0f * std::pow (2.0f, 1.0f / 12.0f),
         [] (TestVoice& v) { return v.oscillator.getFrequency(); }},
        {Mod::oscillatorLevel, 0.3f, 0.3f, [] (TestVoice& v) { return v.oscLevelMod.value; }},
        {Mod::noiseLevel, 0.4f, 0.4f, [] (TestVoice& v) { return v.noiseLevelMod.value; }},
        {Mod::stereoWidth, -0.6f, -0.6f, [] (TestVoice& v) { return v.widthMod.value; }},
        {Mod::outputLevel, 0.7f, 0.7f, [] (TestVoice& v) { return v.outputLevelMod.value; }},
        {Mod::flfo1Amplitude, -0.25f, 0.5f, [] (TestVoice& v) { return v.lfo1.amplitudeInput.value; }},
        {Mod::flfo2Amplitude, -0.25f, 0.5f, [] (TestVoice& v) { return v.lfo2.amplitudeInput.value; }},
    };
    // Relies on the four envelope amplitudes having consecutive indices. k is captured by value
    // because the lambdas run after this loop has ended.
    for (int k = 0; k < 4; ++k)
        cases.push_back ({Mod::feg1Amplitude + k, -0.25f, 0.5f,
                          [k] (TestVoice& v) { return v.envelopes[(size_t) k].amplitude.value; }});
    // Granulator parameters 6 to 18 follow each other from grainRate on, so parameter 8 lands on
    // grainTune. There the default NOTE route adds to the velocity: 0.125 + 0.075 = 0.2.
    for (int parameter = 6; parameter <= 18; ++parameter)
    {
        const float noteRoute = parameter == 8 ? 0.075f : 0.0f; // NOTE to GRAIN TUNE at note 69
        cases.push_back ({Mod::grainRate + parameter - 6, 0.125f, 0.125f + noteRoute,
                          [parameter] (TestVoice& v) { return v.granulator.getModInput (parameter).getModulation(); }});
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (Mod::destinationNames[c.destination]);
        VoiceFixture fixture;
        fixture.voice.getRouter().setConnection (Mod::velocity, c.destination, c.gain);
        fixture.play (69);
        fixture.render (1);
        // The tolerance is relative to the expected value; the absolute value keeps it positive
        // for the destinations driven downwards.
        EXPECT_NEAR (c.read (fixture.voice), c.expected, std::abs (c.expected) * 1.0e-5f);
    }
}

// Every source routed into every destination at full gain: whatever the combination, the
// voice keeps producing finite output.
TEST (TessamSynthVoiceModulation, EveryRouteAtFullGainKeepsTheOutputFinite)
{
    // Both signs are needed, since they push levels, times and frequencies to opposite ends of
    // their ranges.
    for (const float gain : {1.0f, -1.0f})
    {
        SCOPED_TRACE (gain);
        VoiceFixture fixture (
            44100.0, {{41, 1.0f}, {44, 1.0f}, {45, 1.0f}, {48, 2.0f}, {50, 1.0f}, {15, 1.0f}, {16, 1.0f}, {43, 1.0f}});
        fixture.loadSample (2, 20000,
                            [] (int channel, int i) { return std::sin ((float) (i * (channel + 1)) * 0.01f); });
        // Fills the whole matrix, which also overwrites the gains of the default connections.
        // Modulators thereby feed their own amplitudes and one another's.
        for (int s = 0; s < Mod::numSources; ++s)
            for (int d = 0; d < Mod::numDestinations; ++d)
                fixture.voice.getRouter().setConnection (s, d, gain);

        // The highest key with velocity, bend, pressure and timbre at their maximum drives these
        // sources to 1 together.
        fixture.voice.start (VoiceFixture::makeNote (127, 16383, 16383, 16383, 16383));
        // 40 blocks of 512 samples are about 0.46 seconds, so feedback between the modulators gets
        // 640 control ticks to build up.
        for (int block = 0; block < 40; ++block)
        {
            const auto out = fixture.render (512);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 512; ++n)
                    ASSERT_TRUE (std::isfinite (out.getSample (ch, n))) << block << " " << n;
        }
    }
}
