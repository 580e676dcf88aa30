#pragma once

#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A processor on a temporary data folder, and the check that an input it refused left its state
// as it was when the state was remembered.
struct IntactStateTest : ::testing::Test
{
    void rememberState() { before = std::make_unique<ProcessorStateSnapshot> (*processor); }

    void expectUnchanged (const std::string& what)
    {
        const ProcessorStateSnapshot after (*processor);
        EXPECT_TRUE (after == *before) << what << "\n" << differences (*before, after);
    }

    ProcessorOnTemporaryFolder processor;
    std::unique_ptr<ProcessorStateSnapshot> before;
};
