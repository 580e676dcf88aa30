/*
 * Checks the knob by painting it and sampling pixels, by sending it mouse gestures, and by calling
 * its snapping and shape functions directly. The fixture owns one knob and one services object:
 * makeKnob reconfigures that same knob for each case, litAt turns an angle into a pixel on the
 * arc, and the services object records the rows the knob asks to have highlighted. The pixel
 * positions are worked out for fixed sizes, 100 x 100 for the arcs and 100 x 80 for the displays,
 * so a change of size means new coordinates. The shape preview test needs no knob.
 */
#include "editor/look/Palette.h"
#include "editor/main/TessamKnob.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Gives the knob a real processor but keeps highlight requests in a list, in call order, so that a
// test can tell one request from none or several.
class RecordingServices : public TessamEditorServices
{
public:
    TessamAudioProcessor& getProcessor() override { return *processor; }
    void highlightMatrixDestination (int destination) override { highlighted.push_back (destination); }
    void repaintEditor() override {}

    ProcessorOnTemporaryFolder processor;
    std::vector<int> highlighted;
};

class TessamKnobTest : public ::testing::Test
{
protected:
    // Sets up the fixture's single knob again rather than making a new one, so a mode, value or
    // size from an earlier call lasts until the next call replaces it. The destination row is not
    // touched here. The value is set without notification, and the accent colour assigned here is
    // the one the arc tests look for.
    TessamKnob& makeKnob (TessamKnob::Mode mode, double value, int width = 100, int height = 100)
    {
        knob.setRange (0.0, 1.0, 0.0001);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::accent);
        knob.setMode (mode);
        knob.setValue (value, juce::dontSendNotification);
        knob.setSize (width, height);
        return knob;
    }

    // Whether the value arc covers the arc at this angle (0 at twelve o'clock, clockwise).
    bool litAt (float angle)
    {
        const ComponentPixels pixels (knob);
        // Valid only at makeKnob's default size of 100 x 100, where the arc's radius is 50 - 0.06
        // * 100 = 44. The angle is in radians, and y grows downwards, hence the minus before the
        // cosine. At 1.6 pi the sine is about -0.951 and the cosine 0.309, which gives pixel (8,
        // 36) on the left side.
        const float radius = 50.0f - 6.0f;
        const auto colour = pixels.at (static_cast<int> (50.0f + radius * std::sin (angle)),
                                       static_cast<int> (50.0f - radius * std::cos (angle)));
        return ComponentPixels::close (colour, Palette::accent, 24);
    }

    // Must stay above the knob, which takes it in its constructor; members are destroyed in
    // reverse order, so the services also outlive the knob.
    RecordingServices services;
    TessamKnob knob{services};
};
} // namespace

TEST_F (TessamKnobTest, ValueArcsOfTheArcModes)
{
    // A value v points at (1.2 + 1.6 v) pi. Unipolar lights from 1.2 pi up to there: 0.5 reaches 2
    // pi, so 1.6 pi is lit and 2.4 pi is not. Bipolar lights between twelve o'clock and the
    // pointer, and nothing at 0.5. Width spreads both ways by 0.8 v pi: 0.5 covers 1.6 pi to 2.4
    // pi. The small mode shows no arc even at 1.
    struct Case
    {
        TessamKnob::Mode mode;
        double value;
        float angle; // in units of pi
        bool lit;
    };

    // The rotary arc runs from 1.2 pi through twelve o'clock (2 pi) to 2.8 pi.
    const Case cases[] = {
        {TessamKnob::unipolar, 0.5, 1.6f, true}, {TessamKnob::unipolar, 0.5, 2.4f, false},
        {TessamKnob::unipolar, 1.0, 2.7f, true}, {TessamKnob::unipolar, 0.0, 1.4f, false},
        {TessamKnob::bipolar, 0.0, 1.3f, true},  {TessamKnob::bipolar, 0.0, 1.9f, true},
        {TessamKnob::bipolar, 0.0, 2.4f, false}, {TessamKnob::bipolar, 1.0, 1.6f, false},
        {TessamKnob::bipolar, 1.0, 2.6f, true},  {TessamKnob::bipolar, 0.5, 1.8f, false},
        {TessamKnob::bipolar, 0.5, 2.2f, false}, {TessamKnob::width, 0.0, 1.8f, false},
        {TessamKnob::width, 0.0, 2.2f, false},   {TessamKnob::width, 0.5, 1.7f, true},
        {TessamKnob::width, 0.5, 2.3f, true},    {TessamKnob::width, 0.5, 1.4f, false},
        {TessamKnob::width, 0.5, 2.6f, false},   {TessamKnob::width, 1.0, 1.3f, true},
        {TessamKnob::width, 1.0, 2.7f, true},    {TessamKnob::small, 1.0, 1.6f, false},
        {TessamKnob::small, 1.0, 2.4f, false},
    };

    for (const auto& c : cases)
    {
        makeKnob (c.mode, c.value);
        EXPECT_EQ (litAt (c.angle * pi), c.lit)
            << "mode " << c.mode << ", value " << c.value << ", angle " << c.angle << " pi";
    }
}

TEST_F (TessamKnobTest, AKnobTooSmallForAnArcDrawsItsFaceAndPointerOnly)
{
    // r = min (W, H) / 2 - 0.06 W = 5 - 6 < 0.
    makeKnob (TessamKnob::unipolar, 1.0, 100, 10);
    const ComponentPixels pixels (knob);

    int drawn = 0, arcColoured = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
        {
            const auto colour = pixels.at (x, y);
            drawn += colour.getAlpha() > 0 ? 1 : 0;
            arcColoured += ComponentPixels::close (colour, Palette::accent, 40) ? 1 : 0;
        }

    // Without this check a knob that painted nothing at all would pass the one below.
    EXPECT_GT (drawn, 0);
    EXPECT_EQ (arcColoured, 0);
}

TEST_F (TessamKnobTest, OrdinaryDragsSnapToCoarseStepsAndVelocityDragsDoNot)
{
    struct Case
    {
        // The coarse step is 100 times this one. For 0.0001 it is 0.01, so 0.12567 becomes 0.13;
        // for 0.01 / 48 it is 1 / 48, so 0.3 * 48 = 14.4 becomes 14 / 48. With 999 the product is
        // 499.5, which goes up to 500. A velocity drag returns the attempted value as it is:
        // 0.12345 is not even rounded to a multiple of 0.0001.
        double fineStep;
        double attempted;
        juce::Slider::DragMode mode;
        double expected;
    };

    // Fine steps of a plain span of 1 (0.0001), of 100 (0.0001) and of 48 (0.01 / 48).
    const Case cases[] = {
        {0.0001, 0.12345, juce::Slider::absoluteDrag, 0.12},
        {0.0001, 0.12567, juce::Slider::absoluteDrag, 0.13},
        {0.0001, 0.12345, juce::Slider::notDragging, 0.12},
        {0.0001, 0.12345, juce::Slider::velocityDrag, 0.12345},
        {0.01 / 48.0, 0.3, juce::Slider::absoluteDrag, 14.0 / 48.0},
        {0.01 / 48.0, 0.3, juce::Slider::velocityDrag, 0.3},
        {0.01 / 999.0, 0.5, juce::Slider::absoluteDrag, 500.0 / 999.0},
    };

    for (const auto& c : cases)
    {
        knob.setSnapInterval (c.fineStep);
        EXPECT_NEAR (knob.snapValue (c.attempted, c.mode), c.expected, 1e-9) << c.fineStep << " " << c.attempted;
    }
}

TEST_F (TessamKnobTest, StartingADragHighlightsTheDestinationRowIfItHasOne)
{
    // -1 stands for a knob without a row. It comes second, on the same knob, so a row 12 left over
    // from the first round would show up as an unwanted request.
    for (const int row : {12, -1})
    {
        services.highlighted.clear();
        makeKnob (TessamKnob::unipolar, 0.2).setDestinationRow (row);

        MouseGestures drag (knob);
        drag.press ({50.0f, 50.0f});
        drag.dragTo ({50.0f, 40.0f});
        drag.release ({50.0f, 40.0f});

        // Comparing whole lists also demands that press, move and release together ask for the
        // highlight just once.
        EXPECT_EQ (services.highlighted, row == -1 ? std::vector<int>{} : std::vector<int>{row}) << row;
    }
}

// Display knobs of 100 x 80 pixels: the face's opening, about 28 pixels round (50, 40), shows the
// picture behind it.
TEST_F (TessamKnobTest, TheOutputMetersFillTheirTracksToTheLevel)
{
    // One full and one empty channel: the left track must be coral near both its ends, the right
    // one must show the window colour at the same heights.
    makeKnob (TessamKnob::outputMeter, 0.5, 100, 80).setMeterLevels (1.0f, 0.0f);
    const ComponentPixels pixels (knob);

    // Tracks at x = 45 and 55 from y = 22 to 58.
    EXPECT_TRUE (ComponentPixels::close (pixels.at (45, 25), Palette::coral, 40));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (45, 55), Palette::coral, 40));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (55, 25), Palette::window, 24));
    EXPECT_TRUE (ComponentPixels::close (pixels.at (55, 55), Palette::window, 24));
}

TEST_F (TessamKnobTest, TheWindowPreviewShowsTheSelectedGrainWindow)
{
    // The window's peak lies at y = 31, its base at y = 47, between x = 35 and 65.
    for (const double value : {0.0, 1.0})
    {
        makeKnob (TessamKnob::windowPreview, value, 100, 80);
        const ComponentPixels pixels (knob);
        // At value 0 the window is flat, so its middle lies at the peak, y = 31. At value 1 the
        // curve crosses the middle at half height, (31 + 47) / 2 = 39.
        const bool rectangular = value == 0.0;

        EXPECT_EQ (ComponentPixels::close (pixels.at (50, 31), Palette::coral, 40), rectangular) << value;
        EXPECT_EQ (ComponentPixels::close (pixels.at (50, 39), Palette::coral, 40), !rectangular) << value;
    }
}

TEST (TessamKnobShapePreview, MorphsFromSineThroughPulseToFallingSaw)
{
    struct Case
    {
        // Shape 0 is the sine, 0.5 the pulse and 1 the saw, with a linear blend between
        // neighbours. At shape 0.25 and t = 0.5 the sine gives 0 and the pulse -1, hence -0.5. The
        // pulse is high only while t < pulseWidth, so at width 0 even t = 0 gives -1. The saw is 1
        // - 2t, yet t = 1 gives 0 for all shapes.
        float t, shape, pulseWidth, expected;
    };

    const Case cases[] = {
        // A pure sine.
        {0.0f, 0.0f, 0.5f, 0.0f},
        {0.25f, 0.0f, 0.5f, 1.0f},
        {0.75f, 0.0f, 0.5f, -1.0f},
        // A pulse of width pw.
        {0.1f, 0.5f, 0.3f, 1.0f},
        {0.29f, 0.5f, 0.3f, 1.0f},
        {0.31f, 0.5f, 0.3f, -1.0f},
        {0.9f, 0.5f, 0.3f, -1.0f},
        // pw = 0: -1 throughout.
        {0.0f, 0.5f, 0.0f, -1.0f},
        {0.5f, 0.5f, 0.0f, -1.0f},
        // A falling saw from +1 to -1.
        {0.0f, 1.0f, 0.5f, 1.0f},
        {0.25f, 1.0f, 0.5f, 0.5f},
        {0.999f, 1.0f, 0.5f, -0.998f},
        // Halfway between sine and pulse.
        {0.25f, 0.25f, 0.5f, 1.0f},
        {0.5f, 0.25f, 0.5f, -0.5f},
        // Every shape ends at 0.
        {1.0f, 0.0f, 0.5f, 0.0f},
        {1.0f, 0.5f, 0.5f, 0.0f},
        {1.0f, 1.0f, 0.5f, 0.0f},
    };

    for (const auto& c : cases)
        EXPECT_NEAR (TessamKnob::shapePreviewValue (c.t, c.shape, c.pulseWidth), c.expected, 1e-5f)
            << "t " << c.t << ", shape " << c.shape << ", pw " << c.pulseWidth;
}
