/*
 * Checks a two-level noise source whose output, -1 or 1, holds until an internal clock shifts a
 * register. The first tests follow colour and modulation into the clock increment, then count
 * output changes to see that the increment really limits them. The last test sets increments
 * directly and runs one register in bulk with fill and advance and a twin with single ticks. Both
 * must receive matching calls in the same order, because their state carries over from one length
 * to the next.
 */
#include <gtest/gtest.h>

#include "engine/dsp/TessamNoise.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Number of output changes over n ticks.
int countChanges (TessamNoise& noise, int n)
{
    int changes = 0;
    // Reading the present output without ticking lets a change on the very first tick count.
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
    // The mean of 65536 independent values of 1 and -1 spreads by about 1 / 256 = 0.004, so the
    // 0.02 limits below leave five times that.
    constexpr int n = 1 << 16;
    double sum = 0.0, lagOne = 0.0;
    float previous = noise.tick();
    for (int i = 0; i < n; ++i)
    {
        const float y = noise.tick();
        EXPECT_TRUE (y == 1.0f || y == -1.0f);
        sum += (double) y;
        // Equal neighbours add 1 and unequal ones -1, so a mean near 0 says the output repeats
        // about half the time.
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
        // The expected increment is 0.3 times colour plus modulation, held to 0.001..1: 0.5 + 0.5
        // gives 0.3, 2 + 5 would give 2.1 and becomes 1, and 0.5 - 3 becomes 0.001.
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
        // A shift may repeat the old value, so this is an upper limit alone. At 0.001 it allows 20
        // shifts plus 1 to spare.
        EXPECT_LE (countChanges (noise, ticks), (int) std::ceil (ticks * c.increment) + 1);
    }
}

TEST (TessamNoise, SlowestClockChangesAtMostOncePerThousandTicks)
{
    TessamNoise noise;
    noise.setColour (0.0f);
    // Starts at the limit so that the first change passes whenever it comes.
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
    // 50000 ticks hold about 50 shifts, roughly half of which change the output; a stuck output
    // would fail here.
    EXPECT_GT (changes, 5);
}

TEST (TessamNoise, IgnoresNonFiniteColour)
{
    TessamNoise noise;
    noise.setColour (1.0f);
    // Neither this call nor the next may move the increment from the 0.3 that colour 1 set.
    noise.setValue (std::numeric_limits<float>::quiet_NaN());
    noise.setColour (std::numeric_limits<float>::infinity());
    EXPECT_NEAR (noise.getClockIncrement(), 0.3f, 1e-6f);
}

TEST (TessamNoise, EverySourcePlaysTheSameSequence)
{
    TessamNoise a, b;
    // A different rate and a reset before the first tick must not alter the sequence.
    b.setSampleRate (96000.0f);
    b.reset();
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ (a.tick(), b.tick()) << i;
}

namespace
{
// A register whose clock increment a test sets directly.
struct ClockedRegister : kvdsp_noise_shift_register
{
    using kvdsp_noise_shift_register::setClockIncrement;
};

// Comparing bits is stricter than comparing floats, since 0 and -0 are equal as floats.
uint32_t bitsOf (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}
} // namespace

// fill and advance skip through runs of ticks; they must leave every output and the state exactly
// as the same number of single ticks.
TEST (TessamNoise, FillAndAdvanceMatchSingleTicksBitForBit)
{
    std::vector<float> increments = {
        0.001f, 0.0013f, 0.005f, 0.0761325f, 0.1f, 0.2499f, 0.25f, 0.3f, 1.0f / 3.0f, 0.5f, 0.7f, 0.999f, 1.0f,
        // half-way between multiples of the phase's grid in [0.5, 1)
        0.0625f + std::ldexp (1.0f, -25), 0.125f + std::ldexp (1.0f, -25), 0.2f + std::ldexp (1.0f, -26)};
    uint32_t seed = 12345u;
    for (int i = 0; i < 40; ++i)
    {
        // Unsigned arithmetic wraps, and the fixed seed gives the same 40 increments on each run.
        // The top 24 bits, scaled by 0.35 / 2^24, spread them from 0.001 to about 0.351.
        seed = seed * 1664525u + 1013904223u;
        increments.push_back (0.001f + static_cast<float> (seed >> 8) * (0.35f / 16777216.0f));
    }
    const int lengths[] = {1, 2, 7, 50, 110, 1001, 5872, 19201};

    std::vector<float> filled (19201), ticked (19201);
    for (const float increment : increments)
    {
        // A few ticks at another rate first leave the phase off the coarse grids a start at 0 keeps.
        ClockedRegister skipping, single;
        skipping.setClockIncrement (0.0137f);
        single.setClockIncrement (0.0137f);
        skipping.advance (37);
        for (int i = 0; i < 37; ++i)
            single.tick();
        skipping.setClockIncrement (increment);
        single.setClockIncrement (increment);
        for (int round = 0; round < 3; ++round)
            for (const int length : lengths)
            {
                skipping.fill (filled.data(), length);
                for (int i = 0; i < length; ++i)
                    ticked[static_cast<size_t> (i)] = single.tick();
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (filled[static_cast<size_t> (i)], ticked[static_cast<size_t> (i)])
                        << "increment " << increment << " length " << length << " tick " << i;

                // Three ticks more than the fill, so that advance covers a run of another length.
                skipping.advance (length + 3);
                for (int i = 0; i < length + 3; ++i)
                    single.tick();
                ASSERT_EQ (skipping.getValue(), single.getValue()) << "increment " << increment;
                // The phases agree too: the next ticks shift at the same times.
                for (int i = 0; i < 40; ++i)
                    ASSERT_EQ (bitsOf (skipping.tick()), bitsOf (single.tick())) << "increment " << increment;
            }
    }
}
