/*
 * Drives one granulator through a long run of pseudo-random sample rates, sources, parameters,
 * modulation values and cycle periods, and counts what comes out. A single generator with a fixed
 * seed makes the choices, so the same sequence of calls repeats on the next run. The granulator
 * lives through the whole run, so odd settings pile up instead of being tried one at a time. The
 * test then wants no non-finite sample, enough sounding ones, and an end within the time limit.
 */
#include "engine/granular/TessamGranulator.h"
#include "tests/support/FinishWithin.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// A xorshift generator. The state must never be zero, because the shifts and xors would then yield
// zero forever.
struct Fuzzer
{
    uint64_t state = 0x9e3779b97f4a7c15ull;

    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t> (state >> 32);
    }

    // Dropping 8 bits leaves 24, which a float holds exactly. A draw of 0x80000000 becomes 8388608
    // / 16777216 = 0.5, the middle of the range.
    float uniform (float lo, float hi) { return lo + (hi - lo) * static_cast<float> (next() >> 8) / 16777216.0f; }

    // Mostly plausible values, sometimes the worst a host or a modulation path could hand over.
    float value (float lo, float hi)
    {
        static const float nasty[] = {std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      3e38f,
                                      -3e38f,
                                      1e-40f,
                                      -1.0f,
                                      0.0f};
        // About one draw in eight is taken from the table, and a second draw picks the entry, so
        // the divisor there must match the table's length.
        if (next() % 8 == 0)
            return nasty[next() % 8];
        return uniform (lo, hi);
    }
};

struct Range
{
    float lo, hi;
};

// Processed ranges of parameters 6..20.
constexpr Range parameterRanges[] = {{1, 100}, {0, 1}, {-2400, 2400}, {-100, 100}, {1, 1000}, {0, 1}, {0, 1}, {0, 1200},
                                     {0, 1},   {0, 1}, {0, 1},        {0, 2},      {0, 1},    {0, 9}, {0, 4}};

struct Counts
{
    // Counts sample positions, not channels: a position where both sides are bad adds one.
    int nonFinite = 0;
    int audible = 0; // so that the run is known to have rendered grains
};

Counts fuzz (int blocks)
{
    Fuzzer f;
    TessamRandomGenerator random;
    auto granulator = std::make_unique<TessamGranulator> (random);
    const double rates[] = {22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 0.0, std::nan ("")};
    std::vector<float> left (30000), right (30000);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = std::sin (0.01f * static_cast<float> (i));
        right[i] = f.uniform (-1.0f, 1.0f);
    }

    Counts counts;
    for (int block = 0; block < blocks; ++block)
    {
        // Only 4 of 64 outcomes disturb the source, the rate or the grains, about one block in 16,
        // which leaves grains time to sound in between.
        switch (f.next() % 64)
        {
            case 0:
                granulator->setSampleRate (rates[f.next() % 7]);
                break;
            case 1:
                granulator->clearSource();
                break;
            case 2:
            {
                // 30000 is the size of the two vectors and must not exceed it.
                const int lengths[] = {0, 1, 2, 3, 100, 30000};
                granulator->setSource (left.data(), right.data(), lengths[f.next() % 6]);
                break;
            }
            case 3:
                granulator->clearGrains();
                break;
            default:
                break;
        }

        for (int changes = static_cast<int> (f.next() % 4); changes > 0; --changes)
        {
            // Yields 6 to 20, the span the table covers once 6 is subtracted.
            const int index = 6 + static_cast<int> (f.next() % 15);
            const Range r = parameterRanges[index - 6];
            granulator->setParameter (index, f.value (r.lo, r.hi));
        }
        // Inputs 6 to 18 only; parameters 19 and 20 are changed just through setParameter.
        for (int changes = static_cast<int> (f.next() % 6); changes > 0; --changes)
            granulator->getModInput (6 + static_cast<int> (f.next() % 13)).setValue (f.value (-2.0f, 2.0f));

        const int periods[] = {1, 2, 3, 109, 4000, TessamGranulator::maxCyclePeriod, 1000000, 0, -3};
        const int period = periods[f.next() % 9];
        // Repeats the limits on the period, so that the loop fills period + 1 values without
        // leaving the buffers: -3 writes 2 values, 1000000 writes maxCyclePeriod + 1. The call to
        // process still gets the raw period.
        const int written = std::min (std::max (period, 1), TessamGranulator::maxCyclePeriod) + 1;
        for (int i = 0; i < written; ++i)
        {
            granulator->getOscillatorCycle()[i] = f.uniform (-1.0f, 1.0f);
            granulator->getNoiseCycle()[i] = f.uniform (-1.0f, 1.0f);
        }

        std::array<float, 50> outLeft{}, outRight{};
        granulator->process (outLeft.data(), outRight.data(), period);
        for (size_t n = 0; n < 50; ++n)
        {
            counts.nonFinite += std::isfinite (outLeft[n]) && std::isfinite (outRight[n]) ? 0 : 1;
            counts.audible += outLeft[n] != 0.0f ? 1 : 0;
        }
    }
    return counts;
}
} // namespace

TEST (GrainFuzz, NoNonFiniteOutputAndNoHangUnderHostileSettings)
{
    Counts counts;
    finishWithinOrEndTheRun (
        std::chrono::seconds (240), [&counts] { counts = fuzz (20000); }, "the grain fuzz loop");
    EXPECT_EQ (counts.nonFinite, 0);
    // 20000 blocks of 50 make 1000000 samples per channel, so over a tenth of the left ones must
    // be non-zero. A silent run would otherwise pass the finiteness check.
    EXPECT_GT (counts.audible, 100000);
}
