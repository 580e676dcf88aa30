#include <gtest/gtest.h>

#include "engine/dsp/TessamNoise.h"

#include <cmath>
#include <limits>

namespace
{
// Number of output changes over n ticks.
int countChanges (TessamNoise& noise, int n)
{
    int changes = 0;
    float previous = noise.getValue();
    for (int i = 0; i < n; ++i)
    {
        const float y = noise.tick();
        changes += y != previous ? 1 : 0;
        previous = y;
    }
    return changes;
}
} // namespace

TEST (TessamNoise, FreshSourceIsLowAndWhite)
{
    TessamNoise noise;
    EXPECT_EQ (noise.getValue(), -1.0f);
    EXPECT_EQ (noise.getClockIncrement(), 1.0f);
    EXPECT_FALSE (noise.multiplicative);
}

TEST (TessamNoise, WhiteNoiseIsBalancedAndUncorrelated)
{
    TessamNoise noise;
    constexpr int n = 1 << 16;
    double sum = 0.0, lagOne = 0.0;
    float previous = noise.tick();
    for (int i = 0; i < n; ++i)
    {
        const float y = noise.tick();
        EXPECT_TRUE (y == 1.0f || y == -1.0f);
        sum += (double) y;
        lagOne += (double) (y * previous);
        previous = y;
    }
    EXPECT_LT (std::abs (sum / n), 0.02);
    EXPECT_LT (std::abs (lagOne / n), 0.02);
}

TEST (TessamNoise, ColourSetsHowOftenTheOutputCanChange)
{
    struct Case
    {
        float colour, modulation, increment;
    };
    for (const auto& c : std::initializer_list<Case>{{0.0f, 0.0f, 0.001f},
                                                     {1.0f, 0.0f, 0.3f},
                                                     {0.5f, 0.5f, 0.3f},
                                                     {10.0f / 3.0f, 0.0f, 1.0f},
                                                     {2.0f, 5.0f, 1.0f},
                                                     {1.0f / 600.0f, 1.0f / 600.0f, 0.001f},
                                                     {0.5f, -3.0f, 0.001f}})
    {
        SCOPED_TRACE (testing::Message() << c.colour << " + " << c.modulation);
        TessamNoise noise;
        noise.setColour (c.colour);
        noise.setValue (c.modulation);
        EXPECT_NEAR (noise.getClockIncrement(), c.increment, 1e-6f);

        // The output holds between shifts: at most one change per 1 / increment ticks.
        const int ticks = 20000;
        EXPECT_LE (countChanges (noise, ticks), (int) std::ceil (ticks * c.increment) + 1);
    }
}

TEST (TessamNoise, SlowestClockChangesAtMostOncePerThousandTicks)
{
    TessamNoise noise;
    noise.setColour (0.0f);
    int sinceChange = 1000;
    float previous = noise.getValue();
    int changes = 0;
    for (int i = 0; i < 50000; ++i)
    {
        const float y = noise.tick();
        ++sinceChange;
        if (y != previous)
        {
            EXPECT_GE (sinceChange, 1000);
            sinceChange = 0;
            ++changes;
        }
        previous = y;
    }
    EXPECT_GT (changes, 5);
}

TEST (TessamNoise, IgnoresNonFiniteColour)
{
    TessamNoise noise;
    noise.setColour (1.0f);
    noise.setValue (std::numeric_limits<float>::quiet_NaN());
    noise.setColour (std::numeric_limits<float>::infinity());
    EXPECT_NEAR (noise.getClockIncrement(), 0.3f, 1e-6f);
}

TEST (TessamNoise, EverySourcePlaysTheSameSequence)
{
    TessamNoise a, b;
    b.setSampleRate (96000.0f);
    b.reset();
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ (a.tick(), b.tick()) << i;
}
