/*
 * Checks the two steps that bring old presets up to date: reading major and minor numbers from the
 * version text, which decides whether feeds are linear gains, and converting such a gain to a knob
 * position.
 */
#include <gtest/gtest.h>
#include "core/presets/LegacyGranulatorFeed.h"
#include "core/presets/PresetVersion.h"

TEST (PresetVersion, OnlyVersionOnePointZeroStoresLinearFeeds)
{
    struct Case
    {
        const char* text;
        int majorNumber;
        int minorNumber;
        bool linearFeeds;
    };
    // A missing or non-numeric part counts as 0, a leading space is skipped, "1.05" has minor
    // number 5, and a number too large for an int gives 0.
    const Case cases[] = {
        {"1.0.6", 1, 0, true},
        {"1.0", 1, 0, true},
        {"1", 1, 0, true},
        {"1.1.10", 1, 1, false},
        {"", 0, 0, false},
        {"2.0.1", 2, 0, false},
        {"1.x", 1, 0, true},
        {"a.0", 0, 0, false},
        {"1.05", 1, 5, false},
        {" 1.0", 1, 0, true},
        {"99999999999.0", 0, 0, false},
    };

    for (const auto& c : cases)
    {
        const auto version = PresetVersion::parse (c.text);
        EXPECT_EQ (version.majorNumber, c.majorNumber) << c.text;
        EXPECT_EQ (version.minorNumber, c.minorNumber) << c.text;
        EXPECT_EQ (version.storesLinearGranulatorFeeds(), c.linearFeeds) << c.text;
    }
}

TEST (LegacyGranulatorFeed, ConvertsLinearGainsToKnobPositions)
{
    struct Case
    {
        double gain;
        double position;
    };
    // The position is 1 + 20 log10(gain) / 50, limited to 0..1: 0.1 gives 0.6, 4.0 stops at 1, and
    // zero or negative gains give 0.
    const Case cases[] = {
        {1.0, 1.0},  {0.1, 0.6},     {0.0, 0.0}, {0.000001, 0.0}, {0.5, 1.0 - 6.0206 / 50.0},
        {-0.5, 0.0}, {1.0e-50, 0.0}, {4.0, 1.0}, {1.0e300, 1.0},  {0.00001, 0.0},
    };

    for (const auto& c : cases)
        EXPECT_NEAR (LegacyGranulatorFeed::toNormalised (c.gain), c.position, 1.0e-5) << c.gain;

    EXPECT_TRUE (LegacyGranulatorFeed::appliesTo (15));
    EXPECT_TRUE (LegacyGranulatorFeed::appliesTo (16));
    EXPECT_FALSE (LegacyGranulatorFeed::appliesTo (14));
    EXPECT_FALSE (LegacyGranulatorFeed::appliesTo (17));
}
