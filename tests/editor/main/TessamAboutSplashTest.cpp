/*
 * Checks the about box's ring animation by calling its timer callback directly, so the results do
 * not depend on real time. The expected ring positions are computed here independently and
 * compared with painted pixels before and after the animation settles.
 */
#include "editor/look/Palette.h"
#include "editor/main/TessamAboutSplash.h"
#include "tests/support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
constexpr float u = 10.2f;

// The top of the last of n rings: the first circle's top moved n times by the ring step.
juce::Point<float> topOfRing (int n, float height)
{
    // For a height of 294 the diameter is 232.8 and the centre (320.4, 136.8).
    const float diameter = height - 6.0f * u;
    const juce::Point<float> centre (20.0f * u + 0.5f * diameter, 2.0f * u + 0.5f * diameter);
    // The order matters: scale about the first centre, shift, then rotate about the origin.
    // Repeating this step carries each ring on from the one before.
    const auto step = juce::AffineTransform::scale (0.9f, 0.98f, centre.x, centre.y)
                          .translated (-1.5f * u, 1.8f * u)
                          .rotated (-0.06f);
    juce::Point<float> point (centre.x, 2.0f * u);
    for (int i = 0; i < n; ++i)
        point.applyTransform (step);
    return point;
}

// Searches the 3 x 3 pixels around the point to absorb rounding. With equal true it looks for a
// pixel of the colour; with false, for one that differs from it.
bool anyNear (const ComponentPixels& pixels, juce::Point<float> point, juce::Colour colour, bool equal)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ComponentPixels::close (pixels.at (static_cast<int> (point.x) + dx, static_cast<int> (point.y) + dy),
                                        colour, 12) == equal)
                return true;
    return false;
}

class TessamAboutSplashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.setLayoutUnit (u);
        box.setSize (1020, 294);
    }

    TessamAboutSplash box;
};
} // namespace

TEST_F (TessamAboutSplashTest, GrowsToTwentyRingsInFiftyOneTicksAndStays)
{
    EXPECT_TRUE (box.isTimerRunning());
    EXPECT_EQ (box.getTimerInterval(), 33);
    EXPECT_EQ (box.getPhase(), 0.0f);
    EXPECT_EQ (box.getNumberOfRings(), 0);

    for (int tick = 0; tick < 50; ++tick)
        box.timerCallback();
    // 51 ticks reach 1.02, or 0.02 a tick, so after 50 the phase is still just short of 1.
    EXPECT_LT (box.getPhase(), 1.0f);

    box.timerCallback();
    const float settled = box.getPhase();
    EXPECT_GE (settled, 1.0f);
    EXPECT_NEAR (settled, 1.02f, 1e-4f);
    EXPECT_EQ (box.getNumberOfRings(), 20);

    for (int tick = 0; tick < 100; ++tick)
        box.timerCallback();
    EXPECT_EQ (box.getPhase(), settled);
    EXPECT_EQ (box.getNumberOfRings(), 20);
}

TEST_F (TessamAboutSplashTest, DrawsTheFirstCircleAtOnceAndTheTunnelOnceSettled)
{
    const float height = static_cast<float> (box.getHeight());

    const ComponentPixels opened (box);
    EXPECT_TRUE (ComponentPixels::close (opened.at (5, 5), Palette::panel));
    EXPECT_TRUE (anyNear (opened, topOfRing (0, height), Palette::accent, true));
    // Nothing but background may be near the twentieth ring's top yet; otherwise the check after
    // settling would prove nothing.
    EXPECT_FALSE (anyNear (opened, topOfRing (20, height), Palette::panel, false));

    for (int tick = 0; tick < 51; ++tick)
        box.timerCallback();

    const ComponentPixels settled (box);
    EXPECT_TRUE (anyNear (settled, topOfRing (20, height), Palette::panel, false));
}
