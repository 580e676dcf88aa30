// Cost of the grain renderer per grain-sample: 200 active grains in each of two harvesters (left
// and right), randomised lengths, playback rates, directions and positions at 48 kHz, for every
// window shape; the shipped harvester and the plain reference, on the same seeded input, with the
// largest difference between them relative to the magnitude of the summed grains. Measured for
// every instruction set the processor runs, or those named as arguments.

#include "bench/common/BenchInstructionSets.h"
#include "engine/granular/Harvester.h"
#include "tests/support/GrainScenario.h"
#include "tests/support/ReferenceHarvester.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Times two grain renderers on identical work and reports nanoseconds per rendered grain-sample.
// main() limits the instruction set, then calls measure() for each window shape. measure() builds
// a fresh pair of harvesters of either kind per repetition, runs both through an untimed warm-up
// that also compares their output, then times each pair alone over the same number of blocks. The
// equal block counts matter, because only the reference counts the samples it renders and that
// count divides both times. The medians go back to main(), which prints one row per window and a
// summary per instruction set.
constexpr int blockSize = kv::Harvester::blockSize;
constexpr int warmUpBlocks = 200;
constexpr int timedBlocks = 2000;
constexpr int repetitions = 7;

const char* const windowNames[] = {"Rectangular",  "Triangular", "Trapezoidal", "SineSquared", "Half Sine",
                                   "Rounded Rect", "Curved Up",  "Curved Down", "Ramp Up",     "Ramp Down"};

// The result depends only on the window and the seed, so repeated calls give the same input.
// measure() uses seed 1 for the left side and seed 2 for the right, which gives the two sides
// different signals.
GrainScenario scenario (int window, uint32_t seed)
{
    GrainScenario s;
    s.grainsPerSecond = 2000.0f; // far more than 200 grains can sound: the pool stays full
    s.rateRandom = 0.5f;
    s.lengthMs = 600;
    s.lengthRandom = 0.5f;
    s.window = window;
    s.direction = 4;
    s.oscillatorFeed = 0.3f;
    s.noiseFeed = 0.2f;
    s.tuneRandomCents = 1200.0f;
    s.levelRandom = 0.3f;
    s.positionSamples = 96000;
    s.positionRandomSamples = 48000.0;
    s.period = 109;
    s.makeSignals (240000, seed);
    return s;
}

// Each harvester with its own generator, as each reference has, so that both pairs schedule the
// same grains.
struct Shipped
{
    // Members are initialised in the order of their declaration, so the generators must stay above
    // the harvesters whose initialisers use them.
    TessamRandomGenerator leftRandom, rightRandom;
    std::unique_ptr<kv::Harvester> left = std::make_unique<kv::Harvester> (leftRandom);
    std::unique_ptr<kv::Harvester> right = std::make_unique<kv::Harvester> (rightRandom);
};

struct Plain
{
    reference::Harvester left, right; // each with its own generator
};

// Measures elapsed time, not processor time, so other load on the machine adds to the result;
// taking the median of the repetitions limits that. steady_clock never runs backwards, so a change
// of the system time cannot distort a run.
template <typename Run> double secondsFor (Run&& run)
{
    const auto begin = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - begin).count();
}

struct Figures
{
    // Both times are per grain-sample, not per block or output sample, so they stay comparable
    // when windows or seeds lead to different numbers of sounding grains.
    double shippedNs, referenceNs, largestError;
    int leftGrains, rightGrains;
};

Figures measure (int window)
{
    const GrainScenario leftScenario = scenario (window, 1);
    const GrainScenario rightScenario = scenario (window, 2);
    std::array<float, blockSize> out{};

    std::vector<double> shippedTimes, referenceTimes;
    double largestError = 0.0;
    int leftGrains = 0, rightGrains = 0;

    for (int repetition = 0; repetition < repetitions; ++repetition)
    {
        // New harvesters for every repetition make each one start from the same state, so the
        // seven times are samples of the same work.
        auto shipped = std::make_unique<Shipped>();
        auto plain = std::make_unique<Plain>();
        leftScenario.applyTo (*shipped->left);
        rightScenario.applyTo (*shipped->right);
        leftScenario.applyTo (plain->left);
        rightScenario.applyTo (plain->right);

        // Only the warm-up goes through this comparison, which keeps its cost out of the timings.
        // The difference is divided by the reference's magnitude for the same sample, read after r
        // has processed the block. The divisor is at least 1, so near silence does not inflate the
        // error: a difference of 0.002 counts as 0.00005 at magnitude 40, but as 0.002 at
        // magnitude 0.1.
        const auto compare = [&] (const GrainScenario& s, kv::Harvester& h, reference::Harvester& r)
        {
            std::array<float, blockSize> a{}, b{};
            s.process (h, a.data());
            s.process (r, b.data());
            for (int n = 0; n < blockSize; ++n)
                largestError = std::max (largestError, std::fabs (static_cast<double> (a[n] - b[n])) /
                                                           std::max (1.0, static_cast<double> (r.magnitude[n])));
        };
        for (int block = 0; block < warmUpBlocks; ++block)
        {
            compare (leftScenario, *shipped->left, plain->left);
            compare (rightScenario, *shipped->right, plain->right);
        }
        // Read between warm-up and timing; the values returned are those of the last repetition.
        leftGrains = shipped->left->getNumActiveGrains();
        rightGrains = shipped->right->getNumActiveGrains();

        // Taking the counter before the timed run keeps the warm-up out of the divisor. If it goes
        // from 10 million to 110 million, grainSamples is 100 million, and 0.2 s of run time
        // becomes 2 ns per grain-sample.
        const long long before = plain->left.renderedSamples + plain->right.renderedSamples;
        const double referenceSeconds = secondsFor (
            [&]
            {
                for (int block = 0; block < timedBlocks; ++block)
                {
                    leftScenario.process (plain->left, out.data());
                    rightScenario.process (plain->right, out.data());
                }
            });
        const double grainSamples =
            static_cast<double> (plain->left.renderedSamples + plain->right.renderedSamples - before);

        // The shipped pair has been through the same warm-up blocks as the reference and must run
        // the same timedBlocks here, or the reference's count would no longer fit it.
        const double shippedSeconds = secondsFor (
            [&]
            {
                for (int block = 0; block < timedBlocks; ++block)
                {
                    leftScenario.process (*shipped->left, out.data());
                    rightScenario.process (*shipped->right, out.data());
                }
            });
        // Both pairs render the same grains, so the reference's count stands for both.
        shippedTimes.push_back (shippedSeconds * 1e9 / grainSamples);
        referenceTimes.push_back (referenceSeconds * 1e9 / grainSamples);
    }

    std::sort (shippedTimes.begin(), shippedTimes.end());
    std::sort (referenceTimes.begin(), referenceTimes.end());
    // With 7 sorted values, index 3 is the median; this needs an odd number of repetitions. The
    // two lists are sorted separately, so the two medians may come from different repetitions.
    return {shippedTimes[repetitions / 2], referenceTimes[repetitions / 2], largestError, leftGrains, rightGrains};
}
} // namespace

int main (int argc, char** argv)
{
    std::printf ("grain renderer, 48000 Hz, two harvesters, median of %d runs of %d blocks\n", repetitions,
                 timedBlocks);
    for (const auto& entry : BenchInstructionSets::available (argc, argv))
    {
        // Set before measure() creates its harvesters, so they are both built and run under this
        // limit.
        kv::GrainRenderer::limitInstructionSet (entry.set);
        std::printf ("%-14s %8s %12s %14s %8s %14s   (%s)\n", "window", "grains", "shipped ns", "reference ns", "ratio",
                     "largest error", entry.name);

        std::vector<double> shipped, ratios;
        // The count must match the entries of windowNames, and the summary below relies on it too,
        // as it reads elements 4 and 5 as the middle of ten.
        for (int window = 0; window < 10; ++window)
        {
            const Figures f = measure (window);
            std::printf ("%-14s %4d/%-3d %12.3f %14.3f %7.2fx %14.2e\n", windowNames[window], f.leftGrains,
                         f.rightGrains, f.shippedNs, f.referenceNs, f.referenceNs / f.shippedNs, f.largestError);
            shipped.push_back (f.shippedNs);
            ratios.push_back (f.referenceNs / f.shippedNs);
        }
        std::sort (shipped.begin(), shipped.end());
        std::sort (ratios.begin(), ratios.end());
        // Ten values have no single middle one, so the fifth and sixth are averaged. The ratio is
        // the median of the ratios, not the ratio of the medians. After the ascending sort,
        // front() is the window with the smallest gain over the reference, which need not be the
        // one with the highest time.
        std::printf ("%s median over the windows: shipped %.3f ns per grain-sample, %.2fx faster than the "
                     "reference, slowest window %.2fx\n",
                     entry.name, 0.5 * (shipped[4] + shipped[5]), 0.5 * (ratios[4] + ratios[5]), ratios.front());
    }
    kv::GrainRenderer::limitInstructionSet (kv::GrainRenderer::InstructionSet::avx512);
    return 0;
}
