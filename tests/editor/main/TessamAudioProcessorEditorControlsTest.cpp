/*
 * Drives the open editor as a user and a host would, and checks what reaches the parameters, the
 * host and the window. The fixture opens the editor before a test body runs and attaches a
 * recorder for the values and gestures the processor reports. A typical test sets a parameter,
 * clears the recorder to drop the events of its own setup, clicks or drags a control, then
 * compares the recorded events with the parameter. Changes travel back from processor to window in
 * tick(), while menu results, preset loads and the About box's own close wait for
 * dispatchPendingMessages().
 */
#include "tests/editor/main/MainEditorFixture.h"
#include "editor/pages/matrix/MatrixCellComponent.h"
#include "editor/widgets/keyboard/KeyButton.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PresetFixtures.h"
#include "tests/support/RecordingHostListener.h"
#include "tests/support/TestWavFile.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <thread>

namespace
{
using Editor = TessamAudioProcessorEditor;

class MainEditorControlsTest : public MainEditorFixture
{
protected:
    void SetUp() override { open(); }

    // Built after the base class, which holds the processor, and before SetUp() opens the editor.
    // Events from the opening may therefore be in it when a test body starts, so tests that check
    // events clear it first.
    RecordingHostListener host{*processor};
};

// The first child of that type, with that component ID unless the ID is empty.
template <typename Type> Type& childOf (juce::Component& parent, const juce::String& id = {})
{
    // Looks at direct children, from back to front, and does not descend into grandchildren. The
    // type has to match as well as the ID, so children of unrelated types may share an ID.
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<Type*> (child);
            found != nullptr && (id.isEmpty() || found->getComponentID() == id))
            return *found;
    // Throwing lets the function return a plain reference; GoogleTest reports the exception as a
    // failure of the test that asked.
    throw std::logic_error ("no such child");
}

bool isMultipleOf (double value, double step)
{
    // Compared with the nearest whole number, because a float is seldom an exact multiple of a
    // decimal step. 0.37f / 0.01 is about 37.0000005 and passes; 0.375 / 0.01 is 37.5 and fails.
    // With a step of 0.0001, float rounding just below 1 shifts the quotient by about 0.0003,
    // still inside the limit.
    const double quotient = value / step;
    return std::abs (quotient - std::round (quotient)) < 1e-3;
}
} // namespace

// The host sees one begin, value and end per step of the knob instead of one long gesture around
// the whole drag, so the gesture count has to equal the value count.
TEST_F (MainEditorControlsTest, AKnobDragWritesOneGesturePerStepOnCoarseSteps)
{
    auto& level = knob (17); // Granulator Level, 0..100 %
    MouseGestures drag (level);
    const auto centre = level.getLocalBounds().getCentre().toFloat();
    host.clear();

    drag.press (centre);
    // One pixel per event, upwards, so that the steps are not merged into a few large jumps.
    for (int pixel = 1; pixel <= 40; ++pixel)
        drag.dragTo (centre.translated (0.0f, static_cast<float> (-pixel)));
    drag.release (centre.translated (0.0f, -40.0f));

    const auto values = host.valuesOf (17);
    ASSERT_GE (values.size(), 10u);
    EXPECT_EQ (host.gesturesOf (17), static_cast<int> (values.size()));
    EXPECT_TRUE (host.everyValueInsideGesture());
    // The set drops duplicates, so equal sizes mean that no value was sent twice during this
    // one-way drag.
    EXPECT_EQ (std::set<float> (values.begin(), values.end()).size(), values.size());
    for (const float value : values)
        EXPECT_TRUE (isMultipleOf (value, 0.01)) << value;
    // The knob works in the normalised range 0 to 1, so its value compares with the parameter
    // without conversion.
    EXPECT_FLOAT_EQ (processor->getParameterNormalisedValue (17), static_cast<float> (level.getValue()));

    // The refresh that follows sets the value the knob already has and writes nothing.
    host.clear();
    tick();
    EXPECT_TRUE (host.events.empty());
}

// Holding Ctrl switches a JUCE slider to velocity dragging, where the speed of the pointer and not
// its distance sets the change.
TEST_F (MainEditorControlsTest, AVelocityDragKeepsTheFineStep)
{
    auto& position = knob (7); // Source Position, fine step 0.0001
    MouseGestures drag (position, juce::ModifierKeys::ctrlModifier);
    const auto centre = position.getLocalBounds().getCentre().toFloat();
    host.clear();

    drag.press (centre);
    for (int step = 1; step <= 12; ++step)
        drag.dragTo (centre.translated (0.0f, static_cast<float> (-3 * step)));
    drag.release (centre.translated (0.0f, -36.0f));

    const auto values = host.valuesOf (7);
    ASSERT_FALSE (values.empty());
    bool anyBetweenCoarseSteps = false;
    for (const float value : values)
    {
        EXPECT_TRUE (isMultipleOf (value, 0.0001)) << value;
        // Multiples of 0.01 are multiples of 0.0001 too, so the check above would also pass on
        // coarse steps. One value between them, such as 0.0137, shows that the fine step is in
        // use.
        anyBetweenCoarseSteps |= !isMultipleOf (value, 0.01);
    }
    EXPECT_TRUE (anyBetweenCoarseSteps);
}

TEST_F (MainEditorControlsTest, DoubleClickAndAltClickReturnToTheDefault)
{
    for (const bool altClick : {false, true})
    {
        processor.setPlain (0, 17.0f); // Osc Tune, default 0
        // Brings the knob to the new value, so that the return to the default is a real change and
        // gets written.
        tick();
        host.clear();

        auto& tune = knob (0);
        const auto centre = tune.getLocalBounds().getCentre().toFloat();
        if (altClick)
            MouseGestures (tune, juce::ModifierKeys::altModifier).click (centre);
        else
            MouseGestures (tune).doubleClick (centre);

        // Plain 0 is 0.5 when normalised, the middle of the range. Comparing the whole vector also
        // rules out an intermediate value from the clicks before the reset.
        EXPECT_EQ (host.valuesOf (0), std::vector<float>{0.5f}) << altClick;
        EXPECT_EQ (host.gesturesOf (0), 1) << altClick;
        EXPECT_FLOAT_EQ (processor->getParameterPlainValue (0), 0.0f) << altClick;
    }
}

TEST_F (MainEditorControlsTest, ButtonsWriteTheirParameterOnceEach)
{
    struct Case
    {
        int button;
        int parameter;
        float plainValue;
    };

    // The cases run in order on one editor and build on each other: the first click on 45 switches
    // it on and the second switches it off again. For the filter types the plain value is the
    // button's offset, so filter1TypeId + 2 writes 2 to parameter 44.
    for (const auto& c :
         {Case{Editor::filter1TypeId + 2, 44, 2.0f}, Case{Editor::filter1TypeId, 44, 0.0f},
          Case{Editor::filter2TypeId + 4, 48, 4.0f}, Case{45, 45, 1.0f}, Case{45, 45, 0.0f}, Case{49, 49, 1.0f},
          Case{50, 50, 1.0f}, Case{Editor::unisonId, 61, 1.0f}, Case{Editor::unisonId, 61, 0.0f}})
    {
        host.clear();
        click (c.button);
        EXPECT_EQ (host.gesturesOf (c.parameter), 1) << c.button;
        EXPECT_EQ (host.valuesOf (c.parameter).size(), 1u) << c.button;
        EXPECT_TRUE (host.everyValueInsideGesture()) << c.button;
        EXPECT_FLOAT_EQ (processor->getParameterPlainValue (c.parameter), c.plainValue) << c.button;
    }
}

// Item IDs are the parameter value plus one, since JUCE reserves 0 for a dismissed menu. Value 3
// therefore ticks the fourth item, and item 2 writes 1.
TEST_F (MainEditorControlsTest, TheDirectionMenuWritesTheChoiceAndDismissedTheCurrentValueAgain)
{
    processor.setPlain (20, 3.0f);
    host.clear();

    click (Editor::directionBoxId);
    std::vector<std::pair<juce::String, bool>> items;
    for (juce::PopupMenu::MenuItemIterator it (editor->getDirectionMenu()); it.next();)
        items.emplace_back (it.getItem().text, it.getItem().isTicked);
    EXPECT_EQ (
        items,
        (std::vector<std::pair<juce::String, bool>>{
            {"FORWARD", false}, {"REVERSE", false}, {"PLAY DIR", false}, {"-PLAY DIR", true}, {"RANDOM", false}}));

    // Dismissing the open menu writes the current value again, in one gesture.
    ASSERT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    // The menu reports its result asynchronously, so the editor's callback runs here and not
    // inside the dismissal.
    dispatchPendingMessages();
    EXPECT_EQ (host.gesturesOf (20), 1);
    EXPECT_FLOAT_EQ (processor->getParameterPlainValue (20), 3.0f);

    // "REVERSE", item 2.
    host.clear();
    // Calls the menu's completion handler with the item ID, which stands in for a click inside the
    // popup.
    editor->directionMenuClosed (2);
    EXPECT_EQ (host.gesturesOf (20), 1);
    EXPECT_FLOAT_EQ (processor->getParameterPlainValue (20), 1.0f);
}

// Here the item ID is the voice count itself, without the offset of the direction menu, and a
// dismissed menu leaves the parameter untouched.
TEST_F (MainEditorControlsTest, TheVoicesMenuWritesTheChoiceAndDismissedNothing)
{
    processor.setPlain (62, 4.0f);
    host.clear();

    click (Editor::voicesBoxId);
    int ticked = 0, count = 0;
    for (juce::PopupMenu::MenuItemIterator it (editor->getVoicesMenu()); it.next(); ++count)
        if (it.getItem().isTicked)
            ticked = it.getItem().itemID;
    EXPECT_EQ (count, 15);
    EXPECT_EQ (ticked, 4);

    ASSERT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    dispatchPendingMessages();
    EXPECT_TRUE (host.events.empty());

    editor->voicesMenuClosed (8);
    // Fifteen items cover 1 to 15 voices, so a choice n is written as (n - 1) / 14: for 8 that is
    // 7 / 14 = 0.5.
    EXPECT_EQ (host.valuesOf (62), std::vector<float>{7.0f / 14.0f});
    EXPECT_EQ (host.gesturesOf (62), 1);
    EXPECT_EQ (processor->getSynth().getActiveVoiceCount(), 8);
}

// A dismissed direction menu normally writes the current value again. Closing the window has to
// drop that write, because the editor that would make it is gone.
TEST_F (MainEditorControlsTest, AMenuOpenWhenTheWindowClosesGoesWithItAndWritesNothing)
{
    click (Editor::directionBoxId);
    host.clear();
    close();

    // Delivers whatever the menu had queued. A callback that still held the destroyed editor would
    // run here.
    dispatchPendingMessages();
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_TRUE (host.events.empty());
}

TEST_F (MainEditorControlsTest, OverlaysCloseEachOtherAndThePresetNameClosesBoth)
{
    // The overlay area is rounded to the nearest pixel, while the browser's bounds further down
    // are truncated. At u = 10.2 the height 259 / 9 * u is about 293.5 and becomes 294, where
    // truncation would give 293.
    const juce::Rectangle<int> overlayArea (0, juce::roundToInt (41.0f / 9.0f * u()), editor->getWidth(),
                                            juce::roundToInt (259.0f / 9.0f * u()));

    click (Editor::settingsId);
    ASSERT_NE (editor->getSettingsOverlay(), nullptr);
    EXPECT_TRUE (editor->isSettingsOpen());
    EXPECT_EQ (editor->getSettingsOverlay()->getBounds(), overlayArea);

    click (Editor::aboutId);
    EXPECT_EQ (editor->getSettingsOverlay(), nullptr);
    EXPECT_FALSE (editor->isSettingsOpen());
    ASSERT_NE (editor->getAboutBox(), nullptr);
    EXPECT_EQ (editor->getAboutBox()->getBounds(), overlayArea);

    click (Editor::settingsId);
    EXPECT_EQ (editor->getAboutBox(), nullptr);
    EXPECT_NE (editor->getSettingsOverlay(), nullptr);

    // The preset browser above the overlay, which stays open...
    click (Editor::presetNameId);
    EXPECT_TRUE (editor->getPresetBrowser().isVisible());
    EXPECT_TRUE (editor->getPresetBrowser().isAlwaysOnTop());
    // Opening the browser removes the settings overlay, and the open flag has to fall together
    // with it.
    EXPECT_EQ (editor->getSettingsOverlay(), nullptr);
    EXPECT_FALSE (editor->isSettingsOpen());
    EXPECT_EQ (editor->getPresetBrowser().getBounds(),
               juce::Rectangle<int> (0, static_cast<int> (4.0f * u()), static_cast<int> (100.0f * u()),
                                     static_cast<int> (29.0f * u())));

    // ...until the next click on the name; the settings overlay opens below the open browser.
    click (Editor::settingsId);
    EXPECT_TRUE (editor->getPresetBrowser().isVisible());
    // A higher child index is further in front, so the overlay, though added later, must not cover
    // the browser.
    EXPECT_GT (editor->getIndexOfChildComponent (&editor->getPresetBrowser()),
               editor->getIndexOfChildComponent (editor->getSettingsOverlay()));
    click (Editor::presetNameId);
    EXPECT_FALSE (editor->getPresetBrowser().isVisible());
    EXPECT_EQ (editor->getSettingsOverlay(), nullptr);
}

// The logo button toggles the box at once. A click on the box itself is deferred, because the box
// must outlive the mouse handler that is running on it.
TEST_F (MainEditorControlsTest, TheAboutBoxClosesByTheLogoOrByItsOwnClickOnceTheClickIsDelivered)
{
    click (Editor::aboutId);
    ASSERT_NE (editor->getAboutBox(), nullptr);
    click (Editor::aboutId);
    EXPECT_EQ (editor->getAboutBox(), nullptr);

    click (Editor::aboutId);
    auto* box = editor->getAboutBox();
    ASSERT_NE (box, nullptr);
    MouseGestures (*box).click ({50.0f, 50.0f});
    EXPECT_EQ (editor->getAboutBox(), box);
    dispatchPendingMessages();
    EXPECT_EQ (editor->getAboutBox(), nullptr);

    click (Editor::aboutId);
    ASSERT_NE (editor->getAboutBox(), nullptr);
    EXPECT_EQ (editor->getAboutBox()->getPhase(), 0.0f);

    // A click on the box, then on the logo before the first is handled: the later box stays.
    MouseGestures (*editor->getAboutBox()).click ({50.0f, 50.0f});
    // The first logo click removes the box whose close is still pending, and the second makes a
    // new one. The pending message has to recognise that its own box is gone and leave the new one
    // alone.
    click (Editor::aboutId);
    click (Editor::aboutId);
    box = editor->getAboutBox();
    dispatchPendingMessages();
    EXPECT_EQ (editor->getAboutBox(), box);
    EXPECT_NE (box, nullptr);
}

TEST_F (MainEditorControlsTest, AllNotesOffStopsEveryVoiceEmptiesItsMeterAndReleasesTheLatchedKeys)
{
    auto& keyboard = childOf<TessamKeyboard> (*editor);
    auto& latch = childOf<juce::TextButton> (keyboard, "2");
    const auto key = [&keyboard] (int index) -> KeyButton&
    { return childOf<KeyButton> (keyboard, juce::String (index)); };
    // The click goes to the keyboard and not to the key. A key's bounds are relative to its
    // parent, so their centre is already in the keyboard's coordinates.
    const auto tap = [&keyboard, &key] (int index)
    { MouseGestures (keyboard).click (key (index).getBounds().getCentre().toFloat()); };

    // LATCH on, then C3, E3 and G3 from the on-screen keyboard.
    latch.triggerClick();
    // triggerClick() posts its click as a message, so the latch is not on until this has run.
    dispatchPendingMessages();
    for (const int index : {12, 16, 19})
        tap (index);
    // The voices start when the processor handles the queued notes in a block.
    processor.render (1024);

    const auto soundingVoices = [this]
    {
        int active = 0, metered = 0;
        processor->forEachVoice (
            [&] (TessamSynthVoice& voice)
            {
                active += voice.isActive() ? 1 : 0;
                metered += voice.getOutputLevelModulation() > 0.0f ? 1 : 0;
            });
        return std::pair (active, metered);
    };
    ASSERT_EQ (soundingVoices(), std::pair (3, 3));
    // The mask 0xffff covers the 16 MIDI channels, so the check does not depend on the channel the
    // keyboard plays on.
    const auto held = [this] (int note) { return processor->getKeyboardState().isNoteOnForChannels (0xffff, note); };
    ASSERT_TRUE (held (60) && held (64) && held (67));

    click (Editor::allNotesOffId);
    // No block is rendered between the click and this check, so the button itself has to clear
    // voices and meters.
    EXPECT_EQ (soundingVoices(), std::pair (0, 0)) << "the voices stop and their meters fall at once";
    for (const int index : {12, 16, 19})
    {
        // Key index plus 48 is the MIDI note: 12, 16 and 19 are 60, 64 and 67.
        EXPECT_FALSE (held (48 + index)) << index;
        EXPECT_FALSE (key (index).isLit()) << index;
    }

    // A press on one of those keys plays it again rather than releasing it.
    processor.render (1024);
    // With a latch entry left over, this tap would count as the release of a held key and no voice
    // would sound.
    tap (12);
    processor.render (1024);
    EXPECT_EQ (soundingVoices().first, 1);
}

//==============================================================================
TEST_F (MainEditorControlsTest, HostAutomationShowsWithinOneTickWithoutWritingBack)
{
    // Lets the window settle first, so that the later tick has just the automated changes to show.
    tick();
    automate (17, 0.25f);
    automate (3, 0.75f);
    automate (19, 1.0f);
    automate (45, 1.0f);
    automate (50, 1.0f);
    automate (61, 1.0f);
    automate (4, 0.0f);
    host.clear();

    tick();

    EXPECT_TRUE (host.events.empty());
    EXPECT_DOUBLE_EQ (knob (17).getValue(), 0.25);
    EXPECT_NEAR (knob (3).getValue(), 0.75, 1e-6);
    EXPECT_NEAR (knob (19).getValue(), 1.0, 1e-6);
    EXPECT_TRUE (button (45).getToggleState());
    EXPECT_TRUE (button (50).getToggleState());
    EXPECT_TRUE (button (Editor::unisonId).getToggleState());
    EXPECT_NEAR (knob (4).getValue(), 0.0, 1e-6);
    // This value belongs to knob 3 but follows from parameter 4, automated to 0 above. A refresh
    // that handed a knob nothing but its own parameter would miss it.
    EXPECT_FLOAT_EQ (dynamic_cast<TessamKnob&> (knob (3)).getPulseWidth(), 0.05f);

    automate (45, 0.0f);
    tick();
    EXPECT_FALSE (button (45).getToggleState());
}

TEST_F (MainEditorControlsTest, APresetLoadShowsTheNewRoutingAlsoWhenAHostThreadLoadsIt)
{
    click (Editor::pageTabId + 3);
    const auto loadWithAmount = [this] (const char* gain)
    {
        processor->loadPresetFromText (presetText (juce::String ("<SignalMatrix><Connection Source=\"4\" "
                                                                 "Destination=\"1\" Gain=\"") +
                                                   gain + "\"/></SignalMatrix>"));
    };
    const auto shownAmount = [this]
    {
        // Looked up afresh on each call, so no pointer to a cell is kept across a load. A missing
        // cell yields -1000, far from the amounts compared here, and fails the comparison. The
        // cell shows the gain times 100, so 0.5 reads as 50.
        const auto* cell = dynamic_cast<juce::Slider*> (findById (*editor, MatrixCellComponent::makeId (4, 1)));
        return cell != nullptr ? cell->getValue() : -1000.0;
    };

    loadWithAmount ("0.5");
    dispatchPendingMessages();
    EXPECT_EQ (shownAmount(), 50.0);

    // A host restores its state on a thread of its own: the window follows on the message thread.
    std::thread stateThread ([&loadWithAmount] { loadWithAmount ("-0.25"); });
    stateThread.join();
    // The load has finished, yet the cell still shows the old amount: the loading thread must not
    // touch components, which belong to the message thread.
    EXPECT_EQ (shownAmount(), 50.0);
    dispatchPendingMessages();
    EXPECT_EQ (shownAmount(), -25.0);

    // Announced, then the window closed before the message arrives.
    std::thread lateThread ([&loadWithAmount] { loadWithAmount ("0.75"); });
    lateThread.join();
    close();
    // There is nothing to compare any more; the test passes if the late message finds no editor
    // and does no harm.
    dispatchPendingMessages();
}

TEST_F (MainEditorControlsTest, OutputMetersShowAPeakAtOnceAndFallByTwoHundredthsPerTick)
{
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60, 0, 127);
    processor.render (2048, midi);
    for (int block = 0; block < 4; ++block)
        processor.render (2048);
    // The meter's range ends at 1, so a louder peak is capped before the comparison.
    const float peak = juce::jmin (1.0f, processor->getPeakLeft());
    ASSERT_GT (peak, 0.1f);

    tick();
    auto& output = dynamic_cast<TessamKnob&> (knob (60));
    EXPECT_FLOAT_EQ (output.getMeterLeft(), peak);
    EXPECT_FLOAT_EQ (output.getMeterRight(), juce::jmin (1.0f, processor->getPeakRight()));

    // Passing false stops the voices without a release tail. The block after it is needed for the
    // processor to measure a peak of 0.
    processor->getSynth().turnOffAllVoices (false);
    processor.render (512);
    ASSERT_EQ (processor->getPeakLeft(), 0.0f);

    float expected = peak;
    // Sixty ticks cover a fall of 1.2, so even a full meter reaches 0 and the last ticks check
    // that it stays there and does not go negative.
    for (int n = 1; n <= 60; ++n)
    {
        tick();
        expected = juce::jmax (0.0f, expected - 0.02f);
        EXPECT_NEAR (output.getMeterLeft(), expected, 1e-5f) << n;
    }
    EXPECT_EQ (output.getMeterLeft(), 0.0f);
}

TEST_F (MainEditorControlsTest, MetersWaitWhileTheWindowIsHidden)
{
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, 60, 0, 127);
    for (int block = 0; block < 4; ++block)
        processor.render (2048, midi);

    // Hidden before the first tick after the notes, so the meter still has its starting value of 0
    // and any update would show.
    editor->setVisible (false);
    tick();
    EXPECT_EQ (dynamic_cast<TessamKnob&> (knob (60)).getMeterLeft(), 0.0f);
}

// The fourth tab is opened so that the page shown is not the first one. The tick still has to
// collect the sample and clear the flag, or the flag would wait until that page was visited.
TEST_F (MainEditorControlsTest, ANewSampleIsTakenOnTheNextTickWhetherOrNotItsPageIsShown)
{
    click (Editor::pageTabId + 3);
    const auto file = TestWavFile{}.writeTo (processor.folder.getFile().getChildFile ("sample.wav"));
    ASSERT_TRUE (processor->loadSampleFile (file));
    ASSERT_TRUE (processor->hasNewSample());

    tick();
    EXPECT_FALSE (processor->hasNewSample());
}
