/*
 * Checks the per-voice levels, spreads and positions that the synthesizer writes into arrays
 * supplied by the caller, first with idle voices and then with one sounding.
 */
#include <gtest/gtest.h>

#include "support/SynthFixture.h"

TEST (DisplayValues, IdleVoicesShowNothing)
{
    SynthFixture f;
    juce::Array<float> levels;
    juce::Array<int> spreads, positions;
    f.synth.getVoiceOutputLevels (levels);
    f.synth.getVoicePositionSpreads (spreads);
    f.synth.getVoiceSourcePositions (positions);

    ASSERT_EQ (levels.size(), 15);
    ASSERT_EQ (spreads.size(), 15);
    ASSERT_EQ (positions.size(), 15);
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_EQ (levels[i], 0.0f);
        EXPECT_EQ (spreads[i], 0);
        // -1 marks an idle voice, because 0 could be a real position.
        EXPECT_EQ (positions[i], -1);
    }
}

TEST (DisplayValues, ASoundingVoiceShowsItsGrainSection)
{
    SynthFixture f;
    f.loadSample (1.0);
    f.setParameter (7, 0.5f);  // Source Position
    f.setParameter (12, 0.5f); // Grain Position Random
    f.noteOn (60);
    f.render (4800);

    // Arrays longer than the voice list keep their tail; shorter ones grow.
    juce::Array<float> levels;
    // The nines show which entries get overwritten: the first 15 are, and entry 15 keeps its 9.
    levels.insertMultiple (0, 9.0f, 20);
    juce::Array<int> spreads{7}, positions;
    f.synth.getVoiceOutputLevels (levels);
    f.synth.getVoicePositionSpreads (spreads);
    f.synth.getVoiceSourcePositions (positions);

    const auto& granulator = f.synth.getSynthVoice (0)->getGranulator();
    // Half of the one-second sample, which is 48000 samples long here.
    EXPECT_EQ (positions[0], 24000);
    EXPECT_GT (spreads[0], 0);
    // The spread covers the random range on both sides of the position, hence the factor of two.
    EXPECT_EQ (spreads[0], 2 * (int) std::nearbyint (granulator.getPositionRandomSamples()));

    const float expected =
        std::abs (granulator.getDisplayLevel() * f.synth.getSynthVoice (0)->getOutputLevelModulation());
    EXPECT_GT (levels[0], 0.0f);
    EXPECT_FLOAT_EQ (levels[0], expected);

    EXPECT_EQ (levels.size(), 20);
    EXPECT_EQ (levels[15], 9.0f);
    EXPECT_EQ (levels[1], 0.0f);
    EXPECT_EQ (spreads.size(), 15);
    EXPECT_EQ (positions[1], -1);
}
