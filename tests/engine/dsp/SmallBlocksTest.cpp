/*
 * Pins down three small sample processors by their numbers: a pass-through block that holds the
 * sample rate, a saturator with an adjustable knee, and a lag smoother with separate rise and fall
 * times. Some tests change no settings first, so default values are part of what they check. The
 * smoother is driven in two ways: tick takes its target as an argument, while process moves toward
 * the one stored by setTarget.
 */
#include <gtest/gtest.h>

#include "engine/dsp/kvdsp_block.h"
#include "engine/dsp/kvdsp_saturator_adjustableKnee.h"
#include "engine/dsp/kvdsp_smoother_lag_processor.h"

#include <array>
#include <cmath>

TEST (BlockBase, ProcessBlockCopiesItsInput)
{
    kvdsp_block block;
    const std::array<float, 5> in{0.5f, -1.0f, 0.0f, 3.25f, -1e-3f};
    std::array<float, 5> out{};
    block.processBlock (in.data(), out.data(), (int) in.size());
    EXPECT_EQ (out, in);
}

TEST (BlockBase, SampleRateSetsItsInverse)
{
    kvdsp_block block;
    EXPECT_EQ (block.getSampleRate(), 44100.0f);
    EXPECT_FLOAT_EQ (block.setSampleRate (48000.0f), 1.0f / 48000.0f);
    EXPECT_EQ (block.getSampleRate(), 48000.0f);
}

TEST (AdjustableKneeSaturator, KneeOfPointTwo)
{
    kvdsp_saturator_adjustableKnee saturator;
    saturator.setKnee (0.2f);

    struct Case
    {
        float in, out;
    };
    // With a knee of 0.2 the expected values are linear below 0.8 and flat above 1.2. In between
    // they fit x - (x - 0.8)^2 / 0.8: at 1 that is 1 - 0.04 / 0.8 = 0.95. Negative inputs mirror
    // this.
    for (const auto& c : std::array<Case, 9>{{{0.0f, 0.0f},
                                              {0.7f, 0.7f},
                                              {-0.79f, -0.79f},
                                              {1.0f, 0.95f},
                                              {-1.0f, -0.95f},
                                              {1.2001f, 1.0f},
                                              {5.0f, 1.0f},
                                              {-1.5f, -1.0f},
                                              {-1e30f, -1.0f}}})
    {
        SCOPED_TRACE (c.in);
        EXPECT_NEAR (saturator.tick (c.in), c.out, 1e-6f);
    }
}

TEST (AdjustableKneeSaturator, CurveIsContinuousMonotonicAndBounded)
{
    for (const float knee : {0.1f, 0.2f, 0.5f})
    {
        SCOPED_TRACE (knee);
        kvdsp_saturator_adjustableKnee saturator;
        saturator.setKnee (knee);

        float previous = saturator.tick (-2.0f);
        for (float x = -2.0f; x <= 2.0f; x += 1e-3f)
        {
            const float y = saturator.tick (x);
            EXPECT_GE (y, previous - 1e-6f);
            // The input advances by 1e-3, so a slope of 1 raises the output by as much; the bound
            // leaves room for rounding but catches a jump where curve segments meet.
            EXPECT_LE (y - previous, 2e-3f);
            EXPECT_LE (std::abs (y), 1.0f);
            previous = y;
        }
    }
}

TEST (LagSmoother, ZeroTimesFollowTheInputExactly)
{
    kvdsp_smoother_lag_processor lag;
    lag.setRiseTime (0.0f);
    lag.setFallTime (0.0f);
    for (const float x : {1.0f, -0.5f, 0.25f, 0.0f})
        EXPECT_EQ (lag.tick (x), x);
}

TEST (LagSmoother, OneStepOfFiveMillisecondsAt44100)
{
    kvdsp_smoother_lag_processor lag;
    // No setter has run, so this fixes the defaults: 0.005 s * 44100 Hz = 220.5 samples per time
    // constant, starting from 0.
    EXPECT_NEAR (lag.tick (1.0f), 1.0f - std::exp (-1.0f / 220.5f), 1e-6f);
    EXPECT_NEAR (lag.getValue(), 0.0045, 1e-4);
}

TEST (LagSmoother, ReachesTheTimeConstantAfterRiseOrFallTime)
{
    // After one time constant a one-pole lag has covered 1 - 1/e of the step.
    struct Case
    {
        float rise, fall, from, to;
        int divider;
        float rate, expectedSeconds;
    };
    // In the first three rows the time for the other direction is longer, so using the wrong one
    // would miss the target. In the third, the divider shortens the rise: 0.4 / 4 = 0.1 s, or 100
    // steps at 1000 Hz.
    for (const auto& c : std::array<Case, 4>{{{0.01f, 1.0f, 0.0f, 1.0f, 1, 1000.0f, 0.01f},
                                              {1.0f, 0.02f, 1.0f, -1.0f, 1, 1000.0f, 0.02f},
                                              {0.4f, 1.0f, 0.0f, 1.0f, 4, 1000.0f, 0.1f},
                                              {0.1f, 0.1f, 0.0f, 1.0f, 1, 44100.0f / 32.0f, 0.1f}}})
    {
        kvdsp_smoother_lag_processor lag;
        lag.setSampleRate (c.rate);
        lag.setRiseTime (c.rise);
        lag.setFallTime (c.fall);
        lag.setDivider (c.divider);
        lag.reset (c.from);

        const int steps = (int) std::lround (c.expectedSeconds * c.rate);
        float y = 0.0f;
        for (int i = 0; i < steps; ++i)
            y = lag.tick (c.to);
        // Dividing by the signed span makes rises and falls comparable: falling from 1 to -1, a
        // share of 0.632 means y is about -0.264.
        const float covered = (y - c.from) / (c.to - c.from);
        EXPECT_NEAR (covered, 1.0f - std::exp (-1.0f), 0.01f) << c.expectedSeconds;
    }
}

TEST (LagSmoother, ProcessMovesTowardTheStoredTarget)
{
    kvdsp_smoother_lag_processor lag;
    lag.setRiseTime (0.0f);
    lag.setFallTime (1.0f);
    lag.setTarget (0.5f);
    EXPECT_EQ (lag.getValue(), 0.0f);
    EXPECT_EQ (lag.process(), 0.5f);

    lag.setTarget (-0.5f);
    const float falling = lag.process();
    EXPECT_LT (falling, 0.5f);
    EXPECT_GT (falling, 0.49f);

    // The stored target was -0.5 until now, so process can return exactly 0.25 only if reset moves
    // the target along with the value.
    lag.reset (0.25f);
    EXPECT_EQ (lag.getValue(), 0.25f);
    EXPECT_EQ (lag.process(), 0.25f);
}

TEST (LagSmoother, InvalidTimesNeverRunAway)
{
    for (const float time : {-0.01f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE (time);
        kvdsp_smoother_lag_processor lag;
        lag.setRiseTime (time);
        lag.setFallTime (time);
        float y = 0.0f;
        for (int i = 0; i < 10000; ++i)
            y = lag.tick ((i & 1) != 0 ? 1.0f : -1.0f);
        EXPECT_TRUE (std::isfinite (y));
        EXPECT_LE (std::abs (y), 1.0f);
    }
}
