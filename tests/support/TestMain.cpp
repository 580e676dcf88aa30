#include "tests/support/DesktopWindows.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Runs every test with JUCE's message manager alive, as a host would have it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    prepareDesktopForWindows();
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
