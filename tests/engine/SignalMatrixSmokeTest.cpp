/*
 * Checks that processing an empty matrix completes and creates no connections.
 */
#include <gtest/gtest.h>
#include "engine/modulation/SignalMatrix.h"

TEST (SignalMatrixSmoke, EmptyMatrixTicks)
{
    kv::SignalMatrix m;
    m.processMatrix();
    EXPECT_EQ (m.getNumConnections(), 0);
}
