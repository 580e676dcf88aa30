/*
 * Plays notes through the synthesizer in MPE and legacy mode and checks which voices each
 * controller message reaches. Messages go in through the fixture, audio is rendered until the
 * smoothed values have settled, and then the modulation sources of single voices are read. The mod
 * wheel differs from the per-note controls in that it is one source shared by all voices of an
 * instance.
 */
#include <gtest/gtest.h>

#include "support/SynthFixture.h"

namespace
{
// The smoothed values only approach their targets, so they are compared with a margin.
constexpr float tolerance = 1.0e-3f;

// Long enough for the bend and timbre smoothers and the pressure lag to arrive.
constexpr int settleSamples = 4800;

struct Expression
{
    float bend, pressure, timbre;
};

Expression expressionOf (TestVoice& voice)
{
    return {voice.bendSource.getValue(), voice.aftertouchSource.getValue(), voice.timbreSource.getValue()};
}

void expectExpression (TestVoice& voice, Expression expected, const char* which)
{
    const auto e = expressionOf (voice);
    EXPECT_NEAR (e.bend, expected.bend, tolerance) << which;
    EXPECT_NEAR (e.pressure, expected.pressure, tolerance) << which;
    EXPECT_NEAR (e.timbre, expected.timbre, tolerance) << which;
}
} // namespace

TEST (MpeExpression, ZoneLayoutsOfBothModes)
{
    SynthFixture f;

    f.synth.setMpeMode (true);
    EXPECT_FALSE (f.synth.isLegacyModeEnabled());
    const auto zone = f.synth.getZoneLayout().getLowerZone();
    EXPECT_EQ (zone.numMemberChannels, 10);
    EXPECT_EQ (zone.perNotePitchbendRange, 48);
    EXPECT_EQ (zone.masterPitchbendRange, 2);
    EXPECT_FALSE (f.synth.getZoneLayout().getUpperZone().isActive());

    f.synth.setMpeMode (false);
    EXPECT_TRUE (f.synth.isLegacyModeEnabled());
    // The end of a juce::Range is exclusive, so this covers channels 1 to 16.
    EXPECT_EQ (f.synth.getLegacyModeChannelRange(), juce::Range<int> (1, 17));
    EXPECT_EQ (f.synth.getLegacyModePitchbendRange(), 2);
    EXPECT_FALSE (f.synth.getZoneLayout().getLowerZone().isActive());
}

TEST (MpeExpression, SwitchingModesReleasesEveryNote)
{
    SynthFixture f;
    f.noteOn (60);
    f.synth.setMpeMode (true);
    // The voice is released but not cut off: it still plays its release phase.
    EXPECT_TRUE (f.synth.getVoice (0)->isPlayingButReleased());
}

TEST (MpeExpression, PerNoteBendPressureAndTimbreReachOnlyTheirNote)
{
    SynthFixture f;
    f.synth.setMpeMode (true);
    // In a lower zone channel 1 is the master channel, so separate notes start on channel 2.
    f.noteOn (60, 2);
    f.noteOn (64, 3);
    // The checks below take voice 0 as the note on channel 2 and voice 1 as the one on channel 3.
    ASSERT_EQ (f.voice (0).getCurrentlyPlayingNote().midiChannel, 2);
    ASSERT_EQ (f.voice (1).getCurrentlyPlayingNote().midiChannel, 3);

    // 16383 is the top of the 14-bit wheel range and gives a bend of 1; the value 0 used further
    // down gives -1.
    f.send (juce::MidiMessage::pitchWheel (2, 16383));
    f.send (juce::MidiMessage::controllerEvent (2, 74, 127));
    f.send (juce::MidiMessage::channelPressureChange (3, 127));
    f.render (settleSamples);

    expectExpression (f.voice (0), {1.0f, 0.0f, 1.0f}, "note on channel 2");
    expectExpression (f.voice (1), {0.0f, 1.0f, 0.0f}, "note on channel 3");

    f.send (juce::MidiMessage::pitchWheel (3, 0));
    f.render (settleSamples);
    // The first note keeps its own bend while the other one moves the opposite way.
    EXPECT_NEAR (expressionOf (f.voice (0)).bend, 1.0f, tolerance);
    EXPECT_NEAR (expressionOf (f.voice (1)).bend, -1.0f, tolerance);
}

TEST (MpeExpression, LegacyBendMovesEveryNoteOnItsChannelOnly)
{
    SynthFixture f;
    f.noteOn (60, 1);
    f.noteOn (64, 1);
    f.noteOn (67, 2);

    // The fixture is left in legacy mode, where the two notes on channel 1 share one wheel and the
    // note on channel 2 does not follow it.
    f.send (juce::MidiMessage::pitchWheel (1, 0));
    f.render (settleSamples);

    EXPECT_NEAR (expressionOf (f.voice (0)).bend, -1.0f, tolerance);
    EXPECT_NEAR (expressionOf (f.voice (1)).bend, -1.0f, tolerance);
    EXPECT_NEAR (expressionOf (f.voice (2)).bend, 0.0f, tolerance);
}

TEST (ModWheel, ControllerOneOnAnyChannelDrivesTheInstancesModSource)
{
    SynthFixture f;
    SynthFixture other;
    auto& mod = f.synth.getVoiceShared().modWheelSource;

    f.send (juce::MidiMessage::controllerEvent (5, 1, 127));
    // The factor maps 0 to 127 onto 0 to about 1, so 64 gives about 0.504.
    EXPECT_FLOAT_EQ (mod.getValue(), 127.0f * 0.007874016f);

    f.send (juce::MidiMessage::controllerEvent (16, 1, 64));
    EXPECT_FLOAT_EQ (mod.getValue(), 64.0f * 0.007874016f);

    // Other controllers leave the wheel where it was.
    f.send (juce::MidiMessage::controllerEvent (1, 2, 0));
    f.send (juce::MidiMessage::controllerEvent (1, 74, 0));
    EXPECT_FLOAT_EQ (mod.getValue(), 64.0f * 0.007874016f);

    // Each instance has a mod wheel of its own.
    EXPECT_EQ (other.synth.getVoiceShared().modWheelSource.getValue(), 0.0f);
}

TEST (ModWheel, TheWheelMovesTheSoundOfEveryVoice)
{
    SynthFixture f;
    // Each voice has its own router, so the routing has to be set in all of them.
    for (int i = 0; i < f.synth.getNumVoices(); ++i)
    {
        // FEG 1 keeps the notes alive; only the wheel opens the output level.
        auto& router = f.synth.getSynthVoice (i)->getRouter();
        router.setConnection (0, 25, 0.0f);
        router.setConnection (11, 25, 1.0f);
    }
    f.noteOn (60);
    f.noteOn (67);
    // This block is discarded so that the measured one starts after the notes have begun; the same
    // is done after the wheel moves.
    f.render (2048);
    const float silent = f.render (2048).getMagnitude (0, 2048);

    f.send (juce::MidiMessage::controllerEvent (3, 1, 127));
    f.render (2048);
    const float loud = f.render (2048).getMagnitude (0, 2048);

    EXPECT_EQ (silent, 0.0f);
    EXPECT_GT (loud, 0.01f);
}
