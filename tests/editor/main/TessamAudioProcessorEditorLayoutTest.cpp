/*
 * Checks where the editor puts its controls, how it sets them up, and how window size and page
 * selection behave. Positions are given in the layout unit u, a hundredth of the window's width,
 * and turned into pixels by the same float arithmetic and rounding the editor is expected to use,
 * so the bounds can be compared exactly. Tests that need a certain starting state set the
 * parameters first and call open() afterwards. Window size and page index are kept by the
 * processor, which is why they outlast an editor that is closed and opened again.
 */
#include "tests/editor/main/MainEditorFixture.h"
#include "editor/look/Palette.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/StateBlockText.h"

#include <cmath>
#include <vector>

namespace
{
using Editor = TessamAudioProcessorEditor;

// The two roundings differ by a pixel at many sizes. A filter type button is 26 / 9 u wide: at u =
// 5.1 that is about 14.73, which truncates to 14 and rounds to 15.
enum class Rounding
{
    truncate,
    nearest
};

enum class Parent
{
    editor,
    topBar
};

// A control's bounds in u, converted to pixels by truncation or to the nearest whole number.
struct Placement
{
    int id;
    Parent parent;
    float x, y, w, h;
    Rounding rounding = Rounding::truncate;
};

int toPixels (float units, float u, Rounding rounding)
{
    return rounding == Rounding::nearest ? juce::roundToInt (units * u) : static_cast<int> (units * u);
}

juce::Rectangle<int> expectedBounds (const Placement& p, float u)
{
    return {toPixels (p.x, u, p.rounding), toPixels (p.y, u, p.rounding), toPixels (p.w, u, p.rounding),
            toPixels (p.h, u, p.rounding)};
}

std::vector<Placement> mainPagePlacements()
{
    // Sides of the square table knobs, large and small.
    constexpr float s = 4.5f, t = 3.5f;
    std::vector<Placement> rows{
        // The 20 table knobs.
        {0, Parent::editor, 1.5f, 45.5f, s, s},
        {1, Parent::editor, 1.5f, 53.5f, s, s},
        {4, Parent::editor, 7.0f, 45.5f, s, s},
        {5, Parent::editor, 7.0f, 53.5f, s, s},
        {40, Parent::editor, 14.5f, 45.5f, s, s},
        {41, Parent::editor, 14.5f, 53.5f, s, s},
        {6, Parent::editor, 27.0f, 37.5f, s, s},
        {11, Parent::editor, 22.0f, 38.0f, t, t},
        {10, Parent::editor, 43.5f, 37.5f, s, s},
        {14, Parent::editor, 49.5f, 38.0f, t, t},
        {8, Parent::editor, 27.0f, 45.5f, s, s},
        {13, Parent::editor, 22.0f, 46.0f, t, t},
        {7, Parent::editor, 43.5f, 45.5f, s, s},
        {12, Parent::editor, 49.5f, 46.0f, t, t},
        {15, Parent::editor, 33.5f, 53.5f, t, t},
        {16, Parent::editor, 38.5f, 53.5f, t, t},
        {17, Parent::editor, 43.5f, 53.5f, s, s},
        {18, Parent::editor, 49.5f, 54.0f, t, t},
        {59, Parent::editor, 21.5f, 53.5f, s, s},
        {9, Parent::editor, 27.0f, 53.5f, s, s},
        // The display knobs.
        {3, Parent::editor, 1.5f, 36.0f, 10.0f, 8.0f},
        {19, Parent::editor, 32.5f, 36.0f, 10.0f, 8.0f},
        {60, Parent::editor, 86.5f, 36.0f, 10.0f, 8.0f},
        // Hit areas.
        {45, Parent::editor, 77.0f, 50.5f, 3.5f, 2.0f},
        {49, Parent::editor, 77.0f, 55.5f, 3.5f, 2.0f},
        {50, Parent::editor, 64.0f, 59.0f, 9.5f, 2.0f},
        {Editor::presetNameId, Parent::topBar, 36.0f, 1.25f, 20.0f, 2.5f},
        {Editor::directionBoxId, Parent::editor, 33.5f, 47.0f, 8.0f, 2.0f},
        {Editor::unisonId, Parent::editor, 84.0f, 55.0f, 5.0f, 2.0f},
        {Editor::voicesBoxId, Parent::editor, 94.0f, 46.0f, 4.0f, 2.0f},
        {Editor::settingsId, Parent::topBar, 70.0f, 1.25f, 7.0f, 2.5f},
        {Editor::aboutId, Parent::topBar, 0.0f, 0.0f, 20.0f, 6.0f},
        {Editor::nextPresetId, Parent::topBar, 65.0f, 1.25f, 2.0f, 2.5f},
        {Editor::previousPresetId, Parent::topBar, 62.5f, 1.25f, 2.0f, 2.5f},
        {Editor::allNotesOffId, Parent::editor, 90.0f, 55.0f, 8.0f, 2.0f},
    };

    // Tabs are 6.75 u apart and about 6.44 u high, which leaves a narrow gap. They start at 6,
    // 12.75, 19.5 and 26.25 u and end at about 9.1 u on the right, left of the page area at 10 u.
    for (int i = 0; i < 4; ++i)
        rows.push_back ({Editor::pageTabId + i, Parent::editor, 10.0f / 9.0f, 6.75f * static_cast<float> (i) + 6.0f,
                         8.0f, 58.0f / 9.0f});

    for (int j = 0; j < 5; ++j)
    {
        // Five columns at 56, 59.5, 63, 66.5 and 70 u, shared by both filters; the rows at 50.5 u
        // and 55.5 u tell them apart. These are the entries that use rounding to the nearest
        // pixel.
        const float x = 56.0f + 3.5f * static_cast<float> (j);
        rows.push_back (
            {Editor::filter1TypeId + j, Parent::editor, x, 50.5f, 26.0f / 9.0f, 19.0f / 9.0f, Rounding::nearest});
        rows.push_back (
            {Editor::filter2TypeId + j, Parent::editor, x, 55.5f, 26.0f / 9.0f, 19.0f / 9.0f, Rounding::nearest});
    }

    return rows;
}

std::vector<juce::String> childIDsOf (const juce::Component& component)
{
    // Keeps the order of the children, which in JUCE runs from back to front. Children without an
    // ID are skipped, so they can be added without changing this list.
    std::vector<juce::String> ids;
    for (auto* child : component.getChildren())
        if (child->getComponentID().isNotEmpty())
            ids.push_back (child->getComponentID());
    return ids;
}

class MainEditorLayoutTest : public MainEditorFixture, public ::testing::WithParamInterface<int>
{
};
} // namespace

TEST_P (MainEditorLayoutTest, PlacesEveryControlByItsIdInTheLayoutUnit)
{
    const int width = GetParam();
    open (static_cast<float> (width));
    // Multiplied by 0.01f and not divided by 100, because the comparison below is exact and the
    // two can differ in the last bit of a float.
    const float u = static_cast<float> (width) * 0.01f;
    ASSERT_EQ (editor->getLayoutUnit(), u);

    for (const auto& row : mainPagePlacements())
    {
        // The cast gives both branches of the conditional the common type juce::Component&.
        // Looking in one parent also checks that the control is a child of the right component.
        auto& parent = row.parent == Parent::editor ? static_cast<juce::Component&> (*editor) : editor->getTopBar();
        const auto* child = parent.findChildWithID (juce::String (row.id));
        // Fatal, unlike the checks around it, because the next line dereferences the pointer.
        ASSERT_NE (child, nullptr) << row.id;
        EXPECT_EQ (child->getBounds(), expectedBounds (row, u)) << "control " << row.id << " at width " << width;
    }

    // The page area starts at the same 41 / 9 u at which the top bar ends, and both are truncated,
    // so they meet without a gap or an overlap: at width 510 both give 23.
    const auto truncated = [u] (float units) { return static_cast<int> (units * u); };
    const juce::Rectangle<int> pageArea{truncated (10.0f), truncated (41.0f / 9.0f), truncated (90.0f),
                                        truncated (259.0f / 9.0f)};
    EXPECT_EQ (editor->getCurrentPage()->getBounds(), pageArea);
    // Page 0 is the one checked above; the others have to take the same bounds when they are
    // switched in.
    for (int page = 1; page < 4; ++page)
    {
        editor->showPage (page);
        EXPECT_EQ (editor->getCurrentPage()->getBounds(), pageArea) << "page " << page;
    }

    EXPECT_EQ (editor->getTopBar().getBounds(),
               juce::Rectangle<int> (0, 0, truncated (100.0f), truncated (41.0f / 9.0f)));
    EXPECT_EQ (editor->getTopBar().getLayoutUnit(), u);
    // The resizer is a fixed 12 pixels and does not scale with u.
    EXPECT_EQ (editor->getResizer().getBounds(), juce::Rectangle<int> (width - 12, editor->getHeight() - 12, 12, 12));
    EXPECT_TRUE (editor->getResizer().isAlwaysOnTop());
    EXPECT_EQ (dynamic_cast<CustomLookAndFeel&> (editor->getLookAndFeel()).sectionHeaderHeight, truncated (2.25f));
}

// The narrowest and the widest window the editor opens with, and one between them. At 1713 u is
// 17.13, so most products have a fraction and a wrong rounding shows.
INSTANTIATE_TEST_SUITE_P (Widths, MainEditorLayoutTest, ::testing::Values (510, 1020, 1713));

class MainEditorTreeTest : public MainEditorFixture
{
};

TEST_F (MainEditorTreeTest, ChildrenFollowTheConstructionOrderWithTheTopBarInFront)
{
    open();

    // The order is also the paint order, so moving a child changes more than this list. The IDs
    // from 1004 to 1013 alternate between two groups of five: 1004, 1009, 1005, 1010 and so on.
    const std::vector<juce::String> editorIDs{"0",    "1",    "4",    "5",    "40",   "41",   "6",    "11",   "10",
                                              "14",   "8",    "13",   "7",    "12",   "15",   "16",   "17",   "18",
                                              "59",   "9",    "3",    "19",   "60",   "1000", "1001", "1002", "1003",
                                              "1004", "1009", "1005", "1010", "1006", "1011", "1007", "1012", "1008",
                                              "1013", "45",   "49",   "50",   "1014", "1016", "1015", "1020"};
    EXPECT_EQ (childIDsOf (*editor), editorIDs);
    EXPECT_EQ (childIDsOf (editor->getTopBar()), (std::vector<juce::String>{"666", "1018", "1019", "1022", "1023"}));

    // The resizer stays on top; below it the top bar, then everything else.
    const auto& children = editor->getChildren();
    // The resizer is marked always on top, so JUCE keeps it last; the top bar can be no further
    // forward than second to last.
    EXPECT_EQ (children.getLast(), &editor->getResizer());
    EXPECT_EQ (children[children.size() - 2], &editor->getTopBar());
    EXPECT_FALSE (editor->getPresetBrowser().isVisible());
    EXPECT_EQ (editor->getPresetBrowser().getParentComponent(), editor.get());
}

TEST_F (MainEditorTreeTest, HitAreasAreInvisibleEmptyButtonsAndTogglesStartInTheirParameterState)
{
    // Set before the editor exists, so the toggles have to read their state while they are built
    // and not on a later tick.
    processor.setPlain (45, 1.0f);
    processor.setPlain (49, 0.0f);
    processor.setPlain (50, 1.0f);
    processor.setPlain (61, 1.0f);
    open();

    for (const int id : {1000, 1004, 1013, 45, 49, 50, 666, 1014, 1015, 1016, 1018, 1019, 1020, 1022, 1023})
    {
        auto& hitArea = button (id);
        // Transparent but visible: with alpha 0 nothing is drawn, yet JUCE still delivers mouse
        // clicks, which it would not do for a component that is not visible.
        EXPECT_EQ (hitArea.getAlpha(), 0.0f) << id;
        EXPECT_TRUE (hitArea.isVisible()) << id;
        EXPECT_TRUE (hitArea.getButtonText().isEmpty()) << id;
        // Four of the buttons keep an on and off state, 45, 49, 50 and 1016; the rest just report
        // a click.
        EXPECT_EQ (hitArea.getClickingTogglesState(), id == 45 || id == 49 || id == 50 || id == 1016) << id;
    }

    EXPECT_TRUE (button (45).getToggleState());
    EXPECT_FALSE (button (49).getToggleState());
    EXPECT_TRUE (button (50).getToggleState());
    EXPECT_TRUE (button (Editor::unisonId).getToggleState());
}

TEST_F (MainEditorTreeTest, KnobsAreConfiguredFromTheirParameters)
{
    processor.setPlain (0, 12.0f);
    open();

    // Three ordinary knobs and three display knobs. The display knobs use a fixed interval of
    // 0.001, the others the fine step of their parameter.
    for (const int index : {0, 7, 10, 3, 19, 60})
    {
        auto& k = dynamic_cast<TessamKnob&> (knob (index));
        const bool display = index == 3 || index == 19 || index == 60;
        EXPECT_EQ (k.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << index;
        EXPECT_EQ (k.getTextBoxPosition(), juce::Slider::NoTextBox) << index;
        EXPECT_DOUBLE_EQ (k.getInterval(), display ? 0.001 : processor->getParameterFineStep (index)) << index;
        // The slider snaps its value to the interval, so it may differ from the parameter by up to
        // half a step, 0.0005 for a display knob.
        EXPECT_NEAR (k.getValue(), processor->getParameterNormalisedValue (index), 1e-3) << index;
        EXPECT_TRUE (k.isDoubleClickReturnEnabled()) << index;
        EXPECT_NEAR (k.getDoubleClickReturnValue(), processor->getTaggedParameter (index)->getDefaultValue(), 1e-6)
            << index;
    }

    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (0)).getMode(), TessamKnob::bipolar);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (0)).getDestinationRow(), 4);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (17)).getMode(), TessamKnob::unipolar);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (18)).getMode(), TessamKnob::small);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (59)).getMode(), TessamKnob::width);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (3)).getMode(), TessamKnob::shapePreview);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (19)).getMode(), TessamKnob::windowPreview);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (19)).getDestinationRow(), -1);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (60)).getMode(), TessamKnob::outputMeter);
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (60)).getDestinationRow(), 25);
    // 0xbf is 191 of 255, about 75 % opacity. The cast picks the overload that takes a byte; the
    // other one takes a float from 0 to 1.
    EXPECT_EQ (knob (0).findColour (juce::Slider::rotarySliderOutlineColourId),
               Palette::accent.withAlpha (static_cast<juce::uint8> (0xbf)));
}

//==============================================================================
class MainEditorSizeTest : public MainEditorFixture
{
};

// Height is width / 1.36 without the fraction: 800.9 is cut to 800, and 800 / 1.36 = 588.2 gives
// 588. Zero and negative widths open at the minimum of 510. The settings must afterwards hold the
// size really used and not the one asked for.
TEST_F (MainEditorSizeTest, OpensAtTheStoredWidthWithinTheLimitsAndTheFixedRatio)
{
    struct Case
    {
        float storedWidth;
        int width, height;
    };

    // The widest window at ratio 1.36 whose height stays within 1260 is 1713 pixels wide.
    for (const auto& c :
         {Case{1020.0f, 1020, 750}, Case{510.0f, 510, 375}, Case{1713.0f, 1713, 1259}, Case{0.0f, 510, 375},
          Case{-20.0f, 510, 375}, Case{2040.0f, 1713, 1259}, Case{1e9f, 1713, 1259}, Case{800.9f, 800, 588}})
    {
        open (c.storedWidth);
        EXPECT_EQ (editor->getWidth(), c.width) << c.storedWidth;
        EXPECT_EQ (editor->getHeight(), c.height) << c.storedWidth;
        EXPECT_EQ (processor->getGlobalSettings().uiWidth, static_cast<float> (c.width)) << c.storedWidth;
        EXPECT_EQ (processor->getGlobalSettings().uiHeight, static_cast<float> (c.height)) << c.storedWidth;
    }
}

// The host state stores the width as an integer; one written as 1e38 is past the maximum, not 1.
TEST_F (MainEditorSizeTest, AStateWithAWidthPastTheMaximumOpensTheWidestWindow)
{
    const auto state = stateBlockAroundText ("<TessamPresetFile><Reload uiWidth=\"1e38\" "
                                             "uiHeight=\"1e38\"/></TessamPresetFile>");
    processor->setStateInformation (state.getData(), (int) state.getSize());

    // Created straight from the processor, because open() takes a width of its own and this one
    // has to come from the restored state. The caller owns the editor that JUCE returns, so it
    // goes into the fixture's pointer.
    editor.reset (dynamic_cast<TessamAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    EXPECT_EQ (editor->getWidth(), 1713);
    EXPECT_EQ (editor->getHeight(), 1259);
}

TEST_F (MainEditorSizeTest, TheCornerResizesWithinTheLimitsAtTheFixedRatioAndTheNextWindowOpensThere)
{
    open();
    const auto& constrainer = editor->getSizeConstrainer();
    // The limits are not all reachable at the fixed ratio. The least width of 510 already needs a
    // height of 375, above the minimum of 315, and the greatest height of 1260 stops the width at
    // 1713, well before 2040.
    EXPECT_EQ (constrainer.getMinimumWidth(), 510);
    EXPECT_EQ (constrainer.getMaximumWidth(), 2040);
    EXPECT_EQ (constrainer.getMinimumHeight(), 315);
    EXPECT_EQ (constrainer.getMaximumHeight(), 1260);
    EXPECT_DOUBLE_EQ (constrainer.getFixedAspectRatio(), 1.36);
    EXPECT_TRUE (editor->isResizable());

    // The last drag leaves a size in the middle of the range.
    for (const float drag : {-2000.0f, 3000.0f, -300.0f, -437.0f})
    {
        // Pressed in the middle of the 12 pixel corner. The drags act on the same window one after
        // another: the first two run into the lower and upper limit, the others shrink it from
        // there.
        MouseGestures corner (editor->getResizer());
        corner.press ({6.0f, 6.0f});
        corner.dragTo ({6.0f + drag, 6.0f + drag});
        corner.release ({6.0f + drag, 6.0f + drag});

        const int w = editor->getWidth(), h = editor->getHeight();
        EXPECT_TRUE (w >= 510 && w <= 2040 && h >= 315 && h <= 1260) << w << " x " << h;
        // Width and height are whole pixels, so the ratio is met approximately: 1713 / 1259 is
        // about 1.3606.
        EXPECT_NEAR (static_cast<double> (w) / h, 1.36, 0.005) << w << " x " << h;

        const float u = static_cast<float> (w) * 0.01f;
        EXPECT_EQ (editor->getLayoutUnit(), u);
        EXPECT_EQ (knob (60).getBounds(),
                   juce::Rectangle<int> (static_cast<int> (86.5f * u), static_cast<int> (36.0f * u),
                                         static_cast<int> (10.0f * u), static_cast<int> (8.0f * u)));
        EXPECT_EQ (editor->getResizer().getBounds(), juce::Rectangle<int> (w - 12, h - 12, 12, 12));
    }

    const int lastWidth = editor->getWidth();
    // The settings must have been updated by the drag itself. A width away from both limits shows
    // that the value was stored and not merely clamped.
    open (processor->getGlobalSettings().uiWidth);
    EXPECT_EQ (editor->getWidth(), lastWidth);
}

TEST_F (MainEditorSizeTest, AResizeClosesThePresetBrowser)
{
    open();
    click (Editor::presetNameId);
    ASSERT_TRUE (editor->getPresetBrowser().isVisible());

    // A plain size change, without the corner being dragged, has to be enough to close the
    // browser.
    editor->setSize (800, 588);
    EXPECT_FALSE (editor->getPresetBrowser().isVisible());
}

//==============================================================================
class MainEditorPageTest : public MainEditorFixture
{
};

TEST_F (MainEditorPageTest, TabsSwitchThePageWhichSurvivesReopening)
{
    open();
    EXPECT_EQ (processor->getPageIndex(), 0);
    auto* samplePage = editor->getCurrentPage();

    // The pointers stay usable after a switch, because the editor keeps a page alive when it takes
    // it out of its children.
    std::vector<juce::Component*> pages{samplePage};
    for (int tab = 1; tab < 4; ++tab)
    {
        click (Editor::pageTabId + tab);
        EXPECT_EQ (processor->getPageIndex(), tab);
        pages.push_back (editor->getCurrentPage());
    }

    // Four distinct pages, one of them a child at a time, in front of the controls.
    for (size_t i = 0; i < pages.size(); ++i)
        for (size_t j = i + 1; j < pages.size(); ++j)
            EXPECT_NE (pages[i], pages[j]);
    // The last tab clicked was the fourth, so its page is attached and the first has no parent.
    EXPECT_EQ (pages[3]->getParentComponent(), editor.get());
    EXPECT_EQ (pages[0]->getParentComponent(), nullptr);
    EXPECT_GT (editor->getIndexOfChildComponent (pages[3]), editor->getIndexOfChildComponent (&knob (0)));

    click (Editor::pageTabId + 1);
    close();
    open();
    // The index is held by the processor, so the new editor opens on the second page and not on
    // the first.
    EXPECT_EQ (processor->getPageIndex(), 1);
    EXPECT_EQ (editor->getCurrentPage()->getParentComponent(), editor.get());
    // The cast checks that the content belongs to the stored index, since a matching number alone
    // could go with the wrong page.
    EXPECT_NE (dynamic_cast<TessamEnvelopeComponent*> (editor->getCurrentPage()), nullptr);
}
