/*
 * Checks the editor's widgets: handles, curve segments, loop grabbers, the numeric readout, the
 * activity dots and the painted result. The drag tests play a gesture on one widget, then compare
 * its bounds or values and the recorder's lines. Handles and segments send their calls once the
 * messages are delivered, whereas a grabber's calls are expected straight after its release. Where
 * the default shape is loaded, the handles stand at 0, 126, 378, 630 and 882, with 1260 pixels to
 * a unit of time.
 */
#include "tests/editor/pages/envelope/EnvelopeEditorFixture.h"
#include "tests/editor/pages/envelope/EnvelopeEditorGestures.h"
#include "tests/support/TestWindow.h"
#include "tests/support/ComponentPixels.h"

#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;
using EnvelopeWidgets = EnvelopeEditorFixture;

// Gives the bounds a component will have when its glide ends, or its present bounds if it is not
// gliding, so that a test need not wait for the animation.
juce::Rectangle<int> destinationOf (juce::Component& component)
{
    return juce::Desktop::getInstance().getAnimator().getComponentDestination (&component);
}
} // namespace

TEST_F (EnvelopeWidgets, AHandleDragStopsAtItsLimits)
{
    struct Case
    {
        const char* name;
        int index;
        juce::Point<float> offset;
        juce::Point<int> position;
        float time, yFraction;
        Calls calls;
    };

    // Handle 2 may go from its predecessor's 126 to 126 + 1260 = 1386, one unit of time later. The
    // last point keeps its row and only slides: 882 - 100 = 782, and (782 - 630) / 1260 = 0.1206.
    // A drag sends the level and then the time, even when one of them, or both, stayed the same.
    const std::vector<Case> cases{
        {"middle, far left", 2, {-1000.0f, 0.0f}, {126, 141}, 0.0f, 0.5f, {"level 2 0.5", "time 2 0"}},
        {"middle, far right", 2, {2000.0f, 0.0f}, {1386, 141}, 1.0f, 0.5f, {"level 2 0.5", "time 2 1"}},
        {"middle, far up", 2, {0.0f, -1000.0f}, {378, 0}, 0.2f, 0.0f, {"level 2 1", "time 2 0.2"}},
        {"middle, far down", 2, {0.0f, 1000.0f}, {378, 282}, 0.2f, 1.0f, {"level 2 0", "time 2 0.2"}},
        {"first", 0, {100.0f, -100.0f}, {0, 282}, 0.0f, 1.0f, {"level 0 0", "time 0 0"}},
        {"last, up and left",
         4,
         {-100.0f, -100.0f},
         {782, 282},
         152.0f / 1260.0f,
         1.0f,
         {"level 4 0", "time 4 0.1206"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        load();
        MouseGestures gestures (handle (c.index));
        gestures.press (handleCentre());
        gestures.dragTo (handleCentre() + c.offset);

        // Read before the messages are delivered, because 1386 lies beyond the editor's right edge
        // and delivery may rescale the shape.
        EXPECT_EQ (handle (c.index).getPosition(), c.position);
        EXPECT_NEAR (handle (c.index).breakpointTime, c.time, 1.0e-5f);
        EXPECT_FLOAT_EQ (handle (c.index).yFraction, c.yFraction);

        dispatchPendingMessages();
        EXPECT_EQ (recorder.calls, c.calls);
        gestures.release (handleCentre());
        dispatchPendingMessages();
    }
}

TEST_F (EnvelopeWidgets, LaterPointsFollowADragAndKeepTheirTimes)
{
    load();
    dragHandle (1, {-30.0f, 0.0f});

    // Only point 1 gets a new time; the others keep theirs and shift by the same 30 pixels. The
    // last centre is at 861, well past 60 percent of the width, so the release does not rescale.
    EXPECT_EQ (handleLefts(), (std::vector<int>{0, 96, 348, 600, 852}));
    EXPECT_EQ (segment (2).getX(), 105);
    EXPECT_EQ (handle (3).getDragLimits().getX(), 348);
}

TEST_F (EnvelopeWidgets, ASyncedHandleMovesInThirtySecondNotes)
{
    block.setSync (true);
    load();

    // 100 pixels right of the previous point is 2.54 32nds, so 3.
    dragHandle (2, {-152.0f, 0.0f}, false);
    EXPECT_EQ (handle (2).breakpointTime, 3.0f / 32.0f);
    // The handle goes to the rounded time, not to the mouse: 3/32 x 1260 = 118.1, so 118 pixels
    // from the previous point instead of 100.
    EXPECT_EQ (handle (2).getX(), 126 + 118);
    EXPECT_EQ (recorder.calls, (Calls{"level 2 0.5", "time 2 0.09375"}));
}

// Half the vertical span is worth a curve of 1, so a quarter gives 0.5. The sign depends on the
// slope: bowing upwards is positive on a falling segment and negative on a rising one.
TEST_F (EnvelopeWidgets, DraggingUpBowsASegmentUpwards)
{
    struct Case
    {
        const char* name;
        int index;
        std::vector<float> drags; // in quarters of the vertical span, up negative
        Calls calls;
    };

    // Segment 1 rises from level 0 to 1, segment 2 falls back to 0; both straight.
    const std::vector<Case> cases{
        {"falling, up", 2, {-1.0f}, {"curve 2 0.5"}},
        {"rising, up", 1, {-1.0f}, {"curve 1 -0.5"}},
        {"falling, down", 2, {1.0f}, {"curve 2 -0.5"}},
        {"falling, far up and back", 2, {-1.0f, -8.0f, 0.0f}, {"curve 2 0.5", "curve 2 1", "curve 2 0"}},
        {"rising, far down", 1, {16.0f}, {"curve 1 1"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        loadPoints ({{0.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.0f}, {0.0f, 0.3f, 0.0f}}, 1, 1);
        const float quarter = editor.getVerticalSpan() / 4.0f;

        MouseGestures gestures (segment (c.index));
        const juce::Point<float> start (5.0f, 150.0f);
        gestures.press (start);
        // Each step is measured from the press, not from the step before. After the drag of -8
        // quarters, held at 1, going back to the starting height gives 0 at once, with no
        // overshoot to undo.
        for (const float drag : c.drags)
        {
            gestures.dragTo (start + juce::Point<float> (0.0f, drag * quarter));
            dispatchPendingMessages();
        }
        gestures.release (start);
        dispatchPendingMessages();

        EXPECT_EQ (recorder.calls, c.calls);
    }
}

TEST_F (EnvelopeWidgets, TheStartGrabberSlidesSnapsAndSwapsMarkersWhenReleasedBeyondTheEnd)
{
    load();
    auto& grabber = editor.getStartGrabber();
    MouseGestures gestures (grabber);

    gestures.press ({9.0f, 100.0f});
    // Gesture positions are relative to the grabber where it now stands: 378 + 109 - 9 = 478. The
    // change in y is ignored. The nearest columns, 378 and 630, are more than 36 pixels (two
    // handle sizes) away, so nothing snaps.
    gestures.dragTo ({109.0f, 160.0f});
    EXPECT_EQ (grabber.getPosition(), juce::Point<int> (478, 0)); // 100 from both columns' reach

    gestures.dragTo ({131.0f, 160.0f}); // 600, within two handle sizes of handle 3 at 630
    EXPECT_EQ (grabber.getPosition(), juce::Point<int> (630, 0));
    EXPECT_TRUE (recorder.calls.empty());

    // The grabber now stands at 630, hence 630 + 270 = 900. The start would land on 4, beyond the
    // end at 3, so the markers trade roles and become 3..4. Nothing was sent before the release.
    gestures.release ({270.0f, 160.0f}); // the mouse at x 900: handle 4 is nearest
    EXPECT_EQ (recorder.calls, (Calls{"cmd 4 4", "cmd 3 3"}));
    EXPECT_EQ (editor.getLoopStart(), 3);
    EXPECT_EQ (editor.getLoopEnd(), 4);
    EXPECT_EQ (destinationOf (editor.getStartGrabber()).getX(), 630);
    EXPECT_EQ (destinationOf (editor.getEndGrabber()).getX(), 882);
    EXPECT_EQ (destinationOf (editor.getLoopDisplay()), juce::Rectangle<int> (630, 0, 270, 300));
}

TEST_F (EnvelopeWidgets, AGrabberReleasedAnywhereTakesTheColumnOfTheHandleNearestTheMouse)
{
    struct Case
    {
        const char* name;
        int loopStart, loopEnd;
        bool endGrabber;
        float releaseX; // in the editor
        Calls calls;
        int loopStartAfterwards, loopEndAfterwards;
    };

    // 500 is 113 from the centre of handle 2 and 139 from that of handle 3, so it picks 2. In the
    // last case the end is dropped before the start, on 1: the markers are put in order as 1..3,
    // and as the end is still 3 only the start is sent.
    const std::vector<Case> cases{
        {"end onto the start", 2, 3, true, 500.0f, {"cmd 4 2"}, 2, 2},
        {"end before the start", 2, 3, true, 140.0f, {"cmd 3 1", "cmd 4 2"}, 1, 2},
        {"a shared point moves the start", 3, 3, false, 100.0f, {"cmd 3 1"}, 1, 3},
        {"a shared point's end grabber moves the start too", 3, 3, true, 100.0f, {"cmd 3 1"}, 1, 3},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        block.setLoopStart (c.loopStart);
        block.setLoopEnd (c.loopEnd);
        load();

        auto& grabber = c.endGrabber ? editor.getEndGrabber() : editor.getStartGrabber();
        MouseGestures gestures (grabber);
        gestures.press ({9.0f, 50.0f});
        // There is no drag step in between: the mouse position at the release alone picks the
        // handle, converted here to the grabber's own coordinates.
        gestures.release ({c.releaseX - static_cast<float> (grabber.getX()), 50.0f});

        EXPECT_EQ (recorder.calls, c.calls);
        EXPECT_EQ (editor.getLoopStart(), c.loopStartAfterwards);
        EXPECT_EQ (editor.getLoopEnd(), c.loopEndAfterwards);
    }
}

TEST_F (EnvelopeWidgets, TheReadoutShowsThePointUnderTheMouseAndFades)
{
    TessamEGNumericDisplay display;
    editor.setNumericDisplay (&display);
    EXPECT_EQ (display.getAlpha(), 0.0f);

    struct Case
    {
        bool synced;
        int index;
        const char* time;
        const char* level;
    };

    // The milliseconds do not grow in proportion to the stored time: 0.1 reads 11 ms but 0.2 reads
    // 83 ms. When synced, the time is shown in whole 32nds: 0.2 x 32 = 6.4, so 6/32, written 3/16.
    for (const auto& c : {Case{false, 1, "11 ms", "100%"}, Case{false, 2, "83 ms", "050%"},
                          Case{false, 4, "83 ms", "000%"}, Case{true, 2, "3/16", "050%"}})
    {
        block.setSync (c.synced);
        load();
        hover (handle (c.index));
        dispatchPendingMessages();

        EXPECT_EQ (display.getBreakpointIndex(), c.index);
        EXPECT_EQ (display.getTimeText(), juce::String (c.time));
        EXPECT_EQ (display.getLevelText(), juce::String (c.level));
    }

    EXPECT_TRUE (pumpMessagesUntil ([&display] { return display.getAlpha() == 1.0f; }));

    // The last case hovered over point 2, and its load() made new handles, so the handle is looked
    // up again here.
    unhover (handle (2));
    EXPECT_TRUE (pumpMessagesUntil ([&display] { return display.getAlpha() == 0.0f; }));
    EXPECT_TRUE (recorder.calls.empty());
}

TEST_F (EnvelopeWidgets, ActivityDotsRideTheCurveOfTheirSegment)
{
    load();
    auto& dot = existing (editor.getActivityIndicator (6));

    // Nothing moves while the editor is not on screen.
    editor.updateActivityIndicator (6, 3, 0.5f);
    EXPECT_EQ (dot.getSegmentIndex(), -1);

    const TestWindow window (editor, 900, 300);
    ASSERT_TRUE (editor.isShowing());

    EXPECT_EQ (dot.getWidth(), 11);
    editor.updateActivityIndicator (6, 3, 0.5f);
    EXPECT_TRUE (dot.isVisible());
    EXPECT_EQ (dot.getBounds().getCentre(), juce::Point<int> (513, 150)); // halfway along the flat segment
    EXPECT_TRUE (ComponentPixels::close (ComponentPixels (dot).at (5, 5), Palette::accent));

    // On the release segment (curve -0.25), halfway: 1 - 0.5^3.5 of the way down.
    editor.updateActivityIndicator (6, 4, 0.5f);
    // The segment runs from centre 639 to 891 and from y 150 down to 291. 1 - 0.5^3.5 is about
    // 0.91, and 0.91 of 141 pixels is about 129, so y is 279.
    EXPECT_EQ (dot.getBounds().getCentre(), juce::Point<int> (765, 279));

    // A segment the editor does not hold draws nothing and leaves the dot where it was.
    editor.updateActivityIndicator (6, 9, 0.5f);
    EXPECT_TRUE (dot.isVisible());
    EXPECT_EQ (dot.getBounds().getCentre(), juce::Point<int> (765, 279));
    // The dot still counts as visible but paints nothing, so its middle pixel is transparent.
    EXPECT_EQ (ComponentPixels (dot).at (5, 5).getAlpha(), 0);

    editor.updateActivityIndicator (6, -1, 0.0f);
    EXPECT_FALSE (dot.isVisible());
}

TEST_F (EnvelopeWidgets, PaintsCurvesHandlesAndTheLoopRegion)
{
    load();
    // The samples follow the default layout: handle 2 covers x 378 to 396 with its centre at (387,
    // 150), and the loop region covers 378 to 648.
    const ComponentPixels pixels (editor);

    EXPECT_TRUE (ComponentPixels::close (pixels.at (513, 150), Palette::coral));        // the flat sustain segment
    EXPECT_TRUE (ComponentPixels::close (pixels.at (200, 30), Palette::panel));         // background
    EXPECT_TRUE (ComponentPixels::close (pixels.at (387, 150), Palette::panel));        // a handle's face
    EXPECT_TRUE (ComponentPixels::close (pixels.at (379, 150), Palette::inactive, 40)); // its outline
    EXPECT_FALSE (ComponentPixels::close (pixels.at (513, 60), Palette::panel, 2));     // shaded loop region
    // Both samples lie in the shaded region, but only 638 falls in the end marker's column, which
    // starts at 630, so the difference in red comes from the marker and not from the shading.
    EXPECT_GT (pixels.at (638, 60).getRed(), pixels.at (600, 60).getRed() + 20);        // the loop end marker
}
