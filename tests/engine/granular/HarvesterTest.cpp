/*
 * Checks the single-channel harvester: its window curves, its output against a plain reference,
 * when grains start and end, where they read, and how settings are limited. Many tests play a
 * source of ones through the flat window, so each sounding grain adds one and the output is simply
 * the number of grains. The helper that looks for rises in that output turns it back into start
 * times. Tests that expect a grain on the very first sample call clearGrains after their settings,
 * which restarts the schedule.
 */
#include "engine/granular/GrainRenderer.h"
#include "engine/granular/Harvester.h"
#include "engine/granular/grainWindowFunctions.h"
#include "tests/support/GrainScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Block = std::array<float, kv::Harvester::blockSize>;

// A harvester with its generator, on a source of ones, playing whole grains of one sample rate.
struct OnesFixture
{
    // Must stay above the harvester: members are built in this order and destroyed in reverse, and
    // the harvester goes on drawing from this generator after construction. One test below relies
    // on that by advancing it directly.
    TessamRandomGenerator random;
    std::unique_ptr<kv::Harvester> harvester = std::make_unique<kv::Harvester> (random);
    std::vector<float> source;
    std::array<float, 4> silentCycle{};

    // The source vector is filled before the body runs, so the pointer handed over there is
    // already valid. Window 0 is flat, which makes the output a grain count.
    explicit OnesFixture (int sourceLength, float sampleRate = 44100.0f)
        : source (static_cast<size_t> (sourceLength), 1.0f)
    {
        harvester->setSampleRate (sampleRate);
        harvester->setSource (source.data(), sourceLength);
        harvester->setWindowShape (0);
        harvester->clearGrains();
    }

    Block process()
    {
        Block out{};
        // Both feeds read the same zeros with a period of one, so only the source can be heard.
        harvester->processGrains (out.data(), silentCycle.data(), silentCycle.data(), 1);
        return out;
    }

    // Every block's output, one after the other.
    std::vector<float> run (int blocks)
    {
        std::vector<float> all;
        for (int b = 0; b < blocks; ++b)
        {
            const Block out = process();
            all.insert (all.end(), out.begin(), out.end());
        }
        return all;
    }
};

// Sample indices at which the number of sounding grains (the output on a source of ones with a
// flat window) rises, each with the number of grains that started there.
std::vector<std::pair<int, int>> starts (const std::vector<float>& output)
{
    std::vector<std::pair<int, int>> result;
    // Starting from zero makes a grain that sounds on sample 0 count as a start there.
    float previous = 0.0f;
    for (size_t i = 0; i < output.size(); ++i)
    {
        // Rounding absorbs small summing errors. The output 0, 1, 1, 3 gives (1, 1) and (3, 2). A
        // grain that ends on the sample where another starts cancels it, so tests that need exact
        // starts must choose lengths that avoid this.
        const int added = static_cast<int> (std::lround (output[i] - previous));
        if (added > 0)
            result.emplace_back (static_cast<int> (i), added);
        previous = output[i];
    }
    return result;
}
} // namespace

TEST (GrainWindows, ShapesAtKnownPoints)
{
    struct Case
    {
        int window;
        float x, expected;
    };
    // Window 0 is flat, 8 rises as x and 9 falls as 1 - x. The less obvious values are sin(pi / 4)
    // = 0.70710678 for window 4, 0.5 cubed = 0.125 for window 6 and 0.75 cubed = 0.421875 for
    // window 7.
    const Case cases[] = {
        {0, 0.3f, 1.0f},         {1, 0.25f, 0.5f},      {1, 0.75f, 0.5f}, {2, 0.05f, 0.5f},
        {2, 0.5f, 1.0f},         {2, 0.95f, 0.5f},      {3, 0.25f, 0.5f}, {3, 0.5f, 1.0f},
        {4, 0.25f, 0.70710678f}, {5, 0.05f, 0.5f},      {5, 0.5f, 1.0f},  {5, 0.95f, 0.5f},
        {6, 0.5f, 0.125f},       {7, 0.25f, 0.421875f}, {8, 0.3f, 0.3f},  {9, 0.3f, 0.7f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR (kv::grainWindowFunctions[static_cast<size_t> (c.window)](c.x), c.expected, 1e-6f)
            << "window " << c.window << " at " << c.x;
}

// The shipped renderer against the plain reference, block by block from the same seed, for every
// window and direction mode, with every random amount in play.
TEST (Harvester, MatchesTheReferenceOnSeededRuns)
{
    struct Variant
    {
        int period;
        float tuneCents, tuneRandomCents;
        int lengthMs;
        float grainsPerSecond;
        // The first six variants leave these out and run with both feeds on; the last three switch
        // off both, the noise or the oscillator.
        float oscillatorFeed = 0.4f, noiseFeed = 0.2f;
    };
    // The short period with raised grains needs more than one wrap of the cycle per sample; the
    // densest variant starts more grains per block than are rendered together. Rates up to 2
    // read the source and the cycles through short contiguous stretches, faster ones lane by
    // lane; grains without feeds skip the cycles.
    const Variant variants[] = {
        {109, 0.0f, 700.0f, 60, 900.0f},
        {2, 1900.0f, 600.0f, 15, 900.0f},
        {917, -700.0f, 1200.0f, 1, 900.0f},
        {50, 0.0f, 300.0f, 1, 48000.0f},
        {109, 0.0f, 0.0f, 40, 900.0f}, // whole rates land exactly on the period
        {37, 1200.0f, 0.0f, 30, 900.0f},
        {109, 0.0f, 1200.0f, 60, 900.0f, 0.0f, 0.0f},
        {23, 600.0f, 700.0f, 20, 900.0f, 0.7f, 0.0f},
        {64, 1150.0f, 100.0f, 45, 900.0f, 0.0f, 0.5f},
    };

    // Every loop the processor can run.
    using Set = kv::GrainRenderer::InstructionSet;
    // The value is an upper limit, so the failure text prints the set really in use, not the one
    // asked for.
    for (const Set widest : {Set::baseline, Set::avx2, Set::avx512})
    {
        kv::GrainRenderer::limitInstructionSet (widest);
        for (const auto& variant : variants)
            for (int window = 0; window < kv::numGrainWindows; ++window)
                for (int direction = 0; direction <= 4; ++direction)
                {
                    GrainScenario s;
                    s.grainsPerSecond = variant.grainsPerSecond;
                    s.rateRandom = 1.0f;
                    s.lengthMs = variant.lengthMs;
                    s.lengthRandom = 0.8f;
                    s.window = window;
                    s.direction = direction;
                    s.oscillatorFeed = variant.oscillatorFeed;
                    s.noiseFeed = variant.noiseFeed;
                    s.tuneCents = variant.tuneCents;
                    s.tuneRandomCents = variant.tuneRandomCents;
                    s.levelRandom = 0.5f;
                    s.positionSamples = 3000;
                    s.positionRandomSamples = 4000.0;
                    s.period = variant.period;
                    s.makeSignals (12000);

                    TessamRandomGenerator random;
                    // Both sides are built anew for each combination, so no grain or setting
                    // carries over from the last one.
                    auto shipped = std::make_unique<kv::Harvester> (random);
                    reference::Harvester plain;
                    s.applyTo (*shipped);
                    s.applyTo (plain);
                    shipped->clearGrains();
                    plain.clearGrains();

                    for (int block = 0; block < 120; ++block)
                    {
                        // The window changes halfway, while grains are sounding, and on both sides
                        // before the block is rendered. The modulo wraps the last windows round to
                        // the first ones.
                        if (block == 60)
                        {
                            shipped->setWindowShape ((window + 3) % kv::numGrainWindows);
                            plain.pendingWindow = (window + 3) % kv::numGrainWindows;
                        }
                        Block a{}, b{};
                        s.process (*shipped, a.data());
                        s.process (plain, b.data());
                        // The counts are compared before the samples, so grains that start or end
                        // at the wrong time show up as such and not as a puzzling sample error.
                        ASSERT_EQ (shipped->getNumActiveGrains(), static_cast<int> (plain.numActiveGrains()));
                        // The tolerance grows with the reference's magnitude, since rounding
                        // errors grow with the size of what is summed: a magnitude of 20 allows
                        // 2e-4. It never falls below 1e-5, so quiet samples are not held to an
                        // impossibly small error.
                        for (int n = 0; n < kv::Harvester::blockSize; ++n)
                            ASSERT_NEAR (a[static_cast<size_t> (n)], b[static_cast<size_t> (n)],
                                         1e-5f * std::max (1.0f, plain.magnitude[n]))
                                << "instruction set " << static_cast<int> (kv::GrainRenderer::instructionSetInUse())
                                << " period " << variant.period << " window " << window << " direction " << direction
                                << " block " << block << " sample " << n;
                    }
                }
    }
    // The limit is static and would otherwise stay in force for tests that run later in the same
    // process.
    kv::GrainRenderer::limitInstructionSet (Set::avx512);
}

TEST (Harvester, StartsGrainsOnTheIntervalFromTheFirstSample)
{
    OnesFixture f (100000);
    f.harvester->setGrainRate (100.0f); // 441 samples
    // A grain lasts 44100 samples and the run only 20 * 50 = 1000, so no grain ends and hides a
    // start.
    f.harvester->setGrainLengthMs (1000);
    f.harvester->clearGrains();

    const auto found = starts (f.run (20));
    ASSERT_GE (found.size(), 3u);
    EXPECT_EQ (found[0], std::make_pair (0, 1));
    EXPECT_EQ (found[1], std::make_pair (441, 1));
    EXPECT_EQ (found[2], std::make_pair (882, 1));
}

TEST (Harvester, FullRandomnessCanStartSeveralGrainsOnOneSample)
{
    OnesFixture f (100000);
    f.harvester->setGrainRate (22050.0f); // 2 samples
    // With full randomness an interval can shrink to nothing, which shows as a rise of more than
    // one. No grain of 44100 samples ends within the 150 rendered here.
    f.harvester->setRateRandom (1.0f);
    f.harvester->setGrainLengthMs (1000);

    const auto found = starts (f.run (3));
    EXPECT_TRUE (std::any_of (found.begin(), found.end(), [] (auto s) { return s.second > 1; }));
}

TEST (Harvester, CapsTheGrainsAtTwoHundredAndKeepsScheduling)
{
    OnesFixture f (500000);
    // 44100 / 4410 puts a start on every tenth sample.
    f.harvester->setGrainRate (4410.0f);
    f.harvester->setGrainLengthMs (60); // 2646 samples: 264 starts in one grain's life
    f.harvester->clearGrains();

    std::vector<float> output;
    for (int block = 0; block < 200; ++block)
    {
        const Block out = f.process();
        output.insert (output.end(), out.begin(), out.end());
        ASSERT_LE (f.harvester->getNumActiveGrains(), 200);
        // Grain 200 starts on sample 199 * 10 = 1990, in block 39, so the pool is full from block
        // 40 on. One less is accepted, because the place of a grain that has ended stays empty
        // until the next scheduled start.
        if (block >= 40)
        {
            EXPECT_GE (f.harvester->getNumActiveGrains(), 199) << block;
        }
    }
    EXPECT_EQ (f.harvester->getMaxNumGrains(), 200);

    // The skipped starts kept their rhythm: once the first grains end, new ones start on it.
    std::vector<int> laterStarts;
    for (const auto& start : starts (output))
        if (start.first > 2646)
            laterStarts.push_back (start.first);
    ASSERT_GE (laterStarts.size(), 100u);
    // The first grain ends at 2646 and its place is taken at 2650, not at once. Since ends fall on
    // samples with remainder 6 and starts on remainder 0, they never cancel in the output. A
    // schedule that paused at the cap would lose the multiples of 10.
    for (int start : laterStarts)
        EXPECT_EQ (start % 10, 0) << start;
}

TEST (Harvester, GrainsLastAtLeastOneMillisecond)
{
    OnesFixture f (100000);
    // A start every 22 samples and a length of at least 44 mean that a grain is still active at
    // the end of each block and can be visited.
    f.harvester->setGrainRate (2000.0f);
    f.harvester->setGrainLengthMs (1);
    f.harvester->setLengthRandom (1.0f);

    int shortest = 1 << 30;
    for (int block = 0; block < 200; ++block)
    {
        f.process();
        f.harvester->visitActiveGrains ([&] (const kv::Grain& g) { shortest = std::min (shortest, g.length); });
    }
    // One millisecond is 44.1 samples, cut to 44. Full length randomness must not go below that.
    EXPECT_EQ (shortest, 44);
}

TEST (Harvester, RaisedGrainReadsTwiceAsFarAndSilenceAfterTheSource)
{
    OnesFixture f (500);
    f.harvester->setGrainRate (1.0f);
    f.harvester->setGrainLengthMs (10); // 441 samples
    f.harvester->setTuneCents (1200.0f);
    f.harvester->clearGrains();

    const auto output = f.run (10);
    // 1200 cents double the reading speed, so sample 249 reads index 498 and sample 250 would read
    // index 500, past the end. The grain itself lasts 441 samples, so the silence from 250 on
    // comes from the source running out. The next grain is a second away.
    for (int n = 0; n < 450; ++n)
        ASSERT_FLOAT_EQ (output[static_cast<size_t> (n)], n < 250 ? 1.0f : 0.0f) << n;
}

TEST (Harvester, ReverseGrainStartsLaterByItsLengthAndReadsBackwards)
{
    TessamRandomGenerator random;
    auto h = std::make_unique<kv::Harvester> (random);
    std::vector<float> ramp (5000);
    // Each value equals its index, so the output shows directly which position was read.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float> (i);
    std::array<float, 4> cycle{};

    h->setSampleRate (100000.0f); // 1 ms is 100 samples
    h->setSource (ramp.data(), static_cast<int> (ramp.size()));
    h->setGrainRate (1.0f);
    h->setGrainLengthMs (1);
    h->setWindowShape (0);
    h->setDirectionMode (1);
    h->setPositionSamples (1000);
    h->clearGrains();

    std::vector<float> output;
    for (int block = 0; block < 2; ++block)
    {
        Block out{};
        h->processGrains (out.data(), cycle.data(), cycle.data(), 1);
        // Checked after the first block, when the grain still has 50 of its 100 samples to play.
        // The start is 1000 + 100 - 1 = 1099, and reading backwards ends on the set position,
        // 1000.
        if (block == 0)
        {
            h->visitActiveGrains ([] (const kv::Grain& g) { EXPECT_EQ (g.start, 1099); });
        }
        output.insert (output.end(), out.begin(), out.end());
    }
    for (int n = 0; n < 100; ++n)
        ASSERT_FLOAT_EQ (output[static_cast<size_t> (n)], static_cast<float> (1099 - n));
}

TEST (Harvester, GrainsStartingBeforeTheSourceAreSilentUntilTheyReachIt)
{
    OnesFixture f (100000);
    f.harvester->setGrainRate (1000.0f);
    f.harvester->setGrainLengthMs (20);
    f.harvester->setPositionSamples (0);
    f.harvester->setPositionRandomSamples (500.0);

    int before = 0;
    int total = 0;
    for (int block = 0; block < 400; ++block)
    {
        f.process();
        f.harvester->visitActiveGrains (
            [&] (const kv::Grain& g)
            {
                // Picks out grains in their first block, so that one lasting 882 samples is not
                // counted again in later blocks.
                if (g.counter <= kv::Harvester::blockSize)
                {
                    ++total;
                    before += g.start < 0 ? 1 : 0;
                }
            });
    }
    // The random offset goes both ways from position 0, so about half the grains begin before the
    // source. Some 450 starts keep the share well within the tolerance.
    EXPECT_NEAR (static_cast<double> (before) / total, 0.5, 0.1);

    // One grain alone: silent until its reading position reaches index 0.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        OnesFixture one (100000);
        one.harvester->setGrainRate (1.0f);
        one.harvester->setGrainLengthMs (20);
        one.harvester->setPositionRandomSamples (500.0);
        // Each attempt skips one more draw, so the grain gets a different random start.
        // clearGrains then restarts the schedule with the shifted generator.
        for (int skip = 0; skip < attempt; ++skip)
            one.random.nextBipolar();
        one.harvester->clearGrains();
        const Block first = one.process();
        int start = 0;
        one.harvester->visitActiveGrains ([&] (const kv::Grain& g) { start = g.start; });
        // Only starts from -39 to -11 will do, so that the grain reaches index 0 well inside the
        // block. A start of -25 gives 25 zeros and then ones.
        if (start >= -10 || start <= -40)
            continue;
        for (int n = 0; n < kv::Harvester::blockSize; ++n)
            EXPECT_FLOAT_EQ (first[static_cast<size_t> (n)], n < -start ? 0.0f : 1.0f) << n;
        return;
    }
    FAIL() << "no grain started shortly before the source";
}

TEST (Harvester, WindowChangeReachesSoundingGrainsAtOnce)
{
    OnesFixture f (100000);
    f.harvester->setGrainRate (1.0f);
    f.harvester->setGrainLengthMs (1000); // 44100 samples
    f.harvester->clearGrains();
    f.run (10);

    f.harvester->setWindowShape (8); // ramp up
    const Block out = f.process();
    // Ten blocks have played 500 samples, so the ramp is read at 500 / 44100 on the first sample.
    // A window kept until the next grain would still give 1.
    EXPECT_NEAR (out[0], 500.0f / 44100.0f, 1e-6f);
    EXPECT_NEAR (out[49], 549.0f / 44100.0f, 1e-6f);
}

TEST (Harvester, PositionsAreClampedToTheSource)
{
    TessamRandomGenerator random;
    auto h = std::make_unique<kv::Harvester> (random);
    std::vector<float> source (1000, 0.0f);

    // Without a source there is no last index to limit to, so the position has to stay at 0.
    h->setPosition (1.0f);
    EXPECT_EQ (h->getPositionSamples(), 0);

    h->setSource (source.data(), 1000);
    h->setPosition (1.0f);
    EXPECT_EQ (h->getPositionSamples(), 999);
    h->setPosition (0.5f);
    EXPECT_EQ (h->getPositionSamples(), 500);
    h->setPositionSamples (5000);
    EXPECT_EQ (h->getPositionSamples(), 999);

    h->setPositionRandom (0.25f);
    EXPECT_EQ (h->getPositionRandomSamples(), 250.0);
    // No rate has been set here, so the 441 also pins the harvester's initial rate of 44100.
    h->setPositionRandomMs (10.0);
    EXPECT_EQ (h->getPositionRandomSamples(), 441.0);

    // A new rate keeps the range's duration.
    h->setSampleRate (88200.0f);
    EXPECT_EQ (h->getPositionRandomSamples(), 882.0);

    h->reset();
    EXPECT_EQ (h->getPositionSamples(), 0);
}

TEST (Harvester, WithoutSourceRendersNothingAndKeepsItsSchedule)
{
    OnesFixture f (100000);
    f.harvester->setGrainRate (100.0f);
    f.harvester->setGrainLengthMs (1000);
    f.harvester->setSource (nullptr, 0);
    f.harvester->clearGrains();
    // These 250 samples are fewer than the interval of 441. Had the schedule used up its first
    // start here, the next would still be ahead and the sample checked at the end would be silent.
    for (int block = 0; block < 5; ++block)
    {
        const Block out = f.process();
        EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float x) { return x == 0.0f; }));
    }
    EXPECT_EQ (f.harvester->getNumActiveGrains(), 0);

    // The schedule did not run meanwhile: the first grain starts on the first sample.
    f.harvester->setSource (f.source.data(), static_cast<int> (f.source.size()));
    EXPECT_EQ (f.process()[0], 1.0f);
}

TEST (Harvester, SettingsStayWithinTheirRanges)
{
    TessamRandomGenerator random;
    auto h = std::make_unique<kv::Harvester> (random);
    h->setSampleRate (44100.0f);

    // A zero rate must not reach a division unchecked, a huge one gives an interval that truncates
    // to 0 and is raised to 1, and NaN has to end at 1 as well.
    h->setGrainRate (0.0f);
    EXPECT_GE (h->getSettings().startInterval, 1);
    h->setGrainRate (1e30f);
    EXPECT_EQ (h->getSettings().startInterval, 1);
    h->setGrainRate (std::nanf (""));
    EXPECT_EQ (h->getSettings().startInterval, 1);

    h->setTuneCents (std::numeric_limits<float>::infinity());
    EXPECT_EQ (h->getSettings().tuneCents, 6000.0f);
    // NaN passes ordinary comparisons unnoticed, so a plain limit might let it through; the
    // setting has to stay at a finite value.
    h->setTuneCents (std::nanf (""));
    EXPECT_EQ (h->getSettings().tuneCents, 6000.0f);
    h->setWindowShape (42);
    EXPECT_EQ (h->getSettings().window, 9);
    h->setRateRandom (5.0f);
    EXPECT_EQ (h->getSettings().intervalRandomness, 1.0f);

    // A period below one cycle sample is taken as one.
    std::vector<float> source (1000, 1.0f);
    std::array<float, 4> cycle{1.0f, 1.0f, 1.0f, 1.0f};
    h->setSource (source.data(), 1000);
    h->setGrainRate (100.0f);
    h->setOscillatorFeed (1.0f);
    h->clearGrains();
    Block out{};
    h->processGrains (out.data(), cycle.data(), cycle.data(), 0);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float x) { return std::isfinite (x); }));
}
