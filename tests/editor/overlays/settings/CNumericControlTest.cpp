/*
 * Drives two numeric fields, one with a step of 0.01 and one with a step of 1, through wheel, drag
 * and typed entry, and checks both the number a field holds and the global setting it writes to
 * the processor. The helpers type and drag send whole gestures to a field, and showValue puts it
 * at a known start beforehand. Most tests use fields without a window; the colour test and the
 * keyboard focus test place them in one. The focus test feeds events to the window's peer, because
 * the order of clicks, focus news and pending messages is what it checks.
 */
#include "editor/look/Palette.h"
#include "editor/overlays/settings/CNumericControl.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using Settings = TessamGlobalSettings;

constexpr float u = 10.2f;

class NumericField : public ::testing::Test
{
protected:
    NumericField()
    {
        // Both fields get the same size, so the position (10, 10) used by the gestures lies inside
        // either of them.
        for (auto* field : {&a4, &range})
        {
            field->setBounds (0, 0, 61, 20);
            field->setLayoutUnit (u);
        }
    }

    // Typed into the open entry as a user would, then Return.
    void type (CNumericControl& field, const juce::String& text)
    {
        // The double-click opens the entry. Its old text is selected first so that the new text
        // replaces it, and insertTextAtCaret passes the entry's input filter as typing does.
        // Return is reported to the field directly, so the entry needs no keyboard focus. A failed
        // ASSERT leaves only this helper, not the calling test.
        MouseGestures (field).doubleClick ({10.0f, 10.0f});
        auto* entry = field.getOpenTextEntry();
        ASSERT_NE (entry, nullptr);
        entry->selectAll();
        entry->insertTextAtCaret (text);
        field.textEditorReturnKeyPressed (*entry);
    }

    void drag (CNumericControl& field, float pixelsDown)
    {
        MouseGestures gestures (field);
        gestures.press ({10.0f, 10.0f});
        // The two pixels sideways show that horizontal movement adds nothing. Positive pixelsDown
        // moves towards the bottom of the screen and lowers the value.
        gestures.dragTo ({12.0f, 10.0f + pixelsDown});
        gestures.release ({12.0f, 10.0f + pixelsDown});
    }

    const TessamGlobalSettings& settings() { return processor->getGlobalSettings(); }

    // Declared before the fields because they take the processor in their constructors and must be
    // destroyed before it.
    ProcessorOnTemporaryFolder processor;
    // Runs from 220 to 880 in steps of 0.01 and starts at 440, which some tests rely on without
    // calling showValue.
    CNumericControl a4{*processor, Settings::a4FreqIndex, 220.0f, 880.0f, 0.01f, 440.0f};
    CNumericControl range{*processor, Settings::pitchbendOverrideAmountIndex, 0.0f, 48.0f, 1.0f, 0.0f};
};
} // namespace

TEST_F (NumericField, ShowsUpToSixSignificantDigitsWithoutTrailingZeros)
{
    struct Case
    {
        // 123.4567 has seven digits and is rounded to 123.457, while 440.25 has five and stays
        // whole.
        float value;
        const char* text;
    };

    for (const auto& c : {Case{440.0f, "440"}, Case{440.25f, "440.25"}, Case{440.01f, "440.01"}, Case{0.35f, "0.35"},
                          Case{0.5f, "0.5"}, Case{0.0f, "0"}, Case{123.4567f, "123.457"}, Case{24.0f, "24"}})
        EXPECT_EQ (CNumericControl::formatValue (c.value), c.text) << c.value;
}

TEST_F (NumericField, WheelStepsOncePerTurnWithinTheLimits)
{
    struct Case
    {
        float start;
        // Only the sign counts: 0.25 and 5 both add a single 0.01, and 0 adds nothing. At 880 and
        // 220 a step outwards leaves the value at the limit.
        float deltaY;
        float expected;
    };

    for (const auto& c : {Case{440.0f, 0.25f, 440.01f}, Case{440.0f, 5.0f, 440.01f}, Case{440.0f, -0.1f, 439.99f},
                          Case{440.0f, 0.0f, 440.0f}, Case{880.0f, 1.0f, 880.0f}, Case{220.0f, -1.0f, 220.0f}})
    {
        a4.showValue (c.start);
        MouseGestures (a4).wheel ({10.0f, 10.0f}, c.deltaY);
        EXPECT_FLOAT_EQ (a4.getValue(), c.expected) << c.start << " " << c.deltaY;
        // The third case leaves 439.99 in the setting, so the fourth, with a delta of 0, passes
        // only if 440 is written during its own round.
        EXPECT_FLOAT_EQ (settings().a4Freq, c.expected);
    }
}

TEST_F (NumericField, DragAddsOnePerThreePixelsUpWhateverTheStep)
{
    struct Case
    {
        CNumericControl& field;
        float start;
        // The distance is taken in whole pixels, then divided by three with the remainder dropped:
        // 7 down gives -2, 2 either way gives nothing, and 5.6 down counts as 6 and turns 24 into
        // 22. The result is then limited, so 870 + 20 stops at 880. The step of 0.01 plays no part
        // here.
        float pixelsDown;
        float expected;
    };

    for (const auto& c :
         {Case{a4, 440.0f, -30.0f, 450.0f}, Case{a4, 440.0f, 7.0f, 438.0f}, Case{a4, 870.0f, -60.0f, 880.0f},
          Case{range, 10.0f, 2.0f, 10.0f}, Case{range, 10.0f, -2.0f, 10.0f}, Case{range, 0.0f, 3.0f, 0.0f},
          Case{range, 24.0f, -3.4f, 25.0f}, Case{range, 24.0f, 5.6f, 22.0f}})
    {
        c.field.showValue (c.start);
        drag (c.field, c.pixelsDown);
        EXPECT_FLOAT_EQ (c.field.getValue(), c.expected) << c.start << " dragged " << c.pixelsDown;
    }

    // The last case ends at 22, so the drag has reached the setting and not just the field.
    EXPECT_EQ (settings().pitchbendOverrideAmount, 22);
}

TEST_F (NumericField, TypedValuesAreClampedAndTextThatIsNoFiniteNumberIsRefused)
{
    struct Case
    {
        CNumericControl& field;
        const char* text;
        // Text without a number, such as "" or "-.+", counts as 0 and is then raised to the
        // minimum, 220 or 0. A field with a step of 1 drops the fraction, so 12.7 becomes 12 and
        // not 13.
        float expected;
    };

    for (const auto& c :
         {Case{a4, "1000", 880.0f}, Case{a4, "432.5", 432.5f}, Case{a4, "", 220.0f}, Case{a4, "-.+", 220.0f},
          Case{range, "12.7", 12.0f}, Case{range, "-3", 0.0f}, Case{range, "99", 48.0f}, Case{range, "", 0.0f}})
    {
        // 100 lies outside both ranges, 220 to 880 and 0 to 48, so no expected result can be a
        // start value that was simply left in place.
        c.field.showValue (100.0f);
        type (c.field, c.text);
        EXPECT_FLOAT_EQ (c.field.getValue(), c.expected) << c.text;
        EXPECT_EQ (c.field.getOpenTextEntry(), nullptr);
    }
    EXPECT_FLOAT_EQ (settings().a4Freq, 220.0f);

    // Text that reaches the entry by other ways than typing: the field and the setting stay.
    a4.showValue (440.0f);
    // The cases above left 220 in the setting. Field and setting are both put at 440 so that a
    // change to either would be seen.
    processor->setGlobalSetting (Settings::a4FreqIndex, 440.0f);
    for (const auto* text : {"nan", "inf", "-inf", "1e999"})
    {
        MouseGestures (a4).doubleClick ({10.0f, 10.0f});
        // setText goes past the input filter, which would strip these letters. 1e999 is too large
        // for a floating-point number and so stands for an overflow to infinity.
        a4.getOpenTextEntry()->setText (text);
        a4.textEditorReturnKeyPressed (*a4.getOpenTextEntry());
        EXPECT_FLOAT_EQ (a4.getValue(), 440.0f) << text;
        EXPECT_FLOAT_EQ (settings().a4Freq, 440.0f) << text;
        EXPECT_EQ (a4.getOpenTextEntry(), nullptr);
    }
}

TEST_F (NumericField, TheEntryTakesSixCharactersOfDigitsSignsAndPoints)
{
    MouseGestures (a4).doubleClick ({10.0f, 10.0f});
    auto* entry = a4.getOpenTextEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getText(), "440");
    EXPECT_EQ (entry->getBounds(), a4.getLocalBounds());
    // The field is in no window here, so its entry cannot hold the keyboard.
    EXPECT_FALSE (entry->hasKeyboardFocus (false));

    entry->clear();
    // Letters are dropped before the length is counted: the accepted characters are 12.34-5+67,
    // and the first six of them are 12.34-. Counting first would have left just 12.3.
    entry->insertTextAtCaret ("1a2b.3c4-5+67");
    EXPECT_EQ (entry->getText(), "12.34-");

    // Escape leaves it open and applies nothing; a second double-click starts a fresh entry.
    a4.textEditorEscapeKeyPressed (*entry);
    EXPECT_NE (a4.getOpenTextEntry(), nullptr);
    EXPECT_FLOAT_EQ (a4.getValue(), 440.0f);
    MouseGestures (a4).doubleClick ({10.0f, 10.0f});
    // The entry is fetched anew, since the second double-click has replaced the one the pointer
    // above refers to. It starts from the field's value, not from the abandoned 12.34-.
    EXPECT_EQ (a4.getOpenTextEntry()->getText(), "440");
}

TEST_F (NumericField, ANonEditableFieldIsGreyAndIgnoresEveryGesture)
{
    TestWindow window (a4, 61, 20);
    // Takes a new picture on each call and searches the whole field, so the test does not depend
    // on where the digits fall.
    const auto textIsWhite = [&]
    {
        const ComponentPixels pixels (window.getWindow());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 61; ++x)
                if (ComponentPixels::close (pixels.at (x, y), Palette::text, 30))
                    return true;
        return false;
    };
    EXPECT_TRUE (textIsWhite());

    a4.setEditable (false);
    EXPECT_FALSE (textIsWhite());

    // Each of these would act on an editable field: the drag alone would give 450, the wheel one
    // step more, and the double-click would open an entry.
    drag (a4, -30.0f);
    MouseGestures (a4).wheel ({10.0f, 10.0f}, 1.0f);
    MouseGestures (a4).doubleClick ({10.0f, 10.0f});
    EXPECT_FLOAT_EQ (a4.getValue(), 440.0f);
    EXPECT_EQ (a4.getOpenTextEntry(), nullptr);

    a4.setEditable (true);
    EXPECT_TRUE (textIsWhite());
}

// In a window that a host embeds, the click into the entry is what gives the window the keyboard;
// the framework hears of that later and hands the focus back to the button clicked before.
TEST_F (NumericField, TheEntryKeepsTheKeyboardWhenTheWindowGetsItOnlyFromTheClick)
{
    juce::Component panel;
    juce::TextButton settingsButton ("SETTINGS");
    panel.addAndMakeVisible (settingsButton);
    panel.addAndMakeVisible (a4);
    // The button covers y from 0 to 20 and the field 30 to 50, so a click at (10, 10) meets the
    // button and one at (10, 40) the field.
    settingsButton.setBounds (0, 0, 61, 20);
    a4.setBounds (0, 30, 61, 20);
    TestWindow window (panel, 61, 50);
    auto* peer = window.getWindow().getPeer();
    ASSERT_NE (peer, nullptr);

    const auto clickAt = [peer] (juce::Point<float> where)
    {
        // A press followed by a release one millisecond later, given to the peer so that the
        // framework itself picks the component and moves the focus. Empty modifiers mean that no
        // button is held any more.
        const auto now = juce::Time::getMillisecondCounter();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                (juce::int64) now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                (juce::int64) now + 1);
    };

    clickAt ({10.0f, 10.0f});
    ASSERT_TRUE (settingsButton.hasKeyboardFocus (false));
    peer->handleFocusLoss(); // the host takes the keyboard

    MouseGestures (a4).doubleClick ({10.0f, 10.0f});
    auto* entry = a4.getOpenTextEntry();
    ASSERT_NE (entry, nullptr);
    clickAt ({10.0f, 40.0f});
    peer->handleFocusGain(); // the window's late news of the keyboard
    // Focus may change hands again while messages are pending, so the check has to wait until they
    // have run.
    dispatchPendingMessages();
    EXPECT_TRUE (entry->hasKeyboardFocus (false));

    entry->selectAll();
    // The peer passes keys to whichever component has the focus, so 450 arrives in the field only
    // if the entry really holds the keyboard.
    for (const auto character : {'4', '5', '0'})
        peer->handleKeyPress (juce::KeyPress (character, {}, (juce::juce_wchar) character));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    dispatchPendingMessages();
    EXPECT_FLOAT_EQ (a4.getValue(), 450.0f);
    EXPECT_FLOAT_EQ (settings().a4Freq, 450.0f);

    // A click elsewhere since takes the keyboard away for good.
    MouseGestures (a4).doubleClick ({10.0f, 10.0f});
    clickAt ({10.0f, 40.0f});
    // No messages are dispatched between the two clicks. Whatever the click into the entry left
    // pending therefore runs after the button was clicked, and must not take the focus back from
    // it.
    clickAt ({10.0f, 10.0f});
    dispatchPendingMessages();
    EXPECT_TRUE (settingsButton.hasKeyboardFocus (false));
}
