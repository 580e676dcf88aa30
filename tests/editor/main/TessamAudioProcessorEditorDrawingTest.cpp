/*
 * Renders the editor to an image and checks the colours at places derived from the layout unit u
 * and from the bounds of its controls. A test sets parameters or plays notes, calls tick() where
 * the window has to pick up the change, takes a ComponentPixels snapshot and then counts matching
 * pixels in an area or looks at single points. A snapshot does not follow later changes, so
 * another state needs another one. Colours are matched within a tolerance, since antialiased text
 * and lines blend with their background.
 */
#include "editor/look/Palette.h"
#include "tests/editor/main/MainEditorFixture.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/TestWindow.h"

#include <functional>

namespace
{
using Editor = TessamAudioProcessorEditor;

class MainEditorDrawingTest : public MainEditorFixture
{
protected:
    void SetUp() override { open(); }

    // Pixels of the rectangle that satisfy the test.
    static int countIn (const ComponentPixels& pixels, juce::Rectangle<int> area,
                        const std::function<bool (juce::Colour)>& test)
    {
        // Right and bottom edges are excluded, so the count for a rectangle is at most width times
        // height, and an empty rectangle gives 0.
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += test (pixels.at (x, y)) ? 1 : 0;
        return count;
    }

    static std::function<bool (juce::Colour)> near (juce::Colour colour, int tolerance = 24)
    {
        // Captured by value, because the returned function outlives the arguments of this call.
        return [colour, tolerance] (juce::Colour c) { return ComponentPixels::close (c, colour, tolerance); };
    }

    juce::Rectangle<int> boundsInEditor (int id) const
    {
        auto& c = control (id);
        // Some controls sit in the top bar and others in the editor itself. Converting from the
        // parent's coordinates makes the result fit a snapshot of the whole editor in both cases.
        return editor->getLocalArea (c.getParentComponent(), c.getBounds());
    }

    // Holds `count` notes at full velocity for a few blocks.
    void playNotes (int count)
    {
        juce::MidiBuffer midi;
        // Three semitones apart, so the notes are distinct and take a voice each as long as there
        // are enough: six notes are 48, 51, 54, 57, 60 and 63. No note-off follows, so they are
        // still held when the blocks below are rendered.
        for (int n = 0; n < count; ++n)
            ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 48 + 3 * n, 0, 127);
        processor.render (1024, midi);
        for (int block = 0; block < 8; ++block)
            processor.render (1024);
    }

    juce::Point<int> meterPoint (int voice, float yInUnits) const
    {
        // Meters stand side by side 0.97 u apart: voice 0 is sampled at 84.25 u and voice 14 at
        // 84.25 + 14 * 0.97 = 97.83 u.
        return {static_cast<int> (84.25f * u() + 0.97f * u() * static_cast<float> (voice)),
                static_cast<int> (yInUnits * u())};
    }
};
} // namespace

TEST_F (MainEditorDrawingTest, SettingsIsWhiteWhileTheOverlayIsOpenElseHalfAccent)
{
    const auto area = boundsInEditor (Editor::settingsId);
    const auto halfAccentOnWindow = Palette::window.interpolatedWith (Palette::accent, 0.5f);

    const ComponentPixels closed (*editor);
    // Absence is checked with the wide tolerance of 40 and presence, after the click, with the
    // narrow 12, which makes both claims the stricter ones.
    EXPECT_EQ (countIn (closed, area, near (Palette::text, 40)), 0);
    EXPECT_GT (countIn (closed, area, near (halfAccentOnWindow, 12)), 0);

    click (Editor::settingsId);
    const ComponentPixels open (*editor);
    EXPECT_GT (countIn (open, area, near (Palette::text, 12)), 0);
    EXPECT_EQ (countIn (open, area, near (halfAccentOnWindow, 12)), 0);
}

TEST_F (MainEditorDrawingTest, TheFilterTypeRowsShowTheSelectedTypeOfEachFilter)
{
    processor.setPlain (44, 2.0f); // Band Pass
    processor.setPlain (48, 4.0f); // Notch
    const ComponentPixels pixels (*editor);

    for (int j = 0; j < 5; ++j)
    {
        const auto accentIn = [&] (int id) { return countIn (pixels, boundsInEditor (id), near (Palette::accent)); };
        // Comparing two booleans checks the dark rows as well: for filter 1 just j == 2 may
        // contain accent pixels, and for filter 2 just j == 4.
        EXPECT_EQ (accentIn (Editor::filter1TypeId + j) > 0, j == 2) << "filter 1, type " << j;
        EXPECT_EQ (accentIn (Editor::filter2TypeId + j) > 0, j == 4) << "filter 2, type " << j;
    }
}

TEST_F (MainEditorDrawingTest, TwoStateWordsLightTheCurrentState)
{
    for (const bool parallel : {false, true})
    {
        processor.setPlain (50, parallel ? 1.0f : 0.0f);
        tick();
        const ComponentPixels pixels (*editor);
        const auto area = boundsInEditor (50);
        // The button supplies the area but is fully transparent; the words come from the editor's
        // own painting below it. The outer thirds are compared and the middle one is left out, so
        // that neither word is counted for the other side.
        const auto left = area.withWidth (area.getWidth() / 3);
        const auto right = area.withTrimmedLeft (area.getWidth() * 2 / 3);

        EXPECT_EQ (countIn (pixels, left, near (Palette::accent)) > 0, !parallel) << parallel;
        EXPECT_EQ (countIn (pixels, right, near (Palette::accent)) > 0, parallel) << parallel;
    }
}

TEST_F (MainEditorDrawingTest, OnlyTheActiveVoicesDrawAMeter)
{
    processor.setPlain (62, 4.0f);
    // More notes than the four voices allowed, so that a fifth or sixth meter would light if the
    // limit were ignored.
    playNotes (6);
    tick();
    const ComponentPixels pixels (*editor);

    for (int j = 0; j < 15; ++j)
    {
        const auto p = meterPoint (j, 52.5f);
        EXPECT_EQ (ComponentPixels::close (pixels.at (p.x, p.y), Palette::accent, 24), j < 4) << "voice " << j;
    }
}

TEST_F (MainEditorDrawingTest, AVoiceLevelAboveOneStopsAtTheTopOfTheMeterArea)
{
    // Taken before a note sounds, as the reference for the point above the meter area.
    const ComponentPixels silent (*editor);

    // Velocity on top of the envelope takes the voice's output level to about 2.
    processor->modRoutingAmountChanged (8, 25, 1.0f);
    playNotes (1);
    float level = 0.0f;
    processor->forEachVoice ([&level] (TessamSynthVoice& voice)
                             { level = juce::jmax (level, voice.getOutputLevelModulation()); });
    // The level has to be clearly above 1, or the bar would never need to be cut and the checks
    // below would prove nothing.
    ASSERT_GT (level, 1.3f);

    const ComponentPixels loud (*editor);
    // Both points are in the column of voice 0. The bar must reach 48.4 u and leave 47.6 u as it
    // was, so the cut lies between the two; y grows downwards.
    const auto beyondTrack = meterPoint (0, 48.4f);
    const auto aboveArea = meterPoint (0, 47.6f);
    EXPECT_TRUE (ComponentPixels::close (loud.at (beyondTrack.x, beyondTrack.y), Palette::accent, 24));
    EXPECT_EQ (loud.at (aboveArea.x, aboveArea.y), silent.at (aboveArea.x, aboveArea.y));
}

TEST_F (MainEditorDrawingTest, TheOutputMeterFollowsTheOutputPeak)
{
    const auto meter = boundsInEditor (60);
    // Left of the middle and 70 % of the way down, where a moderate peak already lights the left
    // track.
    const juce::Point<int> lowOnLeftTrack (
        meter.getX() + static_cast<int> (0.45f * static_cast<float> (meter.getWidth())),
        meter.getY() + static_cast<int> (0.7f * static_cast<float> (meter.getHeight())));

    playNotes (3);
    tick();
    const ComponentPixels playing (*editor);
    EXPECT_TRUE (ComponentPixels::close (playing.at (lowOnLeftTrack.x, lowOnLeftTrack.y), Palette::coral, 24));

    processor->getSynth().turnOffAllVoices (false);
    processor.render (512);
    // At 0.02 per tick, 50 ticks bring even a full meter of 1 down to the bottom.
    for (int n = 0; n < 50; ++n)
        tick();
    const ComponentPixels fallen (*editor);
    EXPECT_TRUE (ComponentPixels::close (fallen.at (lowOnLeftTrack.x, lowOnLeftTrack.y), Palette::window, 24));
}

TEST_F (MainEditorDrawingTest, AllNotesOffAndThePresetArrowsLightWhileHeld)
{
    // A point of each painted element that no text covers: a corner of the box, the arrow shafts.
    const auto allNotesOff = boundsInEditor (Editor::allNotesOffId);
    const std::pair<int, juce::Point<int>> cases[] = {
        {Editor::allNotesOffId,
         {allNotesOff.getX() + static_cast<int> (0.6f * u()), allNotesOff.getY() + static_cast<int> (0.2f * u())}},
        {Editor::previousPresetId, boundsInEditor (Editor::previousPresetId).getCentre()},
        {Editor::nextPresetId, boundsInEditor (Editor::nextPresetId).getCentre()},
    };

    for (const auto& [id, point] : cases)
    {
        const auto idle = ComponentPixels (*editor).at (point.x, point.y);
        // Without this an element that was accent coloured all the time would pass the check while
        // held.
        EXPECT_FALSE (ComponentPixels::close (idle, Palette::accent, 12)) << id;

        auto& target = control (id);
        MouseGestures hold (target);
        hold.press (target.getLocalBounds().getCentre().toFloat());
        // A new snapshot is taken while the button is still down; the release follows after it.
        EXPECT_TRUE (ComponentPixels::close (ComponentPixels (*editor).at (point.x, point.y), Palette::accent, 4))
            << id;
        hold.release (target.getLocalBounds().getCentre().toFloat());
        // Exact equality, because the element has to be painted just as before the press and not
        // in some third state.
        EXPECT_EQ (ComponentPixels (*editor).at (point.x, point.y), idle) << id;
    }
}

TEST_F (MainEditorDrawingTest, OnlyTheLargeKnobsShowAValueText)
{
    // The value row 5.8 u below a knob's top, around its centre.
    const auto valueRow = [this] (int parameter)
    {
        // The strip runs from 5.9 u to 6.8 u below the top, outside the knob, which is at most 4.5
        // u high. For knob 0 at 45.5 u that is 51.4 u to 52.3 u, clear of knob 1 at 53.5 u.
        const auto bounds = boundsInEditor (parameter);
        return juce::Rectangle<int> (bounds.getX(), bounds.getY() + static_cast<int> (5.9f * u()), bounds.getWidth(),
                                     static_cast<int> (0.9f * u()));
    };
    // Accepts light, nearly grey pixels instead of one exact colour, because thin antialiased
    // digits rarely reach the full text colour.
    const auto halfText = [] (juce::Colour c) { return c.getBrightness() > 0.45f && c.getSaturation() < 0.15f; };

    const ComponentPixels pixels (*editor);
    for (const int small : {11, 12, 13, 14, 15, 16, 18})
        EXPECT_EQ (countIn (pixels, valueRow (small), halfText), 0) << small;
    for (const int large : {0, 5, 6, 17, 59})
        EXPECT_GT (countIn (pixels, valueRow (large), halfText), 0) << large;
}

TEST_F (MainEditorDrawingTest, ALongPresetNameStopsBeforeThePresetArrows)
{
    const auto file = processor.folder.getFile().getChildFile (
        "A preset name far too long for the name box of the top band of this window.kvpreset");
    ASSERT_TRUE (processor->savePreset (file));
    tick();
    const ComponentPixels pixels (*editor);

    // The strip from 61.2 u to 62.6 u lies just in front of the previous-preset button, which
    // starts at 62.5 u. Text running on towards the arrows would have to cross it.
    const auto gap = juce::Rectangle<int> (static_cast<int> (61.2f * u()), static_cast<int> (1.5f * u()),
                                           static_cast<int> (1.4f * u()), static_cast<int> (2.0f * u()));
    EXPECT_EQ (countIn (pixels, gap, near (Palette::accent, 40)), 0);
}

TEST_F (MainEditorDrawingTest, ThePageAreaIsPanelColouredOnEveryPageWhereverTheWindowIs)
{
    // In a real window moved away from the screen's corner, as a host places it.
    TestWindow window (*editor, editor->getWidth(), editor->getHeight());
    window.getWindow().setTopLeftPosition (890, 150);
    // Makes sure the window really moved; at the screen's corner, screen and editor coordinates
    // would agree and a mix-up of the two would go unnoticed.
    ASSERT_EQ (editor->getScreenPosition(), juce::Point<int> (890, 150));

    const juce::Rectangle<int> pageArea (static_cast<int> (10.0f * u()), static_cast<int> (41.0f / 9.0f * u()),
                                         static_cast<int> (90.0f * u()), static_cast<int> (259.0f / 9.0f * u()));

    for (int page = 0; page < Editor::numPages; ++page)
    {
        editor->showPage (page);

        // What the editor paints behind the page, with the page itself out of the way.
        auto& shown = *editor->getCurrentPage();
        // The page is made visible again straight after the snapshot, so the next round starts
        // from the normal state.
        shown.setVisible (false);
        const ComponentPixels pixels (*editor);
        shown.setVisible (true);

        // One pixel is dropped on each side, where fractional edges may be blended. Inside, the
        // count has to equal the area, so a single pixel of another colour fails.
        const auto area = pageArea.reduced (1);
        EXPECT_EQ (countIn (pixels, area, near (Palette::panel, 2)), area.getWidth() * area.getHeight())
            << "page " << page;
        const auto tabColumn = pageArea.withX (0).withWidth (pageArea.getX() - 1);
        EXPECT_EQ (countIn (pixels, tabColumn, near (Palette::panel, 2)), 0)
            << "page " << page << ": none behind the tabs";
    }
}
