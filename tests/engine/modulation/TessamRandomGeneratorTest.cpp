/*
 * Compares the generator's state and outputs, draw by draw, with a separately computed recurrence,
 * and checks its start value and reset.
 */
#include "engine/modulation/TessamRandomGenerator.h"

#include <gtest/gtest.h>

namespace
{
// The documented recurrence in 64-bit arithmetic, reduced to 32 bits by hand.
struct ReferenceState
{
    uint64_t state = 1337;

    int32_t next()
    {
        // The product stays below 2^47, so it cannot overflow 64 bits.
        state = (state * 16807u) % 4294967296u;
        return static_cast<int32_t> (static_cast<uint32_t> (state));
    }
};
} // namespace

TEST (TessamRandomGenerator, FollowsTheMultiplicativeRecurrence)
{
    TessamRandomGenerator unipolar, bipolar;
    ReferenceState reference;
    for (int i = 0; i < 10000; ++i)
    {
        const int32_t s = reference.next();
        const float u = unipolar.nextUnipolar();
        const float b = bipolar.nextBipolar();
        ASSERT_EQ (unipolar.getState(), s);
        ASSERT_FLOAT_EQ (u, static_cast<float> (static_cast<double> (s & 0x7fffffff) / 2147483648.0));
        ASSERT_FLOAT_EQ (b, static_cast<float> (static_cast<double> (s) / 2147483648.0));
        // 1 is included because values just below it can round up to 1.0f.
        ASSERT_TRUE (u >= 0.0f && u <= 1.0f);
        ASSERT_TRUE (b >= -1.0f && b <= 1.0f);
        // Start value and multiplier are odd, so every state stays odd and can never become 0.
        ASSERT_NE (s % 2, 0);
    }
}

TEST (TessamRandomGenerator, FirstDrawAndResetAreReproducible)
{
    TessamRandomGenerator random;
    EXPECT_EQ (random.getState(), 1337);
    const float first = random.nextUnipolar();
    // 1337 * 16807 = 22470959.
    EXPECT_NEAR (first, 22470959.0f / 2147483648.0f, 1e-9f);

    random.nextUnipolar();
    random.reset();
    EXPECT_EQ (random.nextUnipolar(), first);
}
