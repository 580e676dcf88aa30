/*
 * Checks how the stereo granulator turns parameters 6 to 20 and their modulation into settings for
 * its two harvesters, and how it passes them the source and the cycle buffers. Parameter and
 * modulation changes show in the settings at once, without a call to process. Values persist
 * within a test, so later steps often build on earlier ones. Rendering tests restart the grains
 * after their settings, so that one begins on the first sample.
 */
#include "engine/granular/TessamGranulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// GoogleTest builds a new fixture for each test, so settings do not leak between them. The
// generator comes first because the granulator is constructed with it.
struct GranulatorFixture : ::testing::Test
{
    TessamRandomGenerator random;
    std::unique_ptr<TessamGranulator> granulator = std::make_unique<TessamGranulator> (random);
    std::vector<float> source = std::vector<float> (44100, 0.5f);

    void SetUp() override { granulator->setSampleRate (44100.0); }

    void useSource() { granulator->setSource (source.data(), source.data(), static_cast<int> (source.size())); }

    void modulate (int parameter, float value) { granulator->getModInput (parameter).setValue (value); }

    // Returns a copy of the settings, so it has to be called again after a change.
    kv::Harvester::Settings left() { return granulator->getLeftHarvester().getSettings(); }
    kv::Harvester::Settings right() { return granulator->getRightHarvester().getSettings(); }
};

constexpr float inf = std::numeric_limits<float>::infinity();
} // namespace

TEST_F (GranulatorFixture, MapsTheDocumentedCases)
{
    useSource();

    granulator->setParameter (6, 10.0f);
    modulate (6, 1.0f); // 10 + 99 grains per second, limited to 100
    // 44100 / 100 = 441.
    EXPECT_EQ (left().startInterval, 441);
    EXPECT_EQ (right().startInterval, 441);

    granulator->setParameter (8, 2400.0f);
    granulator->setParameter (9, 100.0f);
    modulate (8, 0.5f);
    // The sum goes past the limit of 6000 cents and is cut there.
    EXPECT_EQ (left().tuneCents, 6000.0f);
    modulate (8, 0.0f);
    modulate (9, -0.5f);
    // 2400 + 100 - 50: at -0.5, input 9 takes away 50 cents.
    EXPECT_EQ (right().tuneCents, 2450.0f);

    granulator->setParameter (10, 150.0f);
    modulate (10, -1.0f);
    EXPECT_EQ (left().grainLength, 44); // 1 ms

    granulator->setParameter (12, 0.5f);
    // The amount is cubed: 0.125 * 44100 = 5512.5, which becomes a whole 5512. Parameter 11 below
    // follows the same curve, from 0.5 to 0.125.
    EXPECT_EQ (left().positionRandomRange, 5512.0);
    EXPECT_EQ (granulator->getPositionRandomSamples(), 5512.0);

    granulator->setParameter (13, 600.0f);
    // Half of the 1200 range, cubed, gives 0.125 * 1200 = 150.
    EXPECT_NEAR (right().tuneRandomCents, 150.0f, 1e-3f);

    granulator->setParameter (11, 0.5f);
    EXPECT_EQ (left().intervalRandomness, 0.125f);
    granulator->setParameter (14, 0.5f);
    modulate (14, 0.5f);
    EXPECT_EQ (left().lengthRandomness, 1.0f);

    granulator->setParameter (15, 0.25f);
    modulate (15, 1.0f);
    // 0.25 + 1 is cut to 1, and for the noise 0.25 - 1 is raised to 0.
    EXPECT_EQ (left().oscillatorFeed, 1.0f);
    granulator->setParameter (16, 0.25f);
    modulate (16, -1.0f);
    EXPECT_EQ (left().noiseFeed, 0.0f);
    granulator->setParameter (18, 0.5f);
    EXPECT_EQ (right().levelRandomness, 0.5f);

    // The level is not limited, and the display shows the applied value.
    granulator->setParameter (17, 2.0f);
    modulate (17, 1.0f);
    EXPECT_EQ (left().level, 3.0f);
    EXPECT_EQ (granulator->getDisplayLevel(), 3.0f);

    granulator->setParameter (19, 3.4f);
    EXPECT_EQ (left().window, 3);
    granulator->setParameter (20, 2.5f); // halves to even
    EXPECT_EQ (right().directionMode, 2);
    // A direction beyond the known modes falls back to 0 and is not limited to the highest one.
    granulator->setParameter (20, 7.0f);
    EXPECT_EQ (right().directionMode, 0);
}

TEST_F (GranulatorFixture, SourcePositionModulationReturningToZeroStaysPut)
{
    useSource();
    granulator->setParameter (7, 0.5f);
    EXPECT_EQ (granulator->getSourcePositionSamples(), 22050);

    // 22050 + 0.25 * 44100 = 33075.
    modulate (7, 0.25f);
    EXPECT_EQ (granulator->getSourcePositionSamples(), 33075);
    // Zero modulation leaves the position where the last modulation put it; only setting the
    // parameter again brings it back.
    modulate (7, 0.0f);
    EXPECT_EQ (granulator->getSourcePositionSamples(), 33075);

    granulator->setParameter (7, 0.5f);
    EXPECT_EQ (granulator->getSourcePositionSamples(), 22050);
    EXPECT_EQ (granulator->getRightHarvester().getPositionSamples(), 22050);

    modulate (7, 2.0f);
    // Limited to the last index, one less than the length of 44100.
    EXPECT_EQ (granulator->getSourcePositionSamples(), 44099);
}

// The matrix reaches the parameters through the inputs as registered destinations.
TEST_F (GranulatorFixture, InputsActAsMatrixDestinations)
{
    // With a source fixed at 1, a destination receives exactly the amount of its connection.
    struct Constant : kv::SignalMatrix::Source
    {
        float getValue() override { return 1.0f; }
    };
    Constant one;
    kv::SignalMatrix matrix;
    matrix.addSource (&one);
    // The order of registration sets the destination numbers: parameter 6 becomes 0 and parameter
    // 10 becomes 4, as the connections below assume.
    for (int parameter = 6; parameter <= 18; ++parameter)
        matrix.addDestination (&granulator->getModInput (parameter));

    granulator->setParameter (6, 10.0f);
    matrix.setConnection (0, 0, 0.5f);  // "# GRAINS"
    matrix.setConnection (0, 4, -1.0f); // "GRAIN LENGTH"
    matrix.processMatrix();

    // Half modulation adds 49.5 to the 10 grains per second, and 44100 / 59.5 is cut to 741
    // samples.
    EXPECT_EQ (left().startInterval, static_cast<int> (44100.0f / 59.5f));
    EXPECT_EQ (left().grainLength, 44);
}

// The modulation can carry anything; every setting stays finite and in range.
TEST_F (GranulatorFixture, ExtremeModulationKeepsSettingsInRange)
{
    useSource();
    for (int parameter = 6; parameter <= 20; ++parameter)
        granulator->setParameter (parameter, 0.5f);
    const float extremes[] = {std::nanf (""), inf, -inf, 3e38f, -3e38f, 1e-45f};
    for (float m : extremes)
        for (int parameter = 6; parameter <= 18; ++parameter)
        {
            // Parameter 8 gets the extreme as its base value too, so the tuning has to cope with
            // bad values from both sides.
            granulator->setParameter (parameter, parameter == 8 ? m : 0.5f);
            modulate (parameter, m);
            const auto s = left();
            ASSERT_GE (s.startInterval, 1) << m;
            ASSERT_LE (s.startInterval, 44100);
            ASSERT_TRUE (std::isfinite (s.tuneCents) && std::fabs (s.tuneCents) <= 6000.0f) << m;
            ASSERT_TRUE (s.grainLength >= 44 && s.grainLength <= 44100) << m;
            ASSERT_TRUE (s.intervalRandomness >= 0.0f && s.intervalRandomness <= 1.0f) << m;
            ASSERT_TRUE (s.lengthRandomness >= 0.0f && s.lengthRandomness <= 1.0f) << m;
            ASSERT_TRUE (std::isfinite (s.level)) << m;
            ASSERT_TRUE (s.positionRandomRange >= 0.0 && s.positionRandomRange <= 44100.0) << m;
            ASSERT_TRUE (s.startPosition >= 0.0 && s.startPosition < 44100.0) << m;
        }

    // Each scaled input overflows to an infinity of opposite sign and their sum is NaN, which has
    // to become 0 cents and not one of the limits.
    granulator->setParameter (8, 0.0f);
    granulator->setParameter (9, 0.0f);
    modulate (8, 3e38f);
    modulate (9, -3e38f); // inf - inf
    EXPECT_EQ (left().tuneCents, 0.0f);
}

TEST_F (GranulatorFixture, WithoutSampleGrainsCarryOnlyTheFeeds)
{
    granulator->setParameter (6, 100.0f);
    granulator->setParameter (10, 100.0f);
    granulator->setParameter (17, 1.0f);
    granulator->setParameter (19, 0.0f);
    granulator->clearGrains();

    // A period of 10 needs 11 values, one more than the period.
    std::fill_n (granulator->getOscillatorCycle(), 11, 1.0f);
    std::fill_n (granulator->getNoiseCycle(), 11, 1.0f);

    const auto render = [&]
    {
        std::array<float, 50> l{}, r{};
        granulator->process (l.data(), r.data(), 10);
        return std::make_pair (l, r);
    };
    // Both feeds are still at zero and there is no source, so grains have nothing to play even
    // though the cycles hold ones.
    const auto silent = render().first;
    EXPECT_TRUE (std::all_of (silent.begin(), silent.end(), [] (float x) { return x == 0.0f; }));

    granulator->setParameter (15, 1.0f);
    // Restarting puts a new grain on the first sample. With a flat window, level 1 and full
    // oscillator feed it passes the cycle's 1 unchanged.
    granulator->clearGrains();
    const auto [left, right] = render();
    EXPECT_FLOAT_EQ (left[0], 1.0f);
    EXPECT_FLOAT_EQ (right[0], 1.0f);
}

TEST_F (GranulatorFixture, PlaysEachChannelOnItsSide)
{
    std::vector<float> right (44100, 1.0f);
    granulator->setSource (source.data(), right.data(), 44100);
    granulator->setParameter (6, 100.0f);
    granulator->setParameter (10, 100.0f);
    granulator->setParameter (17, 1.0f);
    granulator->setParameter (19, 0.0f);
    granulator->clearGrains();

    std::array<float, 50> l{}, r{};
    granulator->process (l.data(), r.data(), 10);
    // With an interval of 441 samples only one grain sounds here, so the output equals the
    // channel's own constant.
    EXPECT_FLOAT_EQ (l[10], 0.5f);
    EXPECT_FLOAT_EQ (r[10], 1.0f);
}

TEST (TessamGranulator, CyclePeriodIsRoundedAndLimited)
{
    EXPECT_EQ (TessamGranulator::cyclePeriod (44100.0, 441.0), 100);
    EXPECT_EQ (TessamGranulator::cyclePeriod (5.0, 2.0), 2); // 2.5 to even
    EXPECT_EQ (TessamGranulator::cyclePeriod (192000.0, 10.0), TessamGranulator::maxCyclePeriod);
    EXPECT_EQ (TessamGranulator::cyclePeriod (192000.0, 1.0), TessamGranulator::maxCyclePeriod);
    // A frequency of zero asks for an endless period and gets the longest one, while NaN gets the
    // shortest.
    EXPECT_EQ (TessamGranulator::cyclePeriod (44100.0, 0.0), TessamGranulator::maxCyclePeriod);
    EXPECT_EQ (TessamGranulator::cyclePeriod (22050.0, 15000.0), 1);
    EXPECT_EQ (TessamGranulator::cyclePeriod (44100.0, std::nan ("")), 1);
}

// The voice renders period + 1 values; the one after them is defined before any grain reads it,
// and a period beyond the buffers is limited to them.
TEST_F (GranulatorFixture, CycleBuffersAreReadOnlyWhereDefined)
{
    useSource();
    granulator->setParameter (6, 100.0f);
    granulator->setParameter (15, 1.0f);
    granulator->setParameter (16, 1.0f);
    float* cycle = granulator->getOscillatorCycle();
    for (int i = 0; i <= 20; ++i)
        cycle[i] = static_cast<float> (i);

    std::array<float, 50> l{}, r{};
    granulator->process (l.data(), r.data(), 20);
    // For a period of 20, index 20 stands for the start of the next cycle, so index 21 must match
    // index 1. The call to process writes it into the buffer itself.
    EXPECT_EQ (cycle[21], cycle[1]);

    // Only the first 22 entries have been filled by now, so the long periods also reach values the
    // test never wrote, and these must be finite.
    for (int period : {TessamGranulator::maxCyclePeriod, 1000000, -5})
    {
        granulator->process (l.data(), r.data(), period);
        EXPECT_TRUE (std::all_of (l.begin(), l.end(), [] (float x) { return std::isfinite (x); }));
    }
    // The buffers need room for maxCyclePeriod + 2 values, and a period of 1000000 must not write
    // beyond that.
    EXPECT_EQ (cycle[TessamGranulator::maxCyclePeriod + 1], cycle[1]);
}
