#include "tests/support/XErrorHandling.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Runs every test with JUCE's message manager alive, as a host would have it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    ignoreXErrorsAsHostsDo();
    return RUN_ALL_TESTS();
}
