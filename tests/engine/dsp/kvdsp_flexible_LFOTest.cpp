/*
 * Exercises an LFO in its two ways of running: advance steps an internal phase at the control
 * rate, and evaluateAtPhase takes the phase from the caller. Both leave a result in getOutput and
 * getDisplayPhase, whereas waveformAt answers for a given phase without touching that state, so it
 * serves as the yardstick for the other two. The final test adds the amplitude scaling of the
 * derived class.
 */
#include "engine/dsp/TessamLFO.h"

#include <gtest/gtest.h>

namespace
{
constexpr float controlRate = 1378.125f;

// Brace lists fill the members in this order and those left out keep their defaults; 0.5 for skew
// and warp leaves the waveforms symmetric and unbent.
struct Settings
{
    float shape = 0.0f, skew = 0.5f, warp = 0.5f, offset = 0.0f;
};

// Takes the base class by reference, so it can set up a TessamLFO as well. No frequency is set,
// which leaves the free-running rate at its initial 1 Hz.
void configure (kvdsp_flexible_LFO& lfo, const Settings& s)
{
    lfo.setSampleRate (controlRate);
    lfo.setShape (s.shape);
    lfo.setSkew (s.skew);
    lfo.setWarp (s.warp);
    lfo.setPhaseOffset (s.offset);
}

kvdsp_flexible_LFO makeLFO (const Settings& s)
{
    kvdsp_flexible_LFO lfo;
    configure (lfo, s);
    return lfo;
}
} // namespace

TEST (FlexibleLFO, ShapesAtChosenPhases)
{
    struct Case
    {
        Settings settings;
        float x, expected;
    };
    // A triangle peaks at x = skew: with skew 0.2, x = 0.1 is halfway up, 0.1 / 0.2 = 0.5, and x =
    // 0.6 halfway down, (1 - 0.6) / (1 - 0.2) = 0.5. For the pulse, skew is the share of the cycle
    // spent high. Warp 1 lifts the low end to 0.001 and warp 0 lowers the peak to 0.999,
    // differences the tolerance of 1e-4 can still see.
    const Case cases[] = {
        // Double-hump sine.
        {{0.0f}, 0.0f, 0.0f},
        {{0.0f}, 0.125f, 0.5f},
        {{0.0f}, 0.25f, 1.0f},
        {{0.0f}, 0.5f, 0.0f},
        {{0.0f}, 0.75f, 1.0f},
        // Single hump.
        {{0.25f}, 0.0f, 0.0f},
        {{0.25f}, 0.25f, 0.5f},
        {{0.25f}, 0.5f, 1.0f},
        // Halfway between the hump and the triangle.
        {{0.5f}, 0.25f, 0.5f},
        {{0.5f}, 0.5f, 1.0f},
        // Symmetric and skewed triangles.
        {{0.75f}, 0.25f, 0.5f},
        {{0.75f}, 0.5f, 1.0f},
        {{0.75f}, 0.75f, 0.5f},
        {{0.75f, 0.2f}, 0.1f, 0.5f},
        {{0.75f, 0.2f}, 0.6f, 0.5f},
        // Pulse high for the first quarter.
        {{1.0f, 0.25f}, 0.1f, 1.0f},
        {{1.0f, 0.25f}, 0.24f, 1.0f},
        {{1.0f, 0.25f}, 0.26f, 0.0f},
        {{1.0f, 0.25f}, 0.9f, 0.0f},
        // Warp bends the output's ends.
        {{0.0f, 0.5f, 1.0f}, 0.0f, 0.001f},
        {{0.0f, 0.5f, 1.0f}, 0.25f, 1.0f},
        {{0.0f, 0.5f, 0.0f}, 0.0f, 0.0f},
        {{0.0f, 0.5f, 0.0f}, 0.25f, 0.999f},
    };
    for (const auto& c : cases)
    {
        const auto lfo = makeLFO (c.settings);
        EXPECT_NEAR (lfo.waveformAt (c.x), c.expected, 1e-4f)
            << "shape " << c.settings.shape << ", skew " << c.settings.skew << ", warp " << c.settings.warp << ", x "
            << c.x;
    }
}

TEST (FlexibleLFO, SkewBendsTheHumpsTowardsItsSide)
{
    // A skew below a half moves the double hump's first peak earlier.
    const auto lfo = makeLFO ({0.0f, 0.3f});
    float peakAt = 0.0f, peak = -1.0f;
    // Only the first half is scanned, as the second hump reaches the same height. Without skew the
    // peak would be at 0.25, above the limit of 0.24.
    for (float x = 0.0f; x < 0.5f; x += 0.001f)
        if (lfo.waveformAt (x) > peak)
        {
            peak = lfo.waveformAt (x);
            peakAt = x;
        }
    EXPECT_LT (peakAt, 0.24f);
    EXPECT_NEAR (peak, 1.0f, 1e-3f);
}

TEST (FlexibleLFO, MorphIsContinuousAtTheRegionBorders)
{
    for (float border : {0.25f, 0.75f})
        for (float x : {0.1f, 0.3f, 0.5f, 0.8f})
        {
            const auto below = makeLFO ({border - 1e-4f, 0.4f});
            const auto at = makeLFO ({border, 0.4f});
            EXPECT_NEAR (below.waveformAt (x), at.waveformAt (x), 1e-3f) << "shape " << border << ", x " << x;
        }
}

TEST (FlexibleLFO, SkewIsHeldInsideItsRange)
{
    for (float x : {0.0f, 0.0005f, 0.3f, 0.9995f, 1.0f})
        for (float shape : {0.0f, 0.5f, 0.75f, 1.0f})
        {
            // Exact equality shows that 0 acts as 0.001 and 1 as 0.999. At x = 0.0005 the triangle
            // is still inside that narrow rise, which a skew of 0 would leave without any width.
            EXPECT_EQ (makeLFO ({shape, 0.0f}).waveformAt (x), makeLFO ({shape, 0.001f}).waveformAt (x));
            EXPECT_EQ (makeLFO ({shape, 1.0f}).waveformAt (x), makeLFO ({shape, 0.999f}).waveformAt (x));
            EXPECT_TRUE (std::isfinite (makeLFO ({shape, 0.0f}).waveformAt (x)));
        }
}

TEST (FlexibleLFO, EvaluatesAtAPhaseWrappedIntoOneCycle)
{
    struct Case
    {
        float phase, offset, evaluatedAt, displayPhase;
    };
    // The offset moves where the waveform is read but not the displayed phase: 0.9 with offset 0.2
    // is read at 1.1 - 1 = 0.1 and displayed as 0.9. A phase of exactly 1 stays 1 and is not
    // folded to 0.
    for (const auto c : {Case{-0.3f, 0.0f, 0.7f, 0.7f}, Case{2.5f, 0.0f, 0.5f, 0.5f}, Case{1.0f, 0.0f, 1.0f, 1.0f},
                         Case{0.9f, 0.2f, 0.1f, 0.9f}, Case{-2.25f, 0.5f, 0.25f, 0.75f}})
    {
        // The off-centre skew tells a phase from its mirror image; a symmetric triangle gives 0.3
        // and 0.7 the same value.
        auto lfo = makeLFO ({0.75f, 0.4f, 0.5f, c.offset});
        const float value = lfo.evaluateAtPhase (c.phase);
        EXPECT_NEAR (value, lfo.waveformAt (c.evaluatedAt), 1e-5f) << "phase " << c.phase;
        EXPECT_EQ (lfo.getOutput(), value);
        EXPECT_NEAR (lfo.getDisplayPhase(), c.displayPhase, 1e-6f) << "phase " << c.phase;
    }
}

TEST (FlexibleLFO, WildSyncedPhasesStayFiniteAndReturn)
{
    // At 1e30 neighbouring floats lie far more than 1 apart, so a wrap that subtracts 1 repeatedly
    // would never end. The range checks also fail on NaN, since comparisons with it are false.
    for (float p : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        auto lfo = makeLFO ({0.3f});
        const float value = lfo.evaluateAtPhase (p);
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << p;
        EXPECT_TRUE (lfo.getDisplayPhase() >= 0.0f && lfo.getDisplayPhase() <= 1.0f) << p;
    }
}

TEST (FlexibleLFO, FreeRunningStepEvaluatesBeforeAdvancing)
{
    auto lfo = makeLFO ({0.25f, 0.5f, 0.5f, 0.1f});
    for (int step = 0; step < 2000; ++step)
    {
        lfo.advance();
        const double expected = std::fmod (step / 1378.125, 1.0);
        // Measured around the cycle: 0.99999 against 0.00001 differs by 0.99998, which the minimum
        // below turns into 0.00002.
        const double distance = std::abs (static_cast<double> (lfo.getDisplayPhase()) - expected);
        ASSERT_LT (std::min (distance, 1.0 - distance), 1e-4) << "step " << step;
    }

    // At 1 Hz the first step is at phase 0 plus the offset, the next one 1/1378.125 later.
    auto fresh = makeLFO ({0.25f, 0.5f, 0.5f, 0.1f});
    fresh.advance();
    EXPECT_NEAR (fresh.getOutput(), fresh.waveformAt (0.1f), 1e-6f);
    fresh.advance();
    EXPECT_NEAR (fresh.getOutput(), fresh.waveformAt (0.1f + 1.0f / controlRate), 1e-6f);
}

TEST (FlexibleLFO, WaveformQueriesAndSyncedEvaluationLeaveTheFreePhaseAlone)
{
    auto queried = makeLFO ({0.6f, 0.3f, 0.7f, 0.2f});
    auto untouched = makeLFO ({0.6f, 0.3f, 0.7f, 0.2f});
    for (auto* lfo : {&queried, &untouched})
        for (int i = 0; i < 300; ++i)
            lfo->advance();

    for (float x = 0.0f; x <= 1.0f; x += 0.01f)
        queried.waveformAt (x);
    EXPECT_EQ (queried.getOutput(), untouched.getOutput());
    EXPECT_EQ (queried.getDisplayPhase(), untouched.getDisplayPhase());

    // A synced stretch in between: switching back to free running continues where it left.
    queried.evaluateAtPhase (0.37f);
    queried.evaluateAtPhase (-0.8f);
    // The synced calls replaced the output and displayed phase, so the two are compared again only
    // after a free step has rewritten both from the internal phase.
    for (auto* lfo : {&queried, &untouched})
        lfo->advance();
    EXPECT_EQ (queried.getOutput(), untouched.getOutput());
    EXPECT_EQ (queried.getDisplayPhase(), untouched.getDisplayPhase());
}

TEST (FlexibleLFO, ResetPhaseRestartsTheCycle)
{
    auto lfo = makeLFO ({0.75f});
    for (int i = 0; i < 500; ++i)
        lfo.advance();
    lfo.resetPhase();
    // This step evaluates phase 0 before moving on, so the displayed phase is exactly 0.
    lfo.advance();
    EXPECT_EQ (lfo.getDisplayPhase(), 0.0f);
    EXPECT_NEAR (lfo.getOutput(), 0.0f, 1e-6f);
}

TEST (TessamLFO, SourceScalesByAmplitudeWhileTheRawOutputStaysUnscaled)
{
    TessamLFO lfo;
    configure (lfo, {0.25f});
    EXPECT_TRUE (lfo.amplitudeInput.multiplicative);
    EXPECT_EQ (lfo.amplitudeInput.value, 1.0f);

    lfo.evaluateAtPhase (0.5f);
    EXPECT_NEAR (lfo.getValue(), 1.0f, 1e-5f);

    // Takes effect without another evaluation: the peak of 1 times 0.25 reads as 0.25.
    lfo.amplitudeInput.setValue (0.25f);
    EXPECT_NEAR (lfo.getValue(), 0.25f, 1e-5f);
    EXPECT_NEAR (lfo.getOutput(), 1.0f, 1e-5f);

    kv::SignalMatrix::Source& source = lfo;
    EXPECT_NEAR (source.getValue(), 0.25f, 1e-5f);
}
