/*
 * Checks the envelope both as a modulation source and as two destinations, one for its times and
 * one for its amplitude. Tests that run it start a note, feed in modulation directly or through
 * the matrix, then tick and watch the level or the moment it turns idle. Those using the shared
 * ramp have 100 ticks as their unmodulated reference.
 */
#include <gtest/gtest.h>

#include "engine/dsp/TessamEG.h"
#include "engine/modulation/SignalMatrix.h"

namespace
{
struct ConstantSource : kv::SignalMatrix::Source
{
    explicit ConstantSource (float v)
        : value (v)
    {
    }
    float getValue() override { return value; }
    float value;
};

// Counts the tick that ends the envelope too. Giving up with -1 after 99999 ticks lets an endless
// envelope fail a comparison instead of hanging the run.
int ticksUntilIdle (TessamEG& eg)
{
    for (int n = 1; n < 100000; ++n)
    {
        eg.processTick (0.0);
        if (eg.isIdle())
            return n;
    }
    return -1;
}

void makeRamp (TessamEG& eg)
{
    eg.setSampleRate (79.7f); // time 0.5 lasts 100 ticks
    eg.setMode (kvdsp_flexible_EG::oneShot);
    eg.clearBreakpoints();
    eg.addBreakpoint (0.0f, 0.0f, 0.0f);
    eg.addBreakpoint (1.0f, 0.5f, 0.0f);
}
} // namespace

TEST (TessamEnvelope, StartsAsAnAdditiveTimesAndAMultiplicativeAmplitudeDestination)
{
    const TessamEG eg;
    EXPECT_FALSE (eg.multiplicative);
    EXPECT_EQ (eg.value, 0.0f);
    EXPECT_TRUE (eg.amplitude.multiplicative);
    EXPECT_EQ (eg.amplitude.value, 1.0f);
    EXPECT_FALSE (eg.drivesOutputLevel.load());
}

TEST (TessamEnvelope, SourceIsTheLevelTimesTheAmplitude)
{
    TessamEG eg;
    eg.noteOn();
    for (int i = 0; i < 20; ++i)
        eg.processTick (0.0);
    eg.amplitude.setValue (0.25f);
    EXPECT_FLOAT_EQ (eg.getValue(), eg.getLevel() * 0.25f);
}

TEST (TessamEnvelope, MatrixRoutesReachTimesAndAmplitude)
{
    TessamEG eg;
    makeRamp (eg);
    ConstantSource one (1.0f);
    kv::SignalMatrix matrix;
    // Registration order gives the indices: as sources, one is 0 and eg is 1; as destinations, eg
    // is 0 and its amplitude is 1.
    matrix.addSource (&one);
    matrix.addSource (&eg);
    matrix.addDestination (&eg);
    matrix.addDestination (&eg.amplitude);
    matrix.setConnection (0, 0, -1.0f); // eight times shorter
    matrix.setConnection (0, 1, -0.5f); // amplitude 1 - 0.5 - 0.5 = 0

    eg.noteOn();
    matrix.processMatrix();
    EXPECT_EQ (eg.amplitude.value, 0.0f);
    // 100 / 8 = 12.5 ticks, so the envelope is first seen idle on the 13th.
    EXPECT_EQ (ticksUntilIdle (eg), 13);
}

TEST (TessamEnvelope, NonFiniteTimesModulationIsIgnored)
{
    TessamEG eg;
    makeRamp (eg);
    eg.noteOn();
    eg.setValue (std::numeric_limits<float>::quiet_NaN());
    eg.setValue (std::numeric_limits<float>::infinity());
    EXPECT_EQ (ticksUntilIdle (eg), 100);
}

TEST (TessamEnvelope, HugeTimesModulationKeepsTheSegmentFinite)
{
    TessamEG eg;
    makeRamp (eg);
    eg.noteOn();
    eg.setValue (1.0e18f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE (std::isfinite (eg.processTick (0.0)));
    // 1000 ticks is ten times the unmodulated ramp, so still being active shows that the
    // modulation did lengthen the segment.
    EXPECT_TRUE (eg.isActive());
}
