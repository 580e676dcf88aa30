/*
 * Checks how the envelope editor lays out, rescales and edits its points, and which calls each
 * edit sends to its listeners. The tests load the fixture's block into a 900 x 300 editor, act
 * through mouse gestures or the editor's own methods, and compare widget bounds, point times and
 * the recorder's lines. A dragged handle moves within the gesture itself, while the other handles
 * and the listener calls are checked after dispatchPendingMessages(). The tests count on edits
 * staying out of the block, so that load() brings back a known start.
 */
#include "tests/editor/pages/envelope/EnvelopeEditorFixture.h"

#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;
using EnvelopeEditor = EnvelopeEditorFixture;
} // namespace

// The default shape has points at times 0, 0.1, 0.2, 0.2 and 0.2, each counted from the point
// before, and levels 0, 1, 0.5, 0.5 and 0. The pixel numbers below follow from these, the editor's
// size and the handle size.
TEST_F (EnvelopeEditor, ShowsTheDefaultShapeAtItsPixelPositions)
{
    load();

    EXPECT_EQ (editor.getHandleSize(), 18);
    EXPECT_NEAR (editor.getTotalTime(), 0.7f, 1.0e-6f);
    // The first and last handles must fit inside the editor, so 900 - 18 = 882 pixels carry 0.7
    // units of time, which is 1260 per unit. In the same way the levels have 300 - 18 = 282
    // pixels.
    EXPECT_NEAR (editor.getPixelsPerTime(), 1260.0f, 1.0e-3f);
    EXPECT_EQ (editor.getVerticalSpan(), 282.0f);

    // The lefts add up the times: 0.1 x 1260 = 126, then 252 more for each 0.2. The tops are (1 -
    // level) x 282, so level 0.5 gives 141.
    const int lefts[] = {0, 126, 378, 630, 882};
    const int tops[] = {282, 0, 141, 141, 282};
    ASSERT_EQ (editor.getNumHandles(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (handle (i).getBounds(), juce::Rectangle<int> (lefts[i], tops[i], 18, 18)) << "handle " << i;

    // Segments run from centre to centre; segment 0 is empty.
    EXPECT_TRUE (segment (0).getBounds().isEmpty());
    for (int i = 1; i < 5; ++i)
    {
        EXPECT_EQ (segment (i).getBounds(), juce::Rectangle<int> (lefts[i - 1] + 9, 0, lefts[i] - lefts[i - 1], 300))
            << "segment " << i;
        // The ends are fractions of the full height, taken at the handle centres, hence the added
        // 9: a top of 141 gives 150 / 300 = 0.5.
        EXPECT_FLOAT_EQ (segment (i).startY, static_cast<float> (tops[i - 1] + 9) / 300.0f);
        EXPECT_FLOAT_EQ (segment (i).endY, static_cast<float> (tops[i] + 9) / 300.0f);
    }
    EXPECT_FLOAT_EQ (segment (1).breakpointCurve, -0.25f);
    EXPECT_FLOAT_EQ (segment (4).breakpointCurve, -0.25f);

    // The first point is fixed, the last slides on the bottom line, the others move over one
    // unit of time from the previous point and the whole level range.
    EXPECT_EQ (handle (0).getDragLimits(), juce::Rectangle<int> (0, 282, 18, 18));
    // The limits enclose the whole handle, not just its centre: one unit of time is 1260 pixels
    // and the handle itself adds 18, counted from the previous handle's left edge.
    EXPECT_EQ (handle (2).getDragLimits(), juce::Rectangle<int> (126, 0, 1278, 300));
    EXPECT_EQ (handle (4).getDragLimits(), juce::Rectangle<int> (630, 282, 1278, 18));

    EXPECT_EQ (editor.getLoopStart(), 2);
    EXPECT_EQ (editor.getLoopEnd(), 3);
    EXPECT_TRUE (editor.getLoopDisplay().isVisible());
    // The region includes both marker handles, so its width is 630 + 18 - 378 = 270.
    EXPECT_EQ (editor.getLoopDisplay().getBounds(), juce::Rectangle<int> (378, 0, 270, 300));
    EXPECT_EQ (editor.getStartGrabber().getBounds(), juce::Rectangle<int> (378, 0, 18, 300));
    EXPECT_EQ (editor.getEndGrabber().getBounds(), juce::Rectangle<int> (630, 0, 18, 300));
    EXPECT_TRUE (recorder.calls.empty());
}

// Handle 4 keeps its time of 0.2 and so follows handle 3 at 252 pixels. A drag of 9 puts its left
// at 639 + 252 = 891 and its centre at 900, which still counts as inside. A drag of 10 puts the
// centre at 901, and the shape is scaled to fit again, which brings the last handle back to 882.
TEST_F (EnvelopeEditor, DragPastTheRightEdgeRescalesFromTheFirstPixelBeyondIt)
{
    struct Case
    {
        int dragRight;
        int lastCentreAfterDrag;
        int lastLeftAfterwards;
    };

    for (const auto& c : {Case{9, 900, 891}, Case{10, 901, 882}})
    {
        load();
        MouseGestures gestures (handle (3));
        gestures.press (handleCentre());
        gestures.dragTo (handleCentre() + juce::Point<float> (static_cast<float> (c.dragRight), 0.0f));
        // The dragged handle has already moved here, before any message is delivered; the handles
        // after it have yet to follow.
        EXPECT_EQ (handle (3).getX(), 630 + c.dragRight);
        dispatchPendingMessages();

        EXPECT_EQ (handle (4).getX(), c.lastLeftAfterwards) << "last centre at " << c.lastCentreAfterDrag;
        // A component that is not being animated reports its own bounds as its destination, so the
        // two checks together show that no glide is still to come.
        EXPECT_EQ (juce::Desktop::getInstance().getAnimator().getComponentDestination (&handle (4)).getX(),
                   c.lastLeftAfterwards);
        gestures.release (handleCentre());
        dispatchPendingMessages();
    }
}

// Sixty percent of 900 is 540. With the last centre at 539 the release stretches the shape back to
// the full width; at 540 it stays where it was dropped. The times add up to 1, so the scale is 882
// pixels per unit and the middle handle at 441 leaves room for both drags.
TEST_F (EnvelopeEditor, ReleaseWithTheLastPointLeftOfSixtyPercentRescales)
{
    struct Case
    {
        int lastLeft; // the last centre is 9 further right
        int lastLeftAfterRelease;
    };

    for (const auto& c : {Case{530, 882}, Case{531, 531}})
    {
        loadPoints ({{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}}, 1, 2);
        ASSERT_EQ (handleLefts(), (std::vector<int>{0, 441, 882}));

        dragHandle (2, {static_cast<float> (c.lastLeft - 882), 0.0f});
        EXPECT_EQ (handle (2).getX(), c.lastLeftAfterRelease) << "last centre at " << c.lastLeft + 9;
    }
}

// Removing a point adds its time to the next one, so that later points keep their place in time,
// and lowers by one each loop marker at or after it. The new time goes out first, under the index
// the next point has before the removal, then cmd 2 with the removed index, then the markers that
// changed.
TEST_F (EnvelopeEditor, DoubleClickingAHandleRemovesOnlyInnerPointsAndPassesItsTimeOn)
{
    struct Case
    {
        const char* name;
        std::vector<std::tuple<float, float, float>> points; // empty: the default shape
        int loopStart, loopEnd;
        int clicked;
        Calls calls;
        std::vector<float> timesAfterwards;
        int loopStartAfterwards, loopEndAfterwards;
    };

    // In the capped case 0.4 + 0.8 = 1.2 is held to 1, the longest time a point may have. When the
    // loop start 2 of 2..3 is removed, the end follows its point down to 2 and the start falls
    // back to the point before, 1.
    const std::vector<Case> cases{
        {"first point", {}, 2, 3, 0, {}, {0.0f, 0.1f, 0.2f, 0.2f, 0.2f}, 2, 3},
        {"last point", {}, 2, 3, 4, {}, {0.0f, 0.1f, 0.2f, 0.2f, 0.2f}, 2, 3},
        {"two points", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}}, 0, 1, 1, {}, {0.0f, 0.5f}, 0, 1},
        {"middle of three, capped",
         {{0.0f, 0.0f, 0.0f}, {1.0f, 0.4f, 0.0f}, {0.0f, 0.8f, 0.0f}},
         0,
         0,
         1,
         {"time 2 1", "cmd 2 1"},
         {0.0f, 1.0f},
         0,
         0},
        {"loop start", {}, 2, 3, 2, {"time 3 0.4", "cmd 2 2", "cmd 3 1", "cmd 4 2"}, {0.0f, 0.1f, 0.4f, 0.2f}, 1, 2},
        {"loop end", {}, 2, 3, 3, {"time 4 0.4", "cmd 2 3", "cmd 4 2"}, {0.0f, 0.1f, 0.2f, 0.4f}, 2, 2},
        {"before the loop",
         {},
         2,
         3,
         1,
         {"time 2 0.3", "cmd 2 1", "cmd 3 1", "cmd 4 2"},
         {0.0f, 0.3f, 0.2f, 0.2f},
         1,
         2},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        block.setDefaultShape();
        if (!c.points.empty())
        {
            block.clearBreakpoints();
            for (const auto& [level, time, curve] : c.points)
                block.addBreakpoint (level, time, curve);
        }
        block.setLoopStart (c.loopStart);
        block.setLoopEnd (c.loopEnd);
        load();

        doubleClickHandle (c.clicked);

        EXPECT_EQ (recorder.calls, c.calls);
        ASSERT_EQ (editor.getNumHandles(), static_cast<int> (c.timesAfterwards.size()));
        for (size_t i = 0; i < c.timesAfterwards.size(); ++i)
            EXPECT_NEAR (handle (static_cast<int> (i)).breakpointTime, c.timesAfterwards[i], 1.0e-6f);
        EXPECT_EQ (editor.getLoopStart(), c.loopStartAfterwards);
        EXPECT_EQ (editor.getLoopEnd(), c.loopEndAfterwards);
        // Each point has a segment, the empty segment 0 included, so both counts must shrink
        // together.
        EXPECT_EQ (editor.getNumSegments(), editor.getNumHandles());
    }
}

// A new point splits the time of the point that ends the clicked segment: 0.2 becomes 0.05 for the
// new point and 0.15 for the old one. The old point's time is sent first, under its old index,
// then cmd 1 with the index of the point before, then the new level and time, then the markers
// that moved. Markers at or after the clicked segment's index go up by one.
TEST_F (EnvelopeEditor, DoubleClickingASegmentInsertsAPointAndShiftsTheLoopInOrder)
{
    struct Case
    {
        const char* name;
        int loopEnd;
        int segmentIndex;
        Calls calls;
        int loopStartAfterwards, loopEndAfterwards;
    };

    // 63 pixels right of the previous point's centre is time 0.05; y 150 is level 0.5.
    const std::vector<Case> cases{
        {"inside the loop", 3, 3, {"time 3 0.15", "cmd 1 2", "level 3 0.5", "time 3 0.05", "cmd 4 4"}, 2, 4},
        {"on the loop start",
         3,
         2,
         {"time 2 0.15", "cmd 1 1", "level 2 0.5", "time 2 0.05", "cmd 3 3", "cmd 4 4"},
         3,
         4},
        {"on a one-point loop",
         2,
         2,
         {"time 2 0.15", "cmd 1 1", "level 2 0.5", "time 2 0.05", "cmd 3 3", "cmd 4 3"},
         3,
         3},
        {"after the loop", 3, 4, {"time 4 0.15", "cmd 1 3", "level 4 0.5", "time 4 0.05"}, 2, 3},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        block.setDefaultShape();
        block.setLoopEnd (c.loopEnd);
        load();

        // Time is measured between handle centres, not left edges, hence the 9. The segments
        // clicked here are 252 pixels wide, so 63 is a quarter of the way along; for the level,
        // (150 - 9) / 282 = 0.5.
        const int previousCentre = handle (c.segmentIndex - 1).getX() + 9;
        doubleClickSegment (c.segmentIndex, {static_cast<float> (previousCentre + 63), 150.0f});

        EXPECT_EQ (recorder.calls, c.calls);
        ASSERT_EQ (editor.getNumHandles(), 6);
        ASSERT_EQ (editor.getNumSegments(), 6);
        auto& added = handle (c.segmentIndex);
        EXPECT_NEAR (added.breakpointTime, 0.05f, 1.0e-6f);
        EXPECT_FLOAT_EQ (added.yFraction, 0.5f);
        EXPECT_EQ (added.getPosition(), juce::Point<int> (previousCentre - 9 + 63, 141));
        EXPECT_NEAR (handle (c.segmentIndex + 1).breakpointTime, 0.15f, 1.0e-6f);
        // The new point's segment starts straight, even where the segment it splits was curved, as
        // segment 4 is with -0.25.
        EXPECT_EQ (segment (c.segmentIndex).breakpointCurve, 0.0f);
        EXPECT_EQ (editor.getLoopStart(), c.loopStartAfterwards);
        EXPECT_EQ (editor.getLoopEnd(), c.loopEndAfterwards);
    }
}

// An x of 387 is the centre of handle 2 (378 + 9), so the new point gets no time and the next one
// keeps the whole 0.2. A y of 5 lies above 9, where level 1 is drawn; without the clamp (5 - 9) /
// 282 would be a negative fraction.
TEST_F (EnvelopeEditor, ASegmentDoubleClickAtThePreviousCentreOrNearTheTopIsClamped)
{
    load();
    doubleClickSegment (3, {387.0f, 5.0f});

    ASSERT_EQ (editor.getNumHandles(), 6);
    EXPECT_EQ (handle (3).breakpointTime, 0.0f);
    EXPECT_EQ (handle (3).yFraction, 0.0f);
    EXPECT_EQ (recorder.calls, (Calls{"time 3 0.2", "cmd 1 2", "level 3 1", "time 3 0", "cmd 4 4"}));
}

TEST_F (EnvelopeEditor, RefusesAPointBeyondWhatTheVoicesHold)
{
    // One point below the limit the click must still be accepted and fill the last place; at the
    // limit the same click must change nothing and send nothing.
    for (const int count : {TessamEGComponent::maxPoints - 1, TessamEGComponent::maxPoints})
    {
        block.clearBreakpoints();
        for (int i = 0; i < count; ++i)
            block.addBreakpoint (0.5f, i == 0 ? 0.0f : 0.01f, 0.0f);
        load();
        ASSERT_EQ (editor.getNumHandles(), count);

        const auto& previous = handle (10);
        // 12 from the left edge is 3 past the centre of handle 10. The click stays close to the
        // start of segment 11 because this many points make narrow segments.
        doubleClickSegment (11, {static_cast<float> (previous.getX() + 12), 100.0f});

        EXPECT_EQ (editor.getNumHandles(), TessamEGComponent::maxPoints);
        EXPECT_EQ (recorder.calls.empty(), count == TessamEGComponent::maxPoints);
    }
}

// A marker moved past the other trades roles with it, so start 4 with end 3 becomes 3..4. The
// order of the calls keeps start <= end for a listener that applies them one by one: the end is
// raised before the start follows, and the start is lowered before the end follows. Both markers
// may share a point, and an index without a point is ignored.
TEST_F (EnvelopeEditor, LoopMarkersStayOrderedAndSendInSwapOrder)
{
    struct Case
    {
        const char* name;
        bool setStart;
        int index;
        Calls calls;
        int loopStartAfterwards, loopEndAfterwards;
    };

    const std::vector<Case> cases{
        {"start beyond the end", true, 4, {"cmd 4 4", "cmd 3 3"}, 3, 4},
        {"end before the start", false, 0, {"cmd 3 0", "cmd 4 1"}, 0, 1},
        {"start inside", true, 2, {"cmd 3 2"}, 2, 3},
        {"end on the start", false, 1, {"cmd 4 1"}, 1, 1},
        {"start past the points", true, 5, {}, 1, 3},
        {"end before the first point", false, -1, {}, 1, 3},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load();
        // load() gives the markers 2 and 3. Moving the start to 1 without sending leaves room on
        // both sides, so each case begins at 1..3 with an empty record.
        editor.setLoopStart (1, false);
        ASSERT_TRUE (recorder.calls.empty());

        if (c.setStart)
            editor.setLoopStart (c.index, true);
        else
            editor.setLoopEnd (c.index, true);

        EXPECT_EQ (recorder.calls, c.calls);
        EXPECT_EQ (editor.getLoopStart(), c.loopStartAfterwards);
        EXPECT_EQ (editor.getLoopEnd(), c.loopEndAfterwards);

        // The region glides to the new markers: from the start's left edge to the end's right edge.
        const auto destination =
            juce::Desktop::getInstance().getAnimator().getComponentDestination (&editor.getLoopDisplay());
        EXPECT_EQ (destination.getX(), handle (c.loopStartAfterwards).getX());
        EXPECT_EQ (destination.getRight(), handle (c.loopEndAfterwards).getRight());
    }
}

TEST_F (EnvelopeEditor, OneShotHidesTheLoopThroughEditsUntilTheModeChanges)
{
    block.setMode (kvdsp_flexible_EG::oneShot);
    load();

    const auto loopShown = [this]
    {
        return editor.getLoopDisplay().isVisible() || editor.getStartGrabber().isVisible() ||
               editor.getEndGrabber().isVisible();
    };
    EXPECT_FALSE (loopShown());

    // 450 is 63 pixels past the centre of handle 2, so this inserts a point inside the loop and
    // moves the end marker to 4 while the loop is hidden.
    doubleClickSegment (3, {450.0f, 150.0f});
    dragHandle (2, {0.0f, -40.0f});
    EXPECT_FALSE (loopShown());

    block.setMode (kvdsp_flexible_EG::loop);
    // Only the block's mode has changed. The editor still reads the block it was loaded from, so
    // this call is enough; a new load would lose the inserted point.
    editor.updateLoopDisplay (false);
    EXPECT_TRUE (editor.getLoopDisplay().isVisible());
    EXPECT_TRUE (editor.getStartGrabber().isVisible());
    EXPECT_TRUE (editor.getEndGrabber().isVisible());

    // Placed at once, at the markers as they are now (2..4 after the insertion).
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating (&editor.getLoopDisplay()));
    EXPECT_EQ (editor.getLoopDisplay().getX(), handle (2).getX());
    EXPECT_EQ (editor.getLoopDisplay().getRight(), handle (4).getRight());
    EXPECT_EQ (editor.getEndGrabber().getX(), handle (4).getX());
}

TEST_F (EnvelopeEditor, MessagesFromHandlesRemovedMeanwhileAreIgnored)
{
    load();

    // A drag step queued, then the envelope shown again: every handle is new.
    MouseGestures gestures (handle (2));
    gestures.press (handleCentre());
    gestures.dragTo (handleCentre() + juce::Point<float> (20.0f, -30.0f));
    load();
    dispatchPendingMessages();
    // load() has emptied the recorder, so an entry here could only come from the drag step of the
    // old handle.
    EXPECT_TRUE (recorder.calls.empty());
    EXPECT_EQ (handleLefts(), (std::vector<int>{0, 126, 378, 630, 882}));

    // Two double-clicks on one handle before either is handled remove one point.
    auto& doomed = handle (2);
    MouseGestures (doomed).doubleClick (handleCentre());
    // The handle lives on until its message is delivered, so it can still be clicked. A second
    // removal by index alone would take the point that has meanwhile moved into place 2.
    MouseGestures (doomed).doubleClick (handleCentre());
    dispatchPendingMessages();
    EXPECT_EQ (editor.getNumHandles(), 4);
    EXPECT_EQ (recorder.calls, (Calls{"time 3 0.4", "cmd 2 2", "cmd 3 1", "cmd 4 2"}));
}

// The second listener is added twice but logged once, and the null one is ignored. It removes
// itself during its own call, which must neither skip the first listener, still to be called, nor
// leave the second in the list for the next command.
TEST_F (EnvelopeEditor, ListenersAreHeldOnceAndCalledLastToFirstEvenWhenOneLeaves)
{
    struct Ordered : TessamEGComponentListener
    {
        Ordered (std::vector<int>& logToUse, int idToUse)
            : log (logToUse)
            , id (idToUse)
        {
        }
        void envelopeCommand (TessamEGComponent* sender, int, int) override
        {
            log.push_back (id);
            if (leaves)
                sender->removeListener (this);
        }
        void breakpointChanged (TessamEGComponent*, int, int, float) override {}

        std::vector<int>& log;
        int id;
        bool leaves = false;
    };

    std::vector<int> log;
    Ordered first (log, 1), second (log, 2), third (log, 3);
    second.leaves = true;

    editor.removeListener (&recorder);
    editor.addListener (&first);
    editor.addListener (&second);
    editor.addListener (&second);
    editor.addListener (nullptr);
    editor.addListener (&third);

    editor.sendEnvelopeCommand (0, 1);
    EXPECT_EQ (log, (std::vector<int>{3, 2, 1}));

    log.clear();
    editor.sendEnvelopeCommand (0, 1);
    EXPECT_EQ (log, (std::vector<int>{3, 1}));
}

TEST_F (EnvelopeEditor, HandleSizeFollowsEachEditorsOwnWidth)
{
    load();
    TessamEGComponent narrow{Palette::coral, Palette::accent, Palette::panel, Palette::coral, Palette::coral};
    narrow.setBounds (0, 0, 510, 170);
    narrow.loadFromEnvelope (&block);

    // The handle size is a fiftieth of the width, here 510 / 50 = 10.2, so 10. Loading this editor
    // must not change the size the wider one uses, so both are checked.
    EXPECT_EQ (narrow.getHandleSize(), 10);
    EXPECT_EQ (existing (narrow.getHandle (4)).getBounds(), juce::Rectangle<int> (500, 160, 10, 10));
    EXPECT_EQ (editor.getHandleSize(), 18);
    EXPECT_EQ (handle (4).getBounds(), juce::Rectangle<int> (882, 282, 18, 18));

    // Halves go to even: 925 pixels make 18.5, so 18.
    editor.setBounds (0, 0, 925, 300);
    EXPECT_EQ (editor.getHandleSize(), 18);
    EXPECT_EQ (narrow.getHandleSize(), 10);
}
