/*
 * Checks a breakpoint envelope that moves from point to point, one control tick at a time. The
 * tests build a shape, start it with noteOn, then compare levels, tick counts or the reported play
 * position with values worked out by hand. Without sync a tick returns the level at its start, so
 * a segment's end level first shows as the next segment begins. Later tests subclass the envelope
 * to act in the middle of an edit, which holds a guard: a tick gives up and repeats its level,
 * while noteOn waits.
 */
#include <gtest/gtest.h>

#include "engine/dsp/kvdsp_flexible_EG.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
constexpr float controlRate = 1378.125f; // 44100 / 32

// Time and curve describe the segment that ends at this point, so on the first point they have no
// segment to shape.
struct Point
{
    float level, time, curve;
};

void setShape (kvdsp_flexible_EG& eg, std::initializer_list<Point> shape, int loopStart = 0, int loopEnd = 0)
{
    // A new envelope already has a default shape, so its points must go before the new ones are
    // added.
    eg.clearBreakpoints();
    for (const auto& p : shape)
        eg.addBreakpoint (p.level, p.time, p.curve);
    eg.setLoopStart (loopStart);
    eg.setLoopEnd (loopEnd);
}

std::vector<float> tickLevels (kvdsp_flexible_EG& eg, int count)
{
    std::vector<float> levels;
    // The position stays at 0 here because it matters just when sync is on.
    for (int i = 0; i < count; ++i)
        levels.push_back (eg.processTick (0.0));
    return levels;
}

// Ticks until the envelope is idle; returns the number of ticks, or -1 past the limit.
int ticksUntilIdle (kvdsp_flexible_EG& eg, int limit = 100000)
{
    // The tick that ends the envelope is counted too, so a segment of time 0 gives 1.
    for (int n = 1; n <= limit; ++n)
    {
        eg.processTick (0.0);
        if (eg.isIdle())
            return n;
    }
    return -1;
}

struct Envelope : kvdsp_flexible_EG
{
    explicit Envelope (float rate = controlRate) { setSampleRate (rate); }
};
} // namespace

TEST (EnvelopeCurve, MatchesPowerLawsAndStaysInUnitRange)
{
    for (float c : {-1.0f, -0.25f, 0.0f, 0.3f, 1.0f})
    {
        // The exponent grows with the size of c: 0.3 gives 4, so x = 0.5 becomes 0.0625. Negative
        // values mirror the law: -0.25 gives 3.5 and 1 - 0.5^3.5 = 0.91. At c = 0 the exponent is
        // 1 and the curve is a straight line.
        const double e = std::abs (10.0 * (double) c) + 1.0;
        for (float x : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
        {
            SCOPED_TRACE (testing::Message() << "c " << c << " x " << x);
            const double expected = c > 0 ? std::pow ((double) x, e) : 1.0 - std::pow (1.0 - (double) x, e);
            const float y = applyEnvelopeCurve (x, c);
            EXPECT_NEAR (y, expected, 1e-6);
            EXPECT_GE (y, 0.0f);
            EXPECT_LE (y, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ (applyEnvelopeCurve (0.37f, 0.0f), 0.37f);
}

TEST (FlexibleEnvelope, SegmentTicksFollowTheTimeCurve)
{
    struct Case
    {
        float rate, time;
        int ticks;
    };
    // Time is not proportional to length: 1.0 lasts 10 seconds, or 13781 ticks, but 0.5 lasts 1736
    // ticks, about 1.26 seconds. A time of 0 still takes one tick. Doubling the rate turns 14
    // ticks into 29, not 28, because whole ticks are formed after the rate is applied.
    const Case cases[] = {
        {controlRate, 0.0f, 1},    {controlRate, 0.1f, 14},    {controlRate, 0.2f, 113}, {controlRate, 0.3f, 379},
        {controlRate, 0.5f, 1736}, {controlRate, 1.0f, 13781}, {2756.25f, 0.1f, 29},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.rate << " time " << c.time);
        Envelope eg (c.rate);
        eg.setMode (kvdsp_flexible_EG::oneShot);
        setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, c.time, 0.0f}});
        eg.noteOn();
        EXPECT_EQ (ticksUntilIdle (eg), c.ticks);
    }
}

TEST (FlexibleEnvelope, RateChangeRecomputesSegmentLengths)
{
    Envelope eg;
    eg.setMode (kvdsp_flexible_EG::oneShot);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f}});
    // The points were added at 1378.125 Hz, where this segment lasts 14 ticks. Keeping those
    // stored lengths would end the envelope too early.
    eg.setSampleRate (2756.25f);
    eg.noteOn();
    EXPECT_EQ (ticksUntilIdle (eg), 29);
}

TEST (FlexibleEnvelope, DefaultShapeInLoopModeRisesDecaysHoldsAndReleases)
{
    Envelope eg;
    ASSERT_EQ (eg.getMode(), kvdsp_flexible_EG::loop);
    eg.noteOn();

    // The default shape rises in 14 ticks, falls in 113 and then loops on a flat stretch at 0.5.
    // Tick 13 is the last of the rise and still below 1; tick 14 shows the peak.
    const auto levels = tickLevels (eg, 14 + 113 + 3000);
    EXPECT_EQ (levels[0], 0.0f);
    EXPECT_LT (levels[13], 1.0f);
    EXPECT_EQ (levels[14], 1.0f);
    EXPECT_GT (levels[14 + 112], 0.5f);
    for (size_t i = 14 + 113; i < levels.size(); ++i)
        ASSERT_EQ (levels[i], 0.5f) << "tick " << i;

    eg.noteOff();
    std::vector<float> release;
    // The cap keeps the test from hanging if the release does not end.
    while (!eg.isIdle() && release.size() < 1000)
        release.push_back (eg.processTick (0.0));

    ASSERT_TRUE (eg.isIdle());
    size_t lastHeld = 0;
    // The flat stretch in progress is finished before the fall starts. The first tick of the fall
    // still returns 0.5, so counting from the last 0.5 covers the whole fall.
    for (size_t i = 0; i < release.size(); ++i)
        if (release[i] == 0.5f)
            lastHeld = i;
    EXPECT_EQ (release.size() - lastHeld, 113u); // the fall to the last point
    EXPECT_LT (release.back(), 1e-6f);
    EXPECT_EQ (eg.getLevel(), release.back()); // idle holds the last level
    EXPECT_EQ (eg.processTick (0.0), release.back());
}

TEST (FlexibleEnvelope, OneShotPlaysEveryPointOnceWhateverTheKeyDoes)
{
    for (bool release : {false, true})
    {
        SCOPED_TRACE (release ? "note released at once" : "note held");
        Envelope eg;
        eg.setMode (kvdsp_flexible_EG::oneShot);
        eg.noteOn();
        if (release)
            eg.noteOff();
        // The four segments last 14 and three times 113 ticks, 353 together. In this mode a
        // note-off before the first tick must not shorten them.
        EXPECT_EQ (ticksUntilIdle (eg), 14 + 3 * 113);
    }
}

TEST (FlexibleEnvelope, PingPongRunsBackAndForthAndFinishesForwardAfterRelease)
{
    // Zero times make every segment one tick long, so each tick shows the start of one stretch.
    Envelope eg;
    eg.setMode (kvdsp_flexible_EG::pingPong);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}}, 1, 3);
    eg.noteOn();

    // The ticks start at points 0, 1, 2, 3, then 2 and 1 on the way back, then 2 and 3 again. A
    // turning point is returned once, not twice.
    const std::vector<float> expected{0.0f, 1.0f, 0.2f, 0.8f, 0.2f, 1.0f, 0.2f, 0.8f};
    const auto levels = tickLevels (eg, (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (levels[i], expected[i]) << "tick " << i;

    // Now on the way back from point 2 to point 1: the release finishes that stretch, then
    // plays forward through points 2 and 3 to the end.
    eg.noteOff();
    // These ticks start at points 2, 1 and 2. The third stretch reaches point 3 within its single
    // tick and the envelope goes idle, so the final 0.8 is not among the returned levels.
    const auto tail = tickLevels (eg, 3);
    EXPECT_FLOAT_EQ (tail[0], 0.2f);
    EXPECT_FLOAT_EQ (tail[1], 1.0f);
    EXPECT_FLOAT_EQ (tail[2], 0.2f);
    EXPECT_TRUE (eg.isIdle());
}

TEST (FlexibleEnvelope, PingPongRetracesTheForwardCurveBackwards)
{
    Envelope eg (400.0f); // time 0.1 lasts 4 ticks
    eg.setMode (kvdsp_flexible_EG::pingPong);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.6f}}, 1, 2);
    eg.noteOn();

    // One tick leads to point 1, four run forward to point 2 and four run back.
    const auto levels = tickLevels (eg, 1 + 4 + 4);
    const float* forward = &levels[1]; // ticks of the segment from point 1 to point 2
    const float* backward = &levels[5];
    EXPECT_FLOAT_EQ (backward[0], 0.9f);
    // A backward tick t stands at forward phase 1 - t / 4, so tick 1 back equals tick 3 forward.
    // With a curve of 0.6 the segment is lopsided, and bending it from the wrong end would fail
    // here.
    for (int t = 1; t < 4; ++t)
        EXPECT_FLOAT_EQ (backward[t], forward[4 - t]) << "tick " << t;
}

TEST (FlexibleEnvelope, PlayPositionReportsTheForwardSegmentWhileRunningBackwards)
{
    Envelope eg (400.0f);
    int index = -1;
    float phase = -1.0f;
    // Before the first note the envelope is idle and has no position to report.
    EXPECT_FALSE (eg.getPlayPosition (index, phase));

    eg.setMode (kvdsp_flexible_EG::pingPong);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f}, {0.2f, 0.1f, 0.0f}, {0.8f, 0.1f, 0.0f}}, 1, 3);
    eg.noteOn();
    tickLevels (eg, 4 * 4 + 2); // three forward segments, back to point 2, a quarter towards point 1

    ASSERT_TRUE (eg.getPlayPosition (index, phase));
    // Running back from point 2 to point 1 retraces the segment that ends at point 2, so the index
    // is 2. The last tick was a quarter of the way back, which makes the forward phase 1 - 0.25.
    EXPECT_EQ (index, 2);
    EXPECT_FLOAT_EQ (phase, 0.75f);
}

TEST (FlexibleEnvelope, SwitchingToLoopWhileRunningBackwardsTurnsForward)
{
    Envelope eg (400.0f);
    eg.setMode (kvdsp_flexible_EG::pingPong);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f}, {0.2f, 0.1f, 0.0f}}, 1, 2);
    eg.noteOn();
    tickLevels (eg, 4 + 4 + 1); // first tick of the run back from point 2 to point 1

    int index = -1;
    float phase = 0.0f;
    ASSERT_TRUE (eg.getPlayPosition (index, phase));
    EXPECT_EQ (index, 2);

    eg.setMode (kvdsp_flexible_EG::loop);
    eg.processTick (0.0);
    ASSERT_TRUE (eg.getPlayPosition (index, phase));
    // Point 1 stays the target, but is now the end of a forward segment, so the index drops from 2
    // to 1. The ticks already spent are kept: this is the second of 4, hence phase 0.25.
    EXPECT_EQ (index, 1);
    EXPECT_FLOAT_EQ (phase, 0.25f);
}

TEST (FlexibleEnvelope, SyncedSegmentEndsWhenThePositionPassesItsLength)
{
    Envelope eg;
    eg.setMode (kvdsp_flexible_EG::oneShot);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f}, {0.0f, 0.25f, 0.0f}});
    eg.setSync (true);
    eg.noteOn();

    // 0.25 is 8 32nd notes: the rise reaches 1 at position 8 and the fall starts at 9.
    for (int position = 0; position <= 8; ++position)
        EXPECT_FLOAT_EQ (eg.processTick (position), position / 8.0f) << "position " << position;
    // The fall is measured from position 8, where the rise ended, not from the tick that noticed
    // it. Position 9 is therefore already one eighth of the way down.
    EXPECT_FLOAT_EQ (eg.processTick (9.0), 1.0f - 1.0f / 8.0f);
}

TEST (FlexibleEnvelope, SyncedTimingIgnoresTheRateWhileFreeTimingFollowsIt)
{
    auto levelsAt = [] (float rate, bool sync)
    {
        Envelope eg (rate);
        eg.setMode (kvdsp_flexible_EG::oneShot);
        setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f}});
        eg.setSync (sync);
        eg.noteOn();
        std::vector<float> levels;
        // Positions advance by half a 32nd note per tick, so the sixth level is taken at 2.5 of 8
        // units.
        for (int i = 0; i < 6; ++i)
            levels.push_back (eg.processTick (i * 0.5));
        return levels;
    };

    EXPECT_EQ (levelsAt (500.0f, true), levelsAt (5000.0f, true));
    EXPECT_NE (levelsAt (500.0f, false), levelsAt (5000.0f, false));
    EXPECT_FLOAT_EQ (levelsAt (500.0f, true)[5], 2.5f / 8.0f);
}

TEST (FlexibleEnvelope, TransportJumpingBackNeverGivesNaN)
{
    // The three values take both power-law branches of the curve and the straight line.
    for (float curve : {0.5f, 0.0f, -0.5f})
    {
        SCOPED_TRACE (testing::Message() << "curve " << curve);
        Envelope eg;
        eg.setMode (kvdsp_flexible_EG::loop);
        setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, curve}, {0.4f, 0.2f, curve}, {0.8f, 0.3f, curve}}, 1, 3);
        eg.setSync (true);
        eg.noteOn();

        // Starts before zero, runs forward, then jumps far back, to extreme values and to NaN. The
        // phase must be held to 0..1 before it reaches the curve, since a power of a value outside
        // that range can leave 0..1 or be NaN.
        std::vector<double> positions{-0.5, -0.25, 0.0, 3.0, 7.5};
        for (double p = 10.0; p < 40.0; p += 0.7)
            positions.push_back (p);
        for (double p = -37.3; p < -20.0; p += 0.9) // the host jumped before the note's start
            positions.push_back (p);
        positions.push_back (1.0e12);
        positions.push_back (-1.0e12);
        positions.push_back (std::nan (""));

        for (double p : positions)
        {
            const float level = eg.processTick (p);
            ASSERT_TRUE (std::isfinite (level)) << "position " << p;
            EXPECT_GE (level, 0.0f);
            EXPECT_LE (level, 1.0f);
            int index = -1;
            float phase = -1.0f;
            // The loop keeps the envelope running, so a position must be available after each of
            // these ticks.
            ASSERT_TRUE (eg.getPlayPosition (index, phase));
            EXPECT_GE (phase, 0.0f);
            EXPECT_LE (phase, 1.0f);
        }
    }
}

TEST (FlexibleEnvelope, TimeScaleStretchesOrShrinksTheRunningSegment)
{
    struct Case
    {
        float x;
        int ticksBefore, ticksTotal;
    };
    // At 79.7 Hz a time of 0.5 lasts 100 ticks.
    const Case cases[] = {{1.0f, 0, 800}, {-1.0f, 0, 13}, {0.0f, 0, 100}, {1.0f, 50, 800}, {0.5f, 0, 275}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "x " << c.x << " after " << c.ticksBefore << " ticks");
        Envelope eg (79.7f);
        eg.setMode (kvdsp_flexible_EG::oneShot);
        setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}});
        eg.noteOn();
        tickLevels (eg, c.ticksBefore);
        eg.setTimeScale (c.x);
        EXPECT_EQ (c.ticksBefore + ticksUntilIdle (eg), c.ticksTotal);
    }
}

TEST (FlexibleEnvelope, TimeTexts)
{
    struct Case
    {
        bool synced;
        float time;
        const char* text;
    };
    // Free times are shown in ms below one second and in s above, and 0.5 reads 1.26 s. Synced
    // times are rounded to whole 32nd notes and reduced: 0.3 is 9.6 of them, so 10/32 reads 5/16.
    // 0.01 rounds to none and reads 0/1, while an exact 0 reads 0.
    const Case cases[] = {
        {false, 0.5f, "1.26 s"}, {false, 0.3f, "275 ms"}, {false, 0.0f, "0 ms"}, {false, 1.0f, "10.0 s"},
        {false, 0.1f, "11 ms"},  {true, 0.0f, "0"},       {true, 0.125f, "1/8"}, {true, 0.3f, "5/16"},
        {true, 0.75f, "3/4"},    {true, 1.0f, "1/1"},     {true, 0.01f, "0/1"},
    };

    for (const auto& c : cases)
    {
        Envelope eg;
        eg.setSync (c.synced);
        // Point 1 is used because the time of point 0 cannot be changed.
        eg.setBreakpointTime (1, c.time);
        EXPECT_EQ (eg.getBreakpointTimeText (1), juce::String (c.text)) << "time " << c.time;
    }
}

TEST (FlexibleEnvelope, EditsFollowTheirIndexRules)
{
    Envelope eg;
    eg.setBreakpointTime (0, 0.7f); // the first point's time is fixed
    EXPECT_EQ (eg.getBreakpointTime (0), 0.0f);

    // The new point goes after the given index, so the default five points become six, and its
    // curve starts at 0.
    eg.insertBreakpoint (1, 0.3f, 0.4f); // lands at position 2
    ASSERT_EQ (eg.getNumBreakpoints(), 6);
    EXPECT_EQ (eg.getBreakpointLevel (2), 0.3f);
    EXPECT_EQ (eg.getBreakpointCurve (2), 0.0f);

    eg.insertBreakpoint (40, 0.6f, 0.1f); // past the end: appended
    EXPECT_EQ (eg.getBreakpointLevel (6), 0.6f);

    // The list now holds 7 points, so 17, -1 and 7 are all outside it. Edits there do nothing, and
    // reads return 0.
    eg.removeBreakpoint (17);
    eg.setBreakpointLevel (-1, 0.9f);
    eg.setBreakpointCurve (7, 0.9f);
    EXPECT_EQ (eg.getNumBreakpoints(), 7);
    EXPECT_EQ (eg.getBreakpointLevel (-1), 0.0f);
    EXPECT_EQ (eg.getBreakpointTime (7), 0.0f);

    // A NaN level is dropped and the point keeps its 1, whereas a time of 5 is accepted and held
    // to 1.
    eg.setBreakpointLevel (1, std::nanf (""));
    eg.setBreakpointTime (1, 5.0f); // times stay in 0..1
    EXPECT_EQ (eg.getBreakpointLevel (1), 1.0f);
    EXPECT_EQ (eg.getBreakpointTime (1), 1.0f);

    eg.setLoopStart (40); // loop markers are stored as given
    EXPECT_EQ (eg.getLoopStart(), 40);
}

TEST (FlexibleEnvelope, PointListIsCappedWithoutFailing)
{
    Envelope eg;
    eg.clearBreakpoints();
    for (int i = 0; i < kvdsp_flexible_EG::maxBreakpoints; ++i)
        EXPECT_EQ (eg.addBreakpoint (0.5f, 0.0f, 0.0f), i);
    // A full list answers with -1 instead of an index, and insertBreakpoint then leaves the list
    // as it is.
    EXPECT_EQ (eg.addBreakpoint (0.5f, 0.0f, 0.0f), -1);
    eg.insertBreakpoint (3, 0.5f, 0.0f);
    EXPECT_EQ (eg.getNumBreakpoints(), kvdsp_flexible_EG::maxBreakpoints);
}

TEST (FlexibleEnvelope, RemovingTheTargetLastPointMovesTheIndexBack)
{
    Envelope eg (400.0f);
    eg.setMode (kvdsp_flexible_EG::oneShot);
    setShape (eg, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f}, {0.5f, 0.1f, 0.0f}});
    eg.noteOn();
    tickLevels (eg, 4 + 1); // heading for point 2

    // The envelope is heading for the very point that goes away. The index must fall back to the
    // new last point, 1, and the note must still come to an end, here within 10 ticks.
    eg.removeBreakpoint (2);
    int index = -1;
    float phase = 0.0f;
    ASSERT_TRUE (eg.getPlayPosition (index, phase));
    EXPECT_EQ (index, 1);
    EXPECT_GT (ticksUntilIdle (eg, 10), 0);
}

TEST (FlexibleEnvelope, NoteOnNeedsTwoPoints)
{
    Envelope eg;
    // One point makes no segment, so there is nothing to play.
    setShape (eg, {{0.7f, 0.0f, 0.0f}});
    eg.noteOn();
    EXPECT_TRUE (eg.isIdle());
    EXPECT_FALSE (eg.isActive());
}

TEST (FlexibleEnvelope, LoopMarkersOutsideTheListKeepThePlayInsideIt)
{
    struct Case
    {
        int mode, loopStart, loopEnd;
    };
    // The markers lie past the end, below zero, in reverse order or on a single point. They are
    // stored as given, so it is the playing code that has to keep to points 0 to 3.
    const Case cases[] = {
        {kvdsp_flexible_EG::loop, 7, 9},      {kvdsp_flexible_EG::loop, -3, 1},
        {kvdsp_flexible_EG::loop, 3, 1},      {kvdsp_flexible_EG::pingPong, 7, 9},
        {kvdsp_flexible_EG::pingPong, 2, 0},  {kvdsp_flexible_EG::pingPong, -1, -1},
        {kvdsp_flexible_EG::pingPong, 0, 40}, {kvdsp_flexible_EG::loop, 0, 0},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " loop " << c.loopStart << ".." << c.loopEnd);
        Envelope eg (400.0f);
        eg.setMode (c.mode);
        setShape (eg, {{0.1f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.3f}, {0.4f, 0.1f, -0.3f}, {0.6f, 0.1f, 0.0f}}, c.loopStart,
                  c.loopEnd);
        eg.noteOn();

        for (int t = 0; t < 300; ++t)
        {
            // The release leaves 100 ticks for the remaining segments, which last 4 ticks each at
            // this rate.
            if (t == 200)
                eg.noteOff();
            const float level = eg.processTick (0.0);
            // The points span 0.1 to 1 and a curve stays between the ends of its segment, so a
            // level outside would come from beyond the list.
            ASSERT_GE (level, 0.1f) << "tick " << t;
            ASSERT_LE (level, 1.0f) << "tick " << t;
            int index = -1;
            float phase = 0.0f;
            if (eg.getPlayPosition (index, phase))
            {
                ASSERT_GE (index, 0);
                ASSERT_LT (index, 4);
            }
        }
        EXPECT_TRUE (eg.isIdle());
    }
}

TEST (FlexibleEnvelope, EnvelopeWithoutPointsHoldsItsLevel)
{
    for (bool clearAll : {false, true})
    {
        SCOPED_TRACE (clearAll ? "clearBreakpoints" : "removeBreakpoint one by one");
        Envelope eg;
        eg.noteOn();
        // Eight ticks stop partway up the first rise, so the held level is not that of a point.
        const float last = tickLevels (eg, 8).back();

        if (clearAll)
            eg.clearBreakpoints();
        else
            while (eg.getNumBreakpoints() > 0)
                eg.removeBreakpoint (0);

        for (int t = 0; t < 50; ++t)
            EXPECT_EQ (eg.processTick (0.0), last);
        EXPECT_TRUE (eg.isIdle());
        int index = 0;
        float phase = 0.0f;
        EXPECT_FALSE (eg.getPlayPosition (index, phase));

        eg.noteOn(); // no usable points: stays idle
        EXPECT_TRUE (eg.isIdle());
        EXPECT_EQ (eg.getLevel(), last);
    }
}

namespace
{
// Runs a control tick from inside an edit, while the edit holds the guard.
struct TickDuringEdit : kvdsp_flexible_EG
{
    TickDuringEdit() { setSampleRate (controlRate); }

    // Edits call this while they hold the guard. The tick runs on the same thread as the edit, so
    // a processTick that waited for the guard would not return; it has to give up and repeat its
    // level.
    void updateSegmentLength (int index) override
    {
        kvdsp_flexible_EG::updateSegmentLength (index);
        if (tickInsideEdit)
            levelsInsideEdit.push_back (processTick (0.0));
    }

    // Off except around the one edit under test, so other calls to updateSegmentLength do not
    // tick.
    bool tickInsideEdit = false;
    std::vector<float> levelsInsideEdit;
};
} // namespace

TEST (FlexibleEnvelope, TickDuringAnEditHoldsTheLevelAndLosesTheTick)
{
    Envelope reference;
    reference.noteOn();
    const auto expected = tickLevels (reference, 10);

    TickDuringEdit eg;
    eg.noteOn();
    const auto before = tickLevels (eg, 5);

    eg.tickInsideEdit = true;
    // Point 3 already has a time of 0.2 in the default shape, so the edit changes nothing audible
    // and the reference stays comparable.
    eg.setBreakpointTime (3, 0.2f);
    eg.tickInsideEdit = false;

    ASSERT_EQ (eg.levelsInsideEdit.size(), 1u);
    EXPECT_EQ (eg.levelsInsideEdit[0], before.back());
    EXPECT_EQ (eg.processTick (0.0), expected[5]); // the lost tick did not advance the envelope
}

TEST (FlexibleEnvelope, EditsRacingTheAudioThreadStayConsistent)
{
    Envelope eg (400.0f);
    eg.setMode (kvdsp_flexible_EG::pingPong);
    std::atomic<bool> done{false};
    std::atomic<bool> ticking{false};

    std::thread editor (
        [&]
        {
            // Waits for the first tick so that the edits overlap with a running envelope. It also
            // means that at least one tick has happened before done can be set.
            while (!ticking)
                std::this_thread::yield();

            for (int i = 0; i < 20000; ++i)
            {
                // Indices, levels and times cycle with different periods, giving many
                // combinations. Some indices miss the list, and insertions and removals shift the
                // points under the running note.
                eg.insertBreakpoint (i % 7, (float) (i % 10) * 0.1f, 0.05f);
                eg.setBreakpointTime (1 + i % 5, (float) (i % 3) * 0.05f);
                eg.setLoopEnd (i % 9);
                eg.removeBreakpoint ((i * 3) % 8);
                if (i % 500 == 0)
                    eg.setDefaultShape();
            }
            done = true;
        });

    int ticks = 0;
    int badLevels = 0;
    while (!done)
    {
        // Starting and releasing at intervals of 97 and 131 ticks lets notes begin and end at
        // changing moments relative to the edits.
        if (ticks % 97 == 0)
            eg.noteOn();
        if (ticks % 131 == 0)
            eg.noteOff();
        const float level = eg.processTick (0.0);
        // The inserted levels run from 0 to 0.9 and the default ones from 0 to 1, so a level
        // outside 0..1 would point to a half-changed list.
        if (!std::isfinite (level) || level < 0.0f || level > 1.0f)
            ++badLevels;
        ++ticks;
        ticking = true;
    }
    editor.join();
    EXPECT_EQ (badLevels, 0);
    EXPECT_GT (ticks, 0);
}

namespace
{
// Starts a note from another thread while an edit holds the guard.
struct NoteOnDuringEdit : kvdsp_flexible_EG
{
    void updateSegmentLength (int index) override
    {
        kvdsp_flexible_EG::updateSegmentLength (index);
        if (!startNoteInsideEdit)
            return;

        // Cleared before the thread starts, so that a further call does not start a second one.
        // Assigning to a std::thread that is still joinable would end the program.
        startNoteInsideEdit = false;
        audioThread = std::thread (
            [this]
            {
                noteOn();
                noteOnReturned = true;
            });
        // The edit is still holding the guard here. The pause gives the other thread time to run
        // noteOn and return, if it does not wait.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        returnedDuringEdit = noteOnReturned.load();
    }

    bool startNoteInsideEdit = false;
    std::atomic<bool> noteOnReturned{false};
    // Starts as true so that the test fails if the code inside the edit is not reached.
    bool returnedDuringEdit = true;
    std::thread audioThread;
};
} // namespace

TEST (FlexibleEnvelope, NoteOnWaitsForAnEditToFinish)
{
    NoteOnDuringEdit eg;
    eg.startNoteInsideEdit = true;
    eg.setBreakpointTime (2, 0.3f);
    // The edit has returned and released the guard, so the waiting noteOn can finish. Joining
    // first makes the checks below see its result.
    eg.audioThread.join();

    EXPECT_FALSE (eg.returnedDuringEdit);
    EXPECT_TRUE (eg.noteOnReturned);
    EXPECT_TRUE (eg.isActive());
}
