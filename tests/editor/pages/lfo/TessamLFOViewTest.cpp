/*
 * Renders a TessamLFOView into a test window and compares its pixels and dots with heights
 * computed from the LFO's own waveformAt(). The fixture ties one view to one LFO; configure()
 * changes that LFO, and a TestWindow created afterwards lets ComponentPixels read the new curve.
 * The expected height comes from one formula, used for the curve and, rearranged, for the centres
 * of the dots. Phases are fractions of a cycle spread over the view's width, with the phase offset
 * added before the waveform is read.
 */
#include "editor/look/Palette.h"
#include "editor/pages/lfo/TessamLFOView.h"
#include "engine/dsp/TessamLFO.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// At the default editor size the views are 204 x 82 pixels.
constexpr float u = 10.2f;
constexpr int viewWidth = 204;
constexpr int viewHeight = 82;

// Folds a phase back by whole cycles: column 0.9 with offset 0.9 gives 1.8, which is read at 0.8.
// Exactly 1 stays 1, and a negative phase passes through as it is.
float wrapped (float phase)
{
    while (phase > 1.0f)
        phase -= 1.0f;
    return phase;
}

// The height of the curve for column x: value 1 at the top of 95 % of the view, lowered by 0.2 u.
float curveY (const kvdsp_flexible_LFO& lfo, int x)
{
    // A value of 0.5 gives 0.5 * 0.95 * 82 + 2.04 = 40.99, so the curve is looked for in row 41.
    const float v = lfo.waveformAt (wrapped ((float) x / (float) viewWidth + lfo.getPhaseOffset()));
    return (1.0f - v) * 0.95f * (float) viewHeight + 0.2f * u;
}

std::vector<TessamLFOActivityIndicator*> indicatorsOf (TessamLFOView& view)
{
    std::vector<TessamLFOActivityIndicator*> found;
    for (auto* child : view.getChildren())
        if (auto* indicator = dynamic_cast<TessamLFOActivityIndicator*> (child))
            found.push_back (indicator);
    return found;
}

struct Shape
{
    float shape, skew, warp, offset;
};

class LfoView : public ::testing::Test
{
protected:
    void configure (const Shape& s)
    {
        lfo.setShape (s.shape);
        lfo.setSkew (s.skew);
        lfo.setWarp (s.warp);
        lfo.setPhaseOffset (s.offset);
    }

    TessamLFO lfo;
    // Built from lfo, so it has to be declared after it: members are constructed in order and
    // destroyed in reverse.
    TessamLFOView view{lfo};

    LfoView() { view.setLayoutUnit (u); }
};
} // namespace

TEST_F (LfoView, CurveFollowsTheSideEffectFreeWaveformWithTheOffsetApplied)
{
    for (const auto& s : {Shape{0.0f, 0.5f, 0.5f, 0.0f}, Shape{0.25f, 0.5f, 0.5f, 0.25f}, Shape{0.6f, 0.2f, 0.8f, 0.5f},
                          Shape{0.75f, 0.5f, 0.5f, 0.0f}, Shape{0.9f, 0.7f, 0.3f, 0.9f}})
    {
        configure (s);
        lfo.evaluateAtPhase (0.3f);
        const float outputBefore = lfo.getOutput();
        const float phaseBefore = lfo.getDisplayPhase();

        TestWindow window (view, viewWidth, viewHeight);
        const ComponentPixels pixels (window.getWindow());

        // Drawing changes nothing the audio thread uses.
        EXPECT_EQ (lfo.getOutput(), outputBefore);
        EXPECT_EQ (lfo.getDisplayPhase(), phaseBefore);

        // Column by column, where the curve is flat enough to be sampled at one pixel.
        int checked = 0;
        for (int x = 2; x < viewWidth - 2; x += 5)
        {
            // On a steep stretch the curve covers several rows per column, so one sampled pixel
            // says little about it.
            if (std::abs (curveY (lfo, x + 1) - curveY (lfo, x - 1)) > 2.0f)
                continue;

            const auto colour = pixels.at (x, juce::roundToInt (curveY (lfo, x)));
            EXPECT_TRUE (ComponentPixels::close (colour, Palette::coral, 40))
                << "shape " << s.shape << " offset " << s.offset << " at x " << x << ": " << colour.toString();
            ++checked;
        }
        // Guards against a shape whose columns were nearly all skipped: 40 columns are candidates,
        // and at least six must have been compared.
        EXPECT_GT (checked, 5);
    }
}

TEST_F (LfoView, AnOffsetShiftsTheCurveSoThatItsStartIsTheWaveformThere)
{
    // The raised cosine starts at the bottom; from 0.25 on it starts half way up.
    for (const float offset : {0.0f, 0.25f})
    {
        configure ({0.25f, 0.5f, 0.5f, offset});
        TestWindow window (view, viewWidth, viewHeight);
        const ComponentPixels pixels (window.getWindow());

        const float startY = (1.0f - lfo.waveformAt (offset)) * 0.95f * viewHeight + 0.2f * u;
        // Starts at the full height, so a column without any coral pixel fails the check below.
        int nearest = viewHeight;
        for (int y = 0; y < viewHeight; ++y)
            if (ComponentPixels::close (pixels.at (0, y), Palette::coral, 40))
                nearest = std::min (nearest, std::abs (y - juce::roundToInt (startY)));

        EXPECT_LE (nearest, 1) << offset;
    }
    EXPECT_NEAR (lfo.waveformAt (0.25f), 0.5f, 0.01f);
}

TEST_F (LfoView, DotsSitOnTheCurveAtTheirPhaseAndHideWithoutOne)
{
    configure ({0.0f, 0.5f, 0.5f, 0.25f});
    TestWindow window (view, viewWidth, viewHeight);
    auto indicators = indicatorsOf (view);
    ASSERT_EQ (indicators.size(), 15u);

    for (const auto* indicator : indicators)
        EXPECT_FALSE (indicator->isVisible());

    // Display phase 0 sits at x = 0; its value is the waveform at the offset.
    const float value = lfo.waveformAt (0.25f);
    view.setIndicator (3, 0.0f, value);
    EXPECT_TRUE (indicators[3]->isVisible());
    EXPECT_EQ (indicators[3]->getBounds().getCentre(),
               juce::Point<int> (0, juce::roundToInt (0.95f * viewHeight * (1.0f - value) + 0.2f * u)));
    // 0.8 * 10.2 = 8.16, rounded to 8 pixels.
    EXPECT_EQ (indicators[3]->getWidth(), juce::roundToInt (0.8f * u));
    EXPECT_EQ (indicators[3]->getHeight(), juce::roundToInt (0.8f * u));

    view.setIndicator (7, 0.5f, 0.3f);
    const auto centre = indicators[7]->getBounds().getCentre();
    // Half of 204 is 102; 0.95 * 82 * 0.7 + 2.04 = 56.57 gives row 57.
    EXPECT_EQ (centre, juce::Point<int> (102, juce::roundToInt (0.95f * viewHeight * 0.7f + 0.2f * u)));
    EXPECT_TRUE (
        ComponentPixels::close (ComponentPixels (window.getWindow()).at (centre.x, centre.y), Palette::accent));

    // NaN compares false with every number, so a plain test for a negative phase would not catch
    // it.
    for (const float hidden : {-1.0f, std::nanf ("")})
    {
        view.setIndicator (7, hidden, 0.3f);
        EXPECT_FALSE (indicators[7]->isVisible()) << hidden;
    }
    EXPECT_TRUE (indicators[3]->isVisible());

    // Indices outside the fifteen voices are ignored.
    view.setIndicator (15, 0.5f, 0.5f);
    view.setIndicator (-1, 0.5f, 0.5f);
}
