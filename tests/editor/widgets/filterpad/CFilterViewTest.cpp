#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/widgets/filterpad/CFilterView.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/RecordingHostListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The editor as the pad sees it: the processor, and a record of the highlighted rows.
class FakeEditor final : public TessamEditorServices
{
public:
    explicit FakeEditor (TessamAudioProcessor& processorToUse)
        : processor (processorToUse)
    {
    }

    TessamAudioProcessor& getProcessor() override { return processor; }
    void highlightMatrixDestination (int destination) override { highlighted.push_back (destination); }
    void repaintEditor() override {}

    std::vector<int> highlighted;

private:
    TessamAudioProcessor& processor;
};

// A 200 x 100 pad, so p = 2.
class FilterPadTest : public ::testing::Test
{
protected:
    static constexpr float width = 200.0f;
    static constexpr float height = 100.0f;

    FilterPadTest()
    {
        pad.setLookAndFeel (&look);
        pad.setBounds (0, 0, static_cast<int> (width), static_cast<int> (height));
    }

    ~FilterPadTest() override { pad.setLookAndFeel (nullptr); }

    // Handle centres from normalised cutoff and resonance, as the editor forwards them.
    void place (int handle, float cutoff, float resonance)
    {
        pad.setParameterValue (handle == 1 ? 42 : 46, cutoff);
        pad.setParameterValue (handle == 1 ? 43 : 47, resonance);
    }

    void setTypes (int filter1Type, int filter2Type)
    {
        pad.setParameterValue (44, static_cast<float> (filter1Type));
        pad.setParameterValue (48, static_cast<float> (filter2Type));
    }

    ProcessorOnTemporaryFolder processor;
    FakeEditor editor{*processor};
    CustomLookAndFeel look;
    CFilterView pad{editor};
    MouseGestures mouse{pad};
};
} // namespace

TEST_F (FilterPadTest, AHandleSitsAtItsParametersAndIsGrabbedWithinSixteenPoints)
{
    place (1, 0.5f, 0.25f); // centre (100, 75)
    place (2, 1.0f, 1.0f);  // out of the way, at (200, 0)

    const ComponentPixels pixels (pad);
    EXPECT_TRUE (ComponentPixels::close (pixels.at (95, 75), Palette::inactive)) << "inside the 12-pixel disc";
    EXPECT_TRUE (ComponentPixels::close (pixels.at (100, 70), Palette::inactive));
    EXPECT_FALSE (ComponentPixels::close (pixels.at (92, 75), Palette::inactive)) << "outside it";
    EXPECT_FALSE (ComponentPixels::close (pixels.at (100, 83), Palette::inactive));

    struct Case
    {
        float dx;
        float dy;
        bool grabs;
    };
    const Case cases[] = {{-16.0f, 0.0f, true},  {0.0f, -16.0f, true},  {15.0f, 15.0f, true}, {-16.0f, -16.0f, true},
                          {-17.0f, 0.0f, false}, {0.0f, -17.0f, false}, {16.0f, 0.0f, false}, {0.0f, 16.0f, false}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("offset " + std::to_string (c.dx) + ", " + std::to_string (c.dy));
        editor.highlighted.clear();
        RecordingHostListener host (*processor);

        mouse.press ({100.0f + c.dx, 75.0f + c.dy});
        mouse.dragTo ({100.0f, 75.0f}); // back to where the handle already sits
        mouse.release ({100.0f, 75.0f});

        EXPECT_EQ (editor.highlighted, c.grabs ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ (host.valuesOf (42), c.grabs ? std::vector<float>{0.5f} : std::vector<float>{});
        EXPECT_EQ (host.valuesOf (43), c.grabs ? std::vector<float>{0.25f} : std::vector<float>{});
    }
}

TEST_F (FilterPadTest, DraggingWritesCutoffAndResonanceOneGesturePerStepClampedToThePad)
{
    place (1, 0.5f, 0.5f);
    place (2, 0.9f, 0.9f);
    RecordingHostListener host (*processor);

    mouse.press ({100.0f, 50.0f});
    mouse.dragTo ({50.0f, 25.0f});
    mouse.dragTo ({50.0f, -30.0f});  // above the top edge
    mouse.dragTo ({-40.0f, 120.0f}); // left of and below the pad
    mouse.release ({-40.0f, 120.0f});

    EXPECT_EQ (host.valuesOf (42), (std::vector<float>{0.25f, 0.25f, 0.0f}));
    EXPECT_EQ (host.valuesOf (43), (std::vector<float>{0.75f, 1.0f, 0.0f}));
    EXPECT_EQ (host.gesturesOf (42), 3);
    EXPECT_EQ (host.gesturesOf (43), 3);
    EXPECT_TRUE (host.everyValueInsideGesture());
    EXPECT_TRUE (host.valuesOf (46).empty());
    EXPECT_EQ (editor.highlighted, std::vector<int>{0});

    // The handle stayed on the pad's corner: a press there grabs it again.
    host.clear();
    mouse.press ({3.0f, 97.0f});
    mouse.dragTo ({20.0f, 80.0f});
    mouse.release ({20.0f, 80.0f});
    EXPECT_EQ (host.valuesOf (42), std::vector<float>{0.1f});
    EXPECT_EQ (editor.highlighted, (std::vector<int>{0, 0}));

    // A press after the release on empty pad drags nothing.
    host.clear();
    mouse.press ({120.0f, 20.0f});
    mouse.dragTo ({130.0f, 30.0f});
    mouse.release ({130.0f, 30.0f});
    EXPECT_TRUE (host.events.empty());
}

TEST_F (FilterPadTest, Handle2IsGrabbedOutsideItsDiscAndHighlightsFilter2Freq)
{
    place (1, 0.1f, 0.9f);
    place (2, 0.5f, 0.5f); // centre (100, 50)
    RecordingHostListener host (*processor);

    mouse.press ({114.0f, 50.0f}); // 7 p to the right: outside the disc, inside the grown box
    mouse.dragTo ({150.0f, 20.0f});
    mouse.release ({150.0f, 20.0f});

    EXPECT_EQ (editor.highlighted, std::vector<int>{2});
    EXPECT_EQ (host.valuesOf (46), std::vector<float>{0.75f});
    EXPECT_EQ (host.valuesOf (47), std::vector<float>{0.8f});
    EXPECT_TRUE (host.valuesOf (42).empty());
    EXPECT_TRUE (host.valuesOf (43).empty());
}

TEST_F (FilterPadTest, WhereTheHandlesOverlapHandle1IsGrabbed)
{
    place (1, 0.5f, 0.5f);
    place (2, 0.52f, 0.5f);
    RecordingHostListener host (*processor);

    mouse.press ({102.0f, 50.0f});
    mouse.dragTo ({60.0f, 50.0f});
    mouse.release ({60.0f, 50.0f});

    EXPECT_EQ (editor.highlighted, std::vector<int>{0});
    EXPECT_EQ (host.valuesOf (42), std::vector<float>{0.3f});
    EXPECT_TRUE (host.valuesOf (46).empty());
}

TEST_F (FilterPadTest, ResponseShapesFollowTheFilterType)
{
    // Filter 1 at (60, 40), filter 2 off; the shape is filled at alpha 0x80 in coral.
    place (1, 0.3f, 0.6f);
    place (2, 0.95f, 0.95f);
    const auto fill = Palette::coral.withAlpha (static_cast<juce::uint8> (0x80));

    struct Case
    {
        const char* what;
        int type;
        std::vector<juce::Point<int>> filled;
        std::vector<juce::Point<int>> empty;
    };
    const Case cases[] = {
        {"off", 0, {}, {{5, 75}, {60, 75}, {195, 75}, {60, 95}}},
        {"low pass: full left of the cutoff, nothing right of it", 1, {{5, 75}, {40, 60}}, {{195, 75}, {5, 25}}},
        {"band pass: a band around the cutoff", 2, {{60, 75}}, {{5, 75}, {195, 75}, {60, 25}}},
        {"high pass: nothing left of the cutoff, full right of it", 3, {{195, 75}, {80, 60}}, {{5, 75}, {195, 25}}},
        {"notch: both sides below the middle", 4, {{5, 75}, {195, 75}}, {{5, 25}, {195, 25}}},
        {"a type outside 0..4 draws nothing", 7, {}, {{5, 75}, {60, 75}, {195, 75}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setTypes (c.type, 0);
        const ComponentPixels pixels (pad);

        for (const auto& point : c.filled)
            EXPECT_TRUE (ComponentPixels::close (pixels.at (point.x, point.y), fill))
                << point.toString() << " shows " << pixels.at (point.x, point.y).toDisplayString (true);
        for (const auto& point : c.empty)
            EXPECT_EQ (pixels.at (point.x, point.y).getAlpha(), 0) << point.toString();

        EXPECT_TRUE (ComponentPixels::close (pixels.at (60 - 4, 40), Palette::inactive)) << "handle 1 is drawn";
        EXPECT_TRUE (ComponentPixels::close (pixels.at (190 - 4, 5), Palette::inactive)) << "handle 2 is drawn";
    }

    // Filter 1 off leaves filter 2's shape: a low pass in the accent colour up to its cutoff.
    place (2, 0.5f, 0.5f);
    setTypes (0, 1);
    const ComponentPixels pixels (pad);
    EXPECT_TRUE (
        ComponentPixels::close (pixels.at (5, 75), Palette::accent.withAlpha (static_cast<juce::uint8> (0x80))));
    EXPECT_EQ (pixels.at (195, 75).getAlpha(), 0);
}

TEST_F (FilterPadTest, TheNotchRoundsMoreAsItsHandleDescends)
{
    // A point just right of the notch line, below the middle: inside the sharp corner of a
    // handle at the top (radius p), cut away by the wide rounding of one at the bottom.
    struct Case
    {
        float resonance;
        bool filled;
    };

    for (const auto& c : {Case{1.0f, true}, Case{0.0f, false}})
    {
        SCOPED_TRACE (c.resonance);
        place (1, 0.5f, c.resonance);
        place (2, 0.95f, 0.95f);
        setTypes (4, 0);
        const ComponentPixels pixels (pad);
        const auto pixel = pixels.at (105, 55);
        EXPECT_EQ (ComponentPixels::close (pixel, Palette::coral.withAlpha (static_cast<juce::uint8> (0x80))), c.filled)
            << pixel.toDisplayString (true);
    }
}

TEST_F (FilterPadTest, OtherParametersChangeNothing)
{
    place (1, 0.4f, 0.6f);
    place (2, 0.7f, 0.3f);
    setTypes (2, 3);
    const ComponentPixels before (pad);

    // 45 and 49 (the poles) and 50 (the routing) do not shape the pad; nor does a value that is
    // not a number.
    for (const int index : {45, 49, 50, 0, -1, 1000})
        pad.setParameterValue (index, 1.0f);
    pad.setParameterValue (42, std::numeric_limits<float>::quiet_NaN());
    pad.setParameterValue (44, std::numeric_limits<float>::infinity());

    const ComponentPixels after (pad);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ (after.at (x, y), before.at (x, y)) << x << ", " << y;
}
