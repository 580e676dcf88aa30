/*
 * Drives the envelope page with synthetic mouse gestures against a real processor, then compares
 * what the page shows with what each voice's envelope and the host parameters hold. Edits start at
 * a handle, segment, grabber or button of the page and travel through the editor's listeners to
 * the voices. Mouse helpers pump pending messages where an edit needs them, while the page's timer
 * and loop display refreshes are called by hand, so a check placed before such a call sees the old
 * display. Listeners living in a test body are detached at its end, because the page outlives
 * them.
 */
#include "core/processor/TessamParameters.h"
#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/pages/envelope/TessamEnvelopeComponent.h"
#include "tests/editor/pages/envelope/EnvelopeEditorGestures.h"
#include "tests/support/TestWindow.h"
#include "tests/editor/pages/envelope/RecordingEGListener.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/RecordingHostListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Index = TessamParameters::Index;

// Checks every index the editor sends against the list of each voice's selected envelope, before
// the voices carry the call out (listeners are called last to first, and it listens last).
class IndexChecker : public TessamEGComponentListener
{
public:
    explicit IndexChecker (TessamAudioProcessor& processorToCheck)
        : processor (processorToCheck)
    {
    }

    // Command 0 carries the number of the newly selected envelope, which decides whose breakpoint
    // list later indices are measured against. The value of any other command is itself treated as
    // a breakpoint index.
    void envelopeCommand (TessamEGComponent*, int command, int value) override
    {
        if (command == 0)
            selected = value;
        else
            check (value);
    }

    void breakpointChanged (TessamEGComponent*, int, int index, float) override { check (index); }

    // Lets a test show that a zero in the other counter comes from good indices and not from a
    // checker that heard nothing.
    int calls = 0;
    // Grows once per voice, so a single bad index can add more than one.
    int outside = 0;

private:
    // The test runs before the voices apply the edit, so the count is the one the index was meant
    // for. With five breakpoints 4 passes, while 5 and -1 count as outside.
    void check (int index)
    {
        ++calls;
        processor.forEachVoice (
            [this, index] (TessamSynthVoice& voice)
            {
                if (!juce::isPositiveAndBelow (index, voice.getEnvelope (selected).getNumBreakpoints()))
                    ++outside;
            });
    }

    TessamAudioProcessor& processor;
    // Matches the envelope a new page shows. A checker attached after another envelope was
    // selected would measure against the wrong list until the next command 0.
    int selected = 0;
};

// Measures channel 0 only, from the first sample; numSamples must not exceed the buffer's length.
float rms (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    return buffer.getRMSLevel (0, 0, numSamples);
}

// Takes the strongest pixel, since an icon covers only part of its button and an average would
// mostly measure the empty space round it. The right and bottom edges are exclusive, and an empty
// area gives 0.
int maxAlphaIn (const juce::Image& image, juce::Rectangle<int> area)
{
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = juce::jmax (most, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
    return most;
}

class EnvelopePage : public ::testing::Test
{
protected:
    // Uses the processor and the look and feel, which are declared before the page and so already
    // exist here.
    EnvelopePage() { openPage(); }

    // As the main editor does when its window opens: a new page, laid out at u = 10.2.
    void openPage()
    {
        // The old page is destroyed before the new one is built. With the assignment alone, both
        // would be attached to the processor for a moment.
        page.reset();
        page = std::make_unique<TessamEnvelopeComponent> (*processor);
        page->setLookAndFeel (&lookAndFeel);
        page->setScale (10.2f);
        page->setBounds (0, 0, 918, 294);
    }

    TessamEGComponent& editor() { return page->getEnvelopeEditor(); }

    // Looks the handle up on each call, because deletes and reloads change the set; don't keep the
    // reference across an edit. The exception makes a missing handle fail its own test instead of
    // crashing the run.
    TessamEGHandle& handle (int index)
    {
        if (auto* h = editor().getHandle (index))
            return *h;
        throw std::out_of_range ("no such handle");
    }

    // The ids used here are 0 to 3 for the envelopes, 10 to 12 for modes 0 to 2, 20 for sync and
    // 21 for reset. The cast turns both a missing child and one of another type into null, so both
    // end in the exception.
    juce::Button& button (const char* id)
    {
        if (auto* found = dynamic_cast<juce::Button*> (page->findChildWithID (id)))
            return *found;
        throw std::out_of_range ("no such button");
    }

    void click (const char* id) { MouseGestures (button (id)).click ({5.0f, 5.0f}); }

    // The offset is in pixels from the press point, with y growing downwards, so a positive y
    // lowers the level. Messages are dispatched last so that whatever the drag posted has been
    // handled before the caller checks.
    void dragHandle (int index, juce::Point<float> offset)
    {
        MouseGestures gestures (handle (index));
        const juce::Point<float> centre (5.0f, 5.0f);
        gestures.press (centre);
        gestures.dragTo (centre + offset);
        gestures.release (centre + offset);
        dispatchPendingMessages();
    }

    // The colour of a button's plate beside its text.
    juce::Colour plateOf (const char* id)
    {
        // The button's bounds are relative to the page, and so is the snapshot of the whole page,
        // so no conversion is needed.
        const auto bounds = button (id).getBounds();
        return ComponentPixels (*page).at (bounds.getX() + 3, bounds.getCentreY());
    }

    // A lit plate is the opaque accent colour; a dimmed one is the same colour at alpha 0x80, 128
    // of 255.
    static bool lit (juce::Colour plate) { return ComponentPixels::close (plate, Palette::accent); }
    static bool dimmed (juce::Colour plate)
    {
        return ComponentPixels::close (plate, Palette::accent.withAlpha (static_cast<juce::uint8> (0x80)));
    }

    // The note stays down after this block of 256 samples, until releaseNote is called with the
    // same number.
    void holdNote (int note)
    {
        juce::MidiBuffer midi;
        ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note);
        processor.render (256, midi);
    }

    void releaseNote (int note)
    {
        juce::MidiBuffer midi;
        ProcessorOnTemporaryFolder::addNoteOff (midi, 1, note);
        processor.render (256, midi);
    }

    // Counts at 48000 samples a second and rounds up to whole blocks of 1024: 0.05 s is 2400
    // samples, which renders three blocks, 3072 samples.
    void renderSeconds (double seconds)
    {
        for (int done = 0; done < static_cast<int> (seconds * 48000.0); done += 1024)
            processor.render (1024);
    }

    // The page refers to the processor and the look and feel, so it's declared after them and
    // destroyed before them.
    ProcessorOnTemporaryFolder processor;
    CustomLookAndFeel lookAndFeel;
    std::unique_ptr<TessamEnvelopeComponent> page;
};
} // namespace

// The expected numbers are multiples of the 10.2 pixel unit, rounded: one unit gives 10, two give
// 20, four give 41 and six give 61.
TEST_F (EnvelopePage, LaysItsPartsOutInLayoutUnits)
{
    EXPECT_EQ (editor().getBounds(), juce::Rectangle<int> (20, 10, 918 - 41, 294 - 61));

    const int envelopeX[] = {10, 33, 56, 79};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (button (std::to_string (i).c_str()).getBounds(), juce::Rectangle<int> (envelopeX[i], 262, 18, 18));

    const int modeX[] = {714, 747, 780};
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ (button (std::to_string (10 + j).c_str()).getBounds(), juce::Rectangle<int> (modeX[j], 262, 31, 18));

    EXPECT_EQ (page->getNumericDisplay().getBounds(), juce::Rectangle<int> (122, 262, 408, 18));
    EXPECT_EQ (button ("20").getBounds(), juce::Rectangle<int> (816, 262, 41, 18));
    EXPECT_EQ (button ("21").getBounds(), juce::Rectangle<int> (862, 262, 41, 18));
    EXPECT_EQ (editor().getHandleSize(), 18);
}

TEST_F (EnvelopePage, ANewWindowShowsEnvelopeOneAndEveryVoiceEditsIt)
{
    click ("2");
    EXPECT_EQ (page->getSelectedEnvelope(), 2);

    openPage();
    EXPECT_EQ (page->getSelectedEnvelope(), 0);
    // Compares addresses: the editor must show the first voice's own envelope, not a copy of it.
    EXPECT_EQ (editor().getEnvelope(), &processor->getFirstVoice()->getEnvelope (0));
    EXPECT_TRUE (lit (plateOf ("0")));
    for (const char* other : {"1", "2", "3"})
        EXPECT_TRUE (dimmed (plateOf (other))) << other;

    // The handle's travel is 215 pixels, so 60 down takes about 0.28 off the default level of 0.5
    // and leaves about 0.22, well under the limit checked below.
    dragHandle (2, {0.0f, 60.0f});
    // yFraction is measured from the top of the travel, so the level is its complement.
    const float edited = 1.0f - handle (2).yFraction;
    EXPECT_LT (edited, 0.4f);
    processor->forEachVoice (
        [edited] (TessamSynthVoice& voice)
        {
            EXPECT_FLOAT_EQ (voice.getEnvelope (0).getBreakpointLevel (2), edited);
            // Envelope 2 was the selection in the closed window; its default level shows that no
            // edit still goes there.
            EXPECT_FLOAT_EQ (voice.getEnvelope (2).getBreakpointLevel (2), 0.5f);
        });
}

TEST_F (EnvelopePage, SelectingThreeMakesEveryEditGoToTheThirdEnvelope)
{
    RecordingEGListener recorder;
    editor().addListener (&recorder);

    click ("2");
    // The recorder writes a command and its value, so this is command 0 with envelope 2, sent
    // exactly once.
    EXPECT_EQ (recorder.calls, (std::vector<std::string>{"cmd 0 2"}));
    EXPECT_EQ (editor().getEnvelope(), &processor->getFirstVoice()->getEnvelope (2));
    EXPECT_TRUE (lit (plateOf ("2")));
    EXPECT_TRUE (dimmed (plateOf ("0")));

    dragHandle (1, {0.0f, 100.0f});
    const float edited = 1.0f - handle (1).yFraction;
    processor->forEachVoice (
        [edited] (TessamSynthVoice& voice)
        {
            EXPECT_FLOAT_EQ (voice.getEnvelope (2).getBreakpointLevel (1), edited);
            // Point 1 starts at full level, so an edit that went to the first envelope by mistake
            // would show as a lower value.
            EXPECT_FLOAT_EQ (voice.getEnvelope (0).getBreakpointLevel (1), 1.0f);
        });
    editor().removeListener (&recorder);
}

TEST_F (EnvelopePage, ModeButtonsShowAndSetTheModeOfTheEnvelopeShown)
{
    click ("1");
    processor.setPlain (Index::eg2Mode, 2.0f);
    // Setting the parameter alone doesn't redraw the buttons here; the refresh is called by hand
    // before the snapshot.
    page->refreshLoopDisplay();

    const ComponentPixels pixels (*page);
    // Reads the one snapshot taken above, so all icons are judged in the same state. It's out of
    // date once a button is clicked.
    const auto iconAlpha = [&] (const char* id) { return maxAlphaIn (pixels.getImage(), button (id).getBounds()); };
    EXPECT_GT (iconAlpha ("12"), 200);
    EXPECT_LT (iconAlpha ("10"), 150);
    EXPECT_LT (iconAlpha ("11"), 150);
    // The lower bound shows that an icon not selected is faint but still drawn.
    EXPECT_GT (iconAlpha ("10"), 60);

    RecordingHostListener host (*processor);
    click ("10");
    EXPECT_EQ (processor->getParameterPlainValue (Index::eg2Mode), 0.0f);
    EXPECT_EQ (host.gesturesOf (Index::eg2Mode), 1);
    // The first envelope's mode keeps its value, so the click wrote only to the envelope on show.
    EXPECT_EQ (processor->getParameterPlainValue (Index::eg1Mode), 1.0f);

    // The click changes the parameter at once, but the loop display stays up until the refresh on
    // the next line.
    EXPECT_TRUE (editor().getLoopDisplay().isVisible());
    page->refreshLoopDisplay(); // the parameter display refresh reaching the page
    EXPECT_FALSE (editor().getLoopDisplay().isVisible());
    EXPECT_FALSE (editor().getStartGrabber().isVisible());
}

TEST_F (EnvelopePage, SyncTogglesAndItsPlateFollows)
{
    EXPECT_TRUE (dimmed (plateOf ("20")));

    click ("20");
    EXPECT_EQ (processor->getParameterNormalisedValue (Index::feg1Sync), 1.0f);
    // No block is rendered after the click, so the setting must reach the voice without waiting
    // for audio.
    EXPECT_TRUE (processor->getFirstVoice()->getEnvelope (0).isSynced());
    EXPECT_TRUE (lit (plateOf ("20")));

    click ("20");
    EXPECT_EQ (processor->getParameterNormalisedValue (Index::feg1Sync), 0.0f);
    EXPECT_TRUE (dimmed (plateOf ("20")));
}

TEST_F (EnvelopePage, ResetRestoresTheDefaultShapeInEveryVoiceAndLoopMode)
{
    // Spoils everything a reset has to restore: one point is moved, another is deleted by a double
    // click, which leaves four of five, and the mode is set to 0.
    dragHandle (2, {40.0f, 50.0f});
    MouseGestures (handle (3)).doubleClick ({5.0f, 5.0f});
    dispatchPendingMessages();
    processor.setPlain (Index::eg1Mode, 0.0f);
    ASSERT_EQ (editor().getNumHandles(), 4);

    RecordingEGListener recorder;
    editor().addListener (&recorder);
    MouseGestures gestures (button ("21"));
    // Press and release are separate so that the plate can be sampled while the button is held.
    gestures.press ({5.0f, 5.0f});
    EXPECT_TRUE (lit (plateOf ("21")));
    gestures.release ({5.0f, 5.0f});
    EXPECT_TRUE (dimmed (plateOf ("21")));

    // A reset is announced as a fresh selection of the envelope on show, with no breakpoint edits
    // sent one by one.
    EXPECT_EQ (recorder.calls, (std::vector<std::string>{"cmd 0 0"}));
    EXPECT_EQ (processor->getParameterPlainValue (Index::eg1Mode), 1.0f);
    processor->forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            const auto& envelope = voice.getEnvelope (0);
            ASSERT_EQ (envelope.getNumBreakpoints(), 5);
            EXPECT_FLOAT_EQ (envelope.getBreakpointLevel (2), 0.5f);
            EXPECT_FLOAT_EQ (envelope.getBreakpointTime (3), 0.2f);
            EXPECT_EQ (envelope.getLoopStart(), 2);
            EXPECT_EQ (envelope.getMode(), kvdsp_flexible_EG::loop);
        });
    ASSERT_EQ (editor().getNumHandles(), 5);
    // The span is the editor's height of 233 less the handle's size of 18.
    EXPECT_EQ (handle (2).getPosition(), juce::Point<int> (368, 108)); // 0.5 of a span of 215: 107.5 goes to even
    EXPECT_TRUE (editor().getLoopDisplay().isVisible());
    editor().removeListener (&recorder);
}

TEST_F (EnvelopePage, TheReadoutNamesThePointUnderTheMouseWithTheVoicesTimeText)
{
    processor.setPlain (Index::feg1Sync, 1.0f);
    hover (handle (2));
    dispatchPendingMessages();
    EXPECT_EQ (page->getNumericDisplay().getTimeText(), juce::String ("3/16"));
    EXPECT_EQ (page->getNumericDisplay().getLevelText(), juce::String ("050%"));

    // The text comes from the block just edited through voice 0: 0.25 is 8 32nds.
    const float step = editor().getPixelsPerTime() / 32.0f;
    // The readout above says 3/16, which is six 32nds, so two more steps make eight.
    dragHandle (2, {2.0f * step, 0.0f});
    // Compared exactly, since a synced drag has to land on the grid and not merely near it.
    EXPECT_EQ (handle (2).breakpointTime, 0.25f);
    EXPECT_EQ (page->getNumericDisplay().getTimeText(), juce::String ("1/4"));
    EXPECT_EQ (page->getNumericDisplay().getBreakpointIndex(), 2);
}

TEST_F (EnvelopePage, TheReadoutGoesWithThePointItNamesAndWithTheEnvelope)
{
    // The mouse never leaves a deleted point's handle: the handle is gone before it could.
    const auto& readout = page->getNumericDisplay();
    // Waits for full opacity, so that a later alpha of 0 is a real change and not a readout that
    // never appeared.
    const auto showReadoutOf = [&] (int index)
    {
        hover (handle (index));
        return pumpMessagesUntil ([&readout] { return readout.getAlpha() == 1.0f; });
    };

    ASSERT_TRUE (showReadoutOf (3));
    MouseGestures (handle (3)).doubleClick ({5.0f, 5.0f});
    dispatchPendingMessages();
    ASSERT_EQ (editor().getNumHandles(), 4);
    EXPECT_EQ (readout.getAlpha(), 0.0f) << "after the delete";

    ASSERT_TRUE (showReadoutOf (2));
    click ("1");
    EXPECT_EQ (readout.getAlpha(), 0.0f) << "after switching to another envelope";

    // An animation left running could bring the readout back after it was hidden, so the alpha is
    // checked again once it would have finished.
    juce::Thread::sleep (250); // any fade would have ended
    dispatchPendingMessages();
    EXPECT_EQ (readout.getAlpha(), 0.0f);
}

TEST_F (EnvelopePage, OneDotRidesTheCurvePerSoundingVoice)
{
    const TestWindow window (*page, 918, 294);
    const auto visibleDots = [this]
    {
        int count = 0;
        for (int i = 0; i < TessamEGComponent::numActivityIndicators; ++i)
            if (auto* dot = editor().getActivityIndicator (i); dot != nullptr && dot->isVisible())
                ++count;
        return count;
    };

    // Called by hand, so the dots are updated at a known moment and not when a timer happens to
    // fire.
    page->timerCallback();
    EXPECT_EQ (visibleDots(), 0);

    // The notes start at different times so that the three voices stand at different places on the
    // curve when the dots are read.
    holdNote (60);
    renderSeconds (0.05);
    holdNote (64);
    renderSeconds (0.02);
    holdNote (67);
    processor.render (256);
    page->timerCallback();
    EXPECT_EQ (visibleDots(), 3);

    // Equal positions would merge in the set, so its size of 3 shows that the dots don't all
    // follow one voice.
    std::set<std::pair<int, float>> positions;
    for (int i = 0; i < TessamEGComponent::numActivityIndicators; ++i)
    {
        auto* voice = processor->getSynth().getSynthVoice (i);
        auto* dot = editor().getActivityIndicator (i);
        ASSERT_NE (voice, nullptr);
        ASSERT_NE (dot, nullptr);
        int segment = -1;
        float phase = 0.0f;
        // Dot i belongs to voice i. Nothing is rendered between the timer call and this read, so
        // the segment and phase can be compared exactly. A voice that is inactive or reports no
        // position must have a hidden dot.
        if (voice->isActive() && voice->getEnvelope (0).getPlayPosition (segment, phase))
        {
            EXPECT_TRUE (dot->isVisible());
            EXPECT_EQ (dot->getSegmentIndex(), segment);
            EXPECT_EQ (dot->getSegmentPhase(), phase);
            positions.insert ({segment, phase});
        }
        else
        {
            EXPECT_FALSE (dot->isVisible());
        }
    }
    EXPECT_EQ (positions.size(), 3u);

    // Released, each voice's envelope falls to idle and its dot goes.
    for (const int note : {60, 64, 67})
        releaseNote (note);
    renderSeconds (0.5);
    page->timerCallback();
    EXPECT_EQ (visibleDots(), 0);
}

TEST_F (EnvelopePage, KeepsItsEnvelopeAcrossPageSwitchesAndAStateReload)
{
    // Stands in for the main editor's page area. A parent doesn't own its children, so taking the
    // page out leaves it, and its selection, alive.
    juce::Component pageArea;
    pageArea.addAndMakeVisible (*page);
    click ("3");
    dragHandle (1, {0.0f, 50.0f});
    const float edited = 1.0f - handle (1).yFraction;

    // The main editor switches pages by taking the page out and putting it back.
    pageArea.removeChildComponent (page.get());
    pageArea.addAndMakeVisible (*page);
    EXPECT_EQ (page->getSelectedEnvelope(), 3);
    EXPECT_FLOAT_EQ (1.0f - handle (1).yFraction, edited);

    // A whole-state change: the page shows what the voices now hold, still for envelope 4.
    processor->forEachVoice ([] (TessamSynthVoice& voice) { voice.getEnvelope (3).removeBreakpoint (2); });
    RecordingEGListener recorder;
    editor().addListener (&recorder);
    // The voices were changed directly, with no listener call, so the page learns of it only
    // through this reload. It's announced as a selection of the same envelope.
    page->reloadEnvelope();
    EXPECT_EQ (recorder.calls, (std::vector<std::string>{"cmd 0 3"}));
    EXPECT_EQ (editor().getNumHandles(), 4);
    editor().removeListener (&recorder);
    pageArea.removeChildComponent (page.get());

    // Reopening the window: envelope 1 again, with the shape the voices hold.
    processor->forEachVoice ([] (TessamSynthVoice& voice) { voice.getEnvelope (0).setBreakpointLevel (1, 0.75f); });
    openPage();
    EXPECT_EQ (page->getSelectedEnvelope(), 0);
    EXPECT_FLOAT_EQ (1.0f - handle (1).yFraction, 0.75f);
}

TEST_F (EnvelopePage, ADragReachesEveryVoiceOfAHeldNote)
{
    IndexChecker checker (*processor);
    editor().addListener (&checker);

    holdNote (60);
    renderSeconds (0.4);
    const float sustained = rms (processor.render (4096), 4096);
    // Guards the ratio below: a silent note would make the division meaningless.
    ASSERT_GT (sustained, 1.0e-4f);

    // Both loop points of the sustain to full level: the held note doubles.
    dragHandle (3, {0.0f, -1000.0f});
    // Far more than the travel of 215 pixels, so the level has to stop at exactly 1.0.
    dragHandle (2, {0.0f, -1000.0f});
    // Gives the held note time to settle at the new level before it's measured.
    renderSeconds (0.3);
    const float raised = rms (processor.render (4096), 4096);
    EXPECT_NEAR (raised / sustained, 2.0f, 0.3f);

    processor->forEachVoice (
        [] (TessamSynthVoice& voice)
        {
            EXPECT_EQ (voice.getEnvelope (0).getBreakpointLevel (2), 1.0f);
            EXPECT_EQ (voice.getEnvelope (0).getBreakpointLevel (3), 1.0f);
        });
    EXPECT_GT (checker.calls, 0);
    EXPECT_EQ (checker.outside, 0);
    editor().removeListener (&checker);
}

TEST_F (EnvelopePage, RandomGesturesWhileANotePlaysKeepEveryVoiceInStepWithTheEditor)
{
    IndexChecker checker (*processor);
    editor().addListener (&checker);
    holdNote (62);

    // The fixed seed gives the same gestures on each run, so a failure can be repeated.
    juce::Random random (20240611);
    // The end of a juce::Range is exclusive, hence the + 1: a range of 200 gives whole numbers
    // from -200 to 200, both included.
    const auto anywhere = [&random] (int range) { return static_cast<float> (random.nextInt ({-range, range + 1})); };

    for (int step = 0; step < 400; ++step)
    {
        // Read again at each step, since earlier gestures may have changed the number of points.
        const int count = editor().getNumHandles();
        const int index = random.nextInt (count);
        // Segments count from 1, as segment i belongs with handle i and handle 0 has none. Five
        // handles give 1 to 4; jmax keeps the argument of nextInt above zero.
        const int inner = 1 + random.nextInt (juce::jmax (1, count - 1));
        switch (random.nextInt (5))
        {
            case 0:
                dragHandle (index, {anywhere (200), anywhere (200)});
                break;
            case 1:
                MouseGestures (handle (index)).doubleClick ({5.0f, 5.0f});
                break;
            case 2:
                if (auto* segment = editor().getSegment (inner))
                    MouseGestures (*segment).doubleClick (
                        {static_cast<float> (random.nextInt (juce::jmax (1, segment->getWidth()))),
                         static_cast<float> (random.nextInt (juce::jmax (1, segment->getHeight())))});
                break;
            case 3:
                if (auto* segment = editor().getSegment (inner))
                {
                    // x stays at 1, so only the vertical distance varies.
                    MouseGestures gestures (*segment);
                    gestures.press ({1.0f, 100.0f});
                    gestures.dragTo ({1.0f, 100.0f + anywhere (150)});
                    gestures.release ({1.0f, 100.0f});
                }
                break;
            default:
            {
                auto& grabber = random.nextBool() ? editor().getStartGrabber() : editor().getEndGrabber();
                MouseGestures gestures (grabber);
                gestures.press ({9.0f, 50.0f});
                gestures.dragTo ({9.0f + anywhere (300), 50.0f});
                // Picks an x inside the editor and turns it into the grabber's own coordinates,
                // which gestures use: a target of 120 with the grabber at 300 is -180.
                gestures.release ({static_cast<float> (random.nextInt (editor().getWidth()) - grabber.getX()), 50.0f});
                break;
            }
        }
        dispatchPendingMessages();
        // A short block after each gesture lets the sounding voice run on the edited envelope
        // before the next edit arrives.
        processor.render (64);
    }

    EXPECT_EQ (checker.outside, 0);
    const int count = editor().getNumHandles();
    EXPECT_GT (count, 2);
    processor->forEachVoice (
        [&] (TessamSynthVoice& voice)
        {
            const auto& envelope = voice.getEnvelope (0);
            // Ends the check for this voice on a mismatch, so the loop below never reads a
            // breakpoint the voice doesn't have.
            ASSERT_EQ (envelope.getNumBreakpoints(), count);
            EXPECT_EQ (envelope.getLoopStart(), editor().getLoopStart());
            EXPECT_EQ (envelope.getLoopEnd(), editor().getLoopEnd());
            for (int i = 0; i < count; ++i)
            {
                EXPECT_NEAR (envelope.getBreakpointLevel (i), 1.0f - handle (i).yFraction, 1.0e-6f) << i;
                // Times and curves belong to the segment leading to a point, so the first point
                // has only a level to compare.
                if (i > 0)
                {
                    EXPECT_NEAR (envelope.getBreakpointTime (i), handle (i).breakpointTime, 1.0e-6f) << i;
                    EXPECT_NEAR (envelope.getBreakpointCurve (i), editor().getSegment (i)->breakpointCurve, 1.0e-6f)
                        << i;
                }
            }
        });
    editor().removeListener (&checker);
}
