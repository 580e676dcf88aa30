#include <gtest/gtest.h>

#include "support/SynthFixture.h"

namespace
{
// Random grain positions, lengths and tunes, and the per-note random source on the level.
juce::AudioBuffer<float> playRandomisedChord (SynthFixture& f)
{
    f.loadSample (1.0);
    for (const auto& [index, value] : {std::pair{6, 60.0f}, {12, 0.7f}, {13, 600.0f}, {14, 0.8f}})
        f.setParameter (index, value);
    for (int i = 0; i < f.synth.getNumVoices(); ++i)
        f.synth.getSynthVoice (i)->getRouter().setConnection (13, 22, 1.0f); // T-RND > GRAIN LEVEL

    for (int note : {48, 55, 60})
        f.noteOn (note);
    return f.render (24000);
}
} // namespace

TEST (InstanceIndependence, EachInstanceDrawsFromItsOwnGenerators)
{
    SynthFixture first, second;
    const auto firstOutput = playRandomisedChord (first);
    const auto secondOutput = playRandomisedChord (second);

    // Had the generators been shared, the second instance would continue the first one's draws.
    ASSERT_GT (firstOutput.getMagnitude (0, 24000), 0.0f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 24000; ++i)
            ASSERT_EQ (firstOutput.getSample (channel, i), secondOutput.getSample (channel, i)) << i;
}

TEST (InstanceIndependence, SharedValuesStartLikeANewInstanceAfterAReset)
{
    TessamMPESynthesizer fresh;
    EXPECT_EQ (fresh.getVoiceShared().voiceRandom.getState(), 1337);
    EXPECT_EQ (fresh.getVoiceShared().grainRandom.getState(), 1337);

    // Every voice draws its random value when it is built, so a filled instance has moved on.
    SynthFixture f;
    auto& shared = f.synth.getVoiceShared();

    f.send (juce::MidiMessage::controllerEvent (1, 1, 100));
    playRandomisedChord (f);
    EXPECT_NE (shared.voiceRandom.getState(), 1337);
    EXPECT_NE (shared.grainRandom.getState(), 1337);

    f.synth.resetSharedValues();
    EXPECT_EQ (shared.voiceRandom.getState(), 1337);
    EXPECT_EQ (shared.grainRandom.getState(), 1337);
    EXPECT_EQ (shared.modWheelSource.getValue(), 0.0f);
}
