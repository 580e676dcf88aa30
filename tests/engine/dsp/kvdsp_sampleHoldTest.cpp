/*
 * Checks a block that takes a value at the start of each period and holds it, or glides to it,
 * until the next. In free mode the periods come from the block's own clock; in synced mode they
 * come from the position passed to processTick, multiplied by the frequency. With the random
 * source switched off, inputs that differ from tick to tick let the held value tell which tick
 * began the period.
 */
#include "engine/dsp/TessamSH.h"

#include <gtest/gtest.h>

namespace
{
constexpr float controlRate = 1378.125f;

struct SampleHold : ::testing::Test
{
    // Must be declared before sh, which is built with a reference to it; members are constructed
    // in declaration order.
    TessamRandomGenerator random;
    TessamSH sh{random};

    void SetUp() override { sh.setSampleRate (controlRate); }

    // Ticks in free mode with the tick index as input; returns the ticks where a period began.
    std::vector<int> periodStarts (int ticks)
    {
        std::vector<int> starts;
        sh.setUseRandom (false);
        for (int t = 0; t < ticks; ++t)
        {
            sh.processTick (static_cast<float> (t), 0.0);
            // Inputs are the tick numbers, so equality means the value was taken on this very
            // tick. A glide would hide that, so smoothing has to be off.
            if (sh.getValue() == static_cast<float> (t))
                starts.push_back (t);
        }
        return starts;
    }
};
} // namespace

TEST_F (SampleHold, FreeClockKeepsTheFractionalOvershoot)
{
    sh.setFrequency (10.0f);
    const auto starts = periodStarts (20000);
    ASSERT_GT (starts.size(), 100u);
    for (size_t i = 1; i < starts.size(); ++i)
    {
        // The period is 1378.125 / 10 = 137.8125 ticks. A clock restarting from zero each time
        // would give 138 throughout and miss the mean checked below.
        const int gap = starts[i] - starts[i - 1];
        ASSERT_TRUE (gap == 137 || gap == 138) << gap;
    }
    const double meanGap =
        static_cast<double> (starts.back() - starts.front()) / static_cast<double> (starts.size() - 1);
    EXPECT_NEAR (meanGap, 137.8125, 0.05);
}

TEST_F (SampleHold, HoldsTheInputOfTheTickThatStartedThePeriod)
{
    sh.setFrequency (controlRate / 50.0f);
    const auto starts = periodStarts (400);
    ASSERT_FALSE (starts.empty());

    sh.setUseRandom (false);
    // Forces a new period on the next tick wherever the 50-tick clock stands; the 8 comes one tick
    // later and must be ignored.
    sh.retrigger();
    sh.processTick (7.0f, 0.0);
    sh.processTick (8.0f, 0.0);
    EXPECT_EQ (sh.getValue(), 7.0f);
}

TEST_F (SampleHold, SyncedPeriodsStartAtWholeCycles)
{
    struct Case
    {
        double from, to;
        float rate;
        bool newPeriod;
    };
    // A period begins when the whole part of position times frequency changes, backwards too: 0.4
    // and 0.6 at 2 give 0.8 and 1.2, so one begins, while 0.1 and 0.2 at 4 give 0.4 and 0.8. For
    // -0.5 and 0.5 the whole part is 0 once the fraction is dropped, so none begins.
    for (const auto c : {Case{0.9, 1.1, 1.0f, true}, Case{-0.5, 0.5, 1.0f, false}, Case{1.2, 1.9, 1.0f, false},
                         Case{2.9, 3.0, 1.0f, true}, Case{0.4, 0.6, 2.0f, true}, Case{3.0, 2.5, 1.0f, true},
                         Case{0.1, 0.2, 4.0f, false}})
    {
        TessamSH s{random};
        s.setSampleRate (controlRate);
        s.setSync (true);
        s.setFrequency (c.rate);
        s.setUseRandom (false);
        s.processTick (1.0f, c.from);
        s.processTick (2.0f, c.to);
        EXPECT_EQ (s.getValue(), c.newPeriod ? 2.0f : 1.0f) << c.from << " to " << c.to << " at " << c.rate;
    }
}

TEST_F (SampleHold, SyncedBlockTakesAValueOnItsFirstTick)
{
    sh.setSync (true);
    sh.setUseRandom (false);
    sh.processTick (0.6f, 0.3);
    EXPECT_EQ (sh.getValue(), 0.6f);

    sh.processTick (0.9f, 0.4);
    // 0.4 and 0.45 lie in the same cycle, so without this call the 0.8 would not be taken.
    sh.retrigger();
    sh.processTick (0.8f, 0.45);
    EXPECT_EQ (sh.getValue(), 0.8f);
}

TEST_F (SampleHold, GlideCoversTheChosenFractionOfThePeriod)
{
    struct Case
    {
        float smoothing;
        int tick;
        float expected;
    };
    // Synced at one cycle per beat, ticked every hundredth of a beat from 0 to 1 to 2: the
    // value moves from 1 (taken at 0) to 2 (taken at 1).
    for (const auto c : {Case{0.0f, 0, 2.0f}, Case{0.0f, 50, 2.0f}, Case{0.25f, 0, 1.0f}, Case{0.25f, 12, 1.48f},
                         Case{0.25f, 25, 2.0f}, Case{0.25f, 80, 2.0f}, Case{1.0f, 50, 1.5f}, Case{1.0f, 99, 1.99f}})
    {
        TessamSH s{random};
        s.setSampleRate (controlRate);
        s.setSync (true);
        s.setFrequency (1.0f);
        s.setSmoothing (c.smoothing);
        s.setUseRandom (false);
        s.processTick (1.0f, 0.5);
        // Still in the cycle that took the 1, so this 0 is dropped.
        s.processTick (0.0f, 0.99);
        float value = 0.0f;
        // Tick 0 takes the 2 and starts the glide. Smoothing 0.25 makes it last 25 ticks, so tick
        // 12 gives 1 + 12 / 25 = 1.48.
        for (int t = 0; t <= c.tick; ++t)
            value = s.processTick (2.0f, 1.0 + t * 0.01);
        EXPECT_NEAR (value, c.expected, 1e-4f) << "smoothing " << c.smoothing << ", tick " << c.tick;
    }
}

TEST_F (SampleHold, FullSmoothingIsAContinuousRamp)
{
    // Random values lie in 0..1 and a full glide spans the 100-tick period, so a step is at most
    // 0.01; the limit below adds a little room for rounding.
    sh.setFrequency (controlRate / 100.0f);
    sh.setSmoothing (1.0f);
    float previous = sh.processTick (0.0f, 0.0);
    for (int t = 1; t < 3000; ++t)
    {
        const float value = sh.processTick (0.0f, 0.0);
        ASSERT_LT (std::abs (value - previous), 0.0101f) << "tick " << t;
        previous = value;
    }
}

TEST_F (SampleHold, RandomValuesComeFromTheOwnersGenerator)
{
    TessamSH other{random};
    for (auto* s : {&sh, &other})
    {
        s->setSampleRate (controlRate);
        s->setSync (true);
    }

    // Starts in the same state as the shared generator, so it predicts the draws, one for sh and
    // then one for other on each beat. Equal states at the end rule out extra draws.
    TessamRandomGenerator reference;
    for (int beat = 0; beat < 100; ++beat)
        for (auto* s : {&sh, &other})
        {
            s->processTick (0.0f, beat);
            const float expected = reference.nextUnipolar();
            ASSERT_EQ (s->getValue(), expected) << "beat " << beat;
            ASSERT_TRUE (expected >= 0.0f && expected <= 1.0f);
        }
    EXPECT_EQ (random.getState(), reference.getState());
}

TEST_F (SampleHold, SwitchingModesKeepsTheHeldValue)
{
    sh.setFrequency (controlRate / 10.0f);
    sh.setUseRandom (false);
    ASSERT_FALSE (periodStarts (30).empty());

    sh.setSync (true);
    sh.setFrequency (1.0f);
    sh.processTick (99.0f, 0.5);
    EXPECT_EQ (sh.getValue(), 99.0f) << "a fresh block's first synced tick starts a period";

    sh.processTick (98.0f, 0.7);
    // Returning to free mode does not itself begin a period, so the 97 is passed over.
    sh.setSync (false);
    sh.processTick (97.0f, 0.0);
    EXPECT_EQ (sh.getValue(), 99.0f);
}

TEST_F (SampleHold, FreeFrequencyFollowsTheSampleRate)
{
    sh.setFrequency (10.0f);
    // Set after the frequency, so the period has to follow: 2756.25 / 10 = 275.625 ticks, seen as
    // gaps of 275 or 276.
    sh.setSampleRate (controlRate * 2.0f);
    const auto starts = periodStarts (2000);
    ASSERT_GE (starts.size(), 2u);
    EXPECT_NEAR (starts[1] - starts[0], 275.6, 1.0);
}
