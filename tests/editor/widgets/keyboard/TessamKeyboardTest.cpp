/*
 * Plays simulated mouse and pen gestures on a TessamKeyboard and checks the results in three
 * places: the note events of the processor's keyboard state, the voices of the synthesizer, and
 * the lit keys. A press takes its note from the key and the octave, with key 0 at 48 to begin
 * with, and its channel from a counter running from 2 to 11, so an expected channel depends on the
 * touches made earlier in the same test. Notes reach the voices with the next rendered block,
 * while pressure and bend show without one. The tests call timerCallback by hand to refresh the
 * lit keys.
 */
#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/widgets/keyboard/KeyButton.h"
#include "editor/widgets/keyboard/TessamKeyboard.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/OffscreenHost.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace
{
// The note-ons and note-offs the keyboard state reports, in order.
class RecordingKeyboardState final : public juce::MidiKeyboardState::Listener
{
public:
    struct Event
    {
        bool on;
        int channel;
        int note;

        // Lets EXPECT_EQ compare whole event vectors, so a missing, extra or reordered event fails
        // the test.
        bool operator== (const Event& other) const
        {
            return std::tie (on, channel, note) == std::tie (other.on, other.channel, other.note);
        }
    };

    // Listens from construction to destruction and keeps only a reference, so the watched state
    // must outlive this object.
    explicit RecordingKeyboardState (juce::MidiKeyboardState& stateToWatch)
        : state (stateToWatch)
    {
        state.addListener (this);
    }

    ~RecordingKeyboardState() override { state.removeListener (this); }

    // Velocities are kept apart from the events because note-offs add none: velocities[i] belongs
    // to the i-th note-on, not to events[i].
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        events.push_back ({true, channel, note});
        velocities.push_back (velocity);
    }

    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float) override
    {
        events.push_back ({false, channel, note});
    }

    std::vector<Event> events;
    std::vector<float> velocities;

private:
    juce::MidiKeyboardState& state;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failed comparison then prints "on (2, 60)" instead of raw bytes.
void PrintTo (const RecordingKeyboardState::Event& event, std::ostream* os)
{
    *os << (event.on ? "on (" : "off (") << event.channel << ", " << event.note << ")";
}

using Event = RecordingKeyboardState::Event;

Event on (int channel, int note)
{
    return {true, channel, note};
}

Event off (int channel, int note)
{
    return {false, channel, note};
}

// At u = 10.2 in a 1020-pixel editor: 127 pixels high, key k from int ((k + 1) 3.84 u), 39 wide.
class KeyboardTest : public ::testing::Test
{
protected:
    static constexpr float u = 10.2f;
    static constexpr int height = 127;

    KeyboardTest()
    {
        keyboard->setLookAndFeel (&look);
        keyboard->setLayoutUnit (u);
        keyboard->setBounds (0, 0, 1020, height);
        host.setSize (1020, height);
        // The tick skips a keyboard that is not on screen, so without this host timerCallback
        // would light no keys.
        host.addAndMakeVisible (*keyboard);
    }

    ~KeyboardTest() override
    {
        // A test may already have destroyed the keyboard, in which case there is nothing left to
        // detach.
        if (keyboard != nullptr)
            keyboard->setLookAndFeel (nullptr);
    }

    // The middle of a key: its left edge is truncated to a whole pixel first, then half of the
    // 39-pixel width is added. Key 12 starts at int (13 x 39.168) = 509, so this gives x = 528.
    static juce::Point<float> keyAt (int key, float y = 60.0f)
    {
        return {static_cast<float> (static_cast<int> (static_cast<float> (key + 1) * 3.84f * u) + 19), y};
    }

    // Component ids alone are ambiguous, since the octave and latch buttons use "0" to "2" as
    // well; the cast to KeyButton tells them apart. An index without a key throws, which fails the
    // test instead of returning a dangling reference.
    KeyButton& key (int index)
    {
        for (auto* child : keyboard->getChildren())
            if (auto* found = dynamic_cast<KeyButton*> (child);
                found != nullptr && found->getComponentID() == juce::String (index))
                return *found;
        throw std::logic_error ("no key");
    }

    // "0" octave up, "1" octave down, "2" latch.
    void click (const juce::String& buttonId)
    {
        for (auto* child : keyboard->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child);
                button != nullptr && button->getComponentID() == buttonId)
                button->triggerClick();
        // triggerClick only posts a message, so the click takes effect when the queue is pumped
        // here.
        dispatchPendingMessages();
    }

    // Press and release at the same point, so the touch has no drag. With the latch on, a tap
    // leaves its note sounding.
    void tap (int keyIndex)
    {
        mouse.press (keyAt (keyIndex));
        mouse.release (keyAt (keyIndex));
    }

    // The note a voice of the synthesizer plays on a channel; invalid when none does.
    juce::MPENote soundingOn (int channel)
    {
        juce::MPENote found;
        processor->forEachVoice (
            [&] (TessamSynthVoice& voice)
            {
                // A voice can stay active while its released note fades, so notes whose key state
                // is off do not count as sounding.
                const auto note = voice.getCurrentlyPlayingNote();
                if (voice.isActive() && note.isValid() && note.midiChannel == channel &&
                    note.keyState != juce::MPENote::off)
                    found = note;
            });
        return found;
    }

    // Sends the note through the MIDI input of one block, as a host would. It passes through the
    // same keyboard state, so it is recorded in state.events too; tests clear those events when
    // they want only the keyboard's own.
    void renderWithHostNote (bool noteOn, int channel, int note)
    {
        juce::MidiBuffer midi;
        if (noteOn)
            ProcessorOnTemporaryFolder::addNoteOn (midi, channel, note);
        else
            ProcessorOnTemporaryFolder::addNoteOff (midi, channel, note);
        processor.render (256, midi);
    }

    // Members are destroyed in reverse order, so the keyboard goes before the host, the look and
    // the processor it uses, and the recorder stops listening while the processor still exists.
    ProcessorOnTemporaryFolder processor;
    RecordingKeyboardState state{processor->getKeyboardState()};
    CustomLookAndFeel look;
    OffscreenHost host;
    std::unique_ptr<TessamKeyboard> keyboard = std::make_unique<TessamKeyboard> (*processor);
    MouseGestures mouse{*keyboard};
};
} // namespace

TEST_F (KeyboardTest, VelocityFollowsThePressHeightAndTheNoteSoundsFromTheNextBlock)
{
    // Raised before each press, so the three touches are expected on channels 2, 3 and 4.
    int channel = 1;

    for (const int y : {20, 64, 110})
    {
        SCOPED_TRACE (y);
        state.events.clear();
        state.velocities.clear();
        ++channel;

        mouse.press (keyAt (12, static_cast<float> (y)));
        // The top edge is loudest: y = 20 gives 107/127, which reads back as 107 in 7 bits, and y
        // = 110 gives 17/127, or 17.
        const float velocity = 1.0f - static_cast<float> (y) / static_cast<float> (height);
        ASSERT_EQ (state.events, std::vector<Event>{on (channel, 60)});
        EXPECT_FLOAT_EQ (state.velocities[0], velocity);
        EXPECT_FALSE (soundingOn (channel).isValid()) << "queued for the next block";

        processor.render (256);
        const auto sounding = soundingOn (channel);
        ASSERT_TRUE (sounding.isValid());
        EXPECT_EQ (sounding.initialNote, 60);
        EXPECT_EQ (sounding.noteOnVelocity.as7BitInt(), juce::roundToInt (velocity * 127.0f));

        mouse.release (keyAt (12, static_cast<float> (y)));
        EXPECT_EQ (state.events.back(), off (channel, 60));
        // The note-off is recorded at once, but the voice is checked only after another block has
        // carried it to the synthesizer.
        processor.render (256);
        EXPECT_FALSE (soundingOn (channel).isValid());
    }
}

TEST_F (KeyboardTest, TouchesTakeChannels2To11InTurnAndTheEleventhReusesChannel2)
{
    click ("2"); // latch on, so that all eleven touches hold their notes at once

    for (int k = 0; k < 11; ++k)
        tap (k);

    std::vector<Event> expected;
    // The eleventh touch, k = 10, wraps to channel 2 with note 58, while the first touch still
    // holds note 48 there.
    for (int k = 0; k < 11; ++k)
        expected.push_back (on (2 + k % 10, 48 + k));
    EXPECT_EQ (state.events, expected);

    auto& keyState = processor->getKeyboardState();
    EXPECT_TRUE (keyState.isNoteOn (2, 48)) << "the first touch still holds channel 2";
    EXPECT_TRUE (keyState.isNoteOn (2, 58));
}

TEST_F (KeyboardTest, DragUpPressesAndDragSidewaysBendsWithADeadZoneOfOneUnit)
{
    const auto down = keyAt (12, 100.0f);
    mouse.press (down);
    processor.render (256);
    ASSERT_TRUE (soundingOn (2).isValid());

    struct Case
    {
        int dx;
        int dy;
        int pressure;
        int bend;
    };
    // Pressure is the upward distance in pixels, held to 0..127. Bend counts n whole pixels beyond
    // u and adds int (n x 0.875 u) to the centre 8192: dx = 30 gives n = int (19.8) = 19, then int
    // (169.575) = 169, so 8361.
    const Case cases[] = {
        {0, 0, 0, 8192},       {10, -1, 1, 8192},   {-10, -64, 64, 8192}, // inside |dx| <= u
        {11, 0, 0, 8192},      {-11, 0, 0, 8192},                         // n = 0 below u + 1
        {12, -200, 127, 8200}, {-12, 30, 0, 8184},                        // first step: int (0.875 u)
        {30, -20, 20, 8361},   {1000, 0, 0, 16383}, {-1000, 0, 0, 0},     // clamped
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("drag " + std::to_string (c.dx) + ", " + std::to_string (c.dy));
        // The detour shows that each drag is measured from the press point and does not build on
        // the previous one: case {0, 0} must return to pressure 0 and bend 8192.
        mouse.dragTo (down + juce::Point<float> (37.0f, -41.0f)); // somewhere else first
        mouse.dragTo (down + juce::Point<int> (c.dx, c.dy).toFloat());

        // No block is rendered between the drag and this read, so pressure and bend must reach the
        // playing voice directly.
        const auto sounding = soundingOn (2);
        EXPECT_EQ (sounding.pressure.as7BitInt(), c.pressure);
        EXPECT_EQ (sounding.pitchbend.as14BitInt(), c.bend);
    }
}

TEST_F (KeyboardTest, AtOctave9KeysAbove127PlayNothingButTheirTouchStillPressesAndBendsItsChannel)
{
    // Key 0 plays 12 x octave, so octave 9 starts at 108: key 19 is 127, the last MIDI note, and
    // key 22 would be 130.
    for (int i = 0; i < 6; ++i)
        click ("0"); // 4 up to 9, and one click more
    tap (19);
    EXPECT_EQ (state.events, (std::vector<Event>{on (2, 127), off (2, 127)}));

    state.events.clear();
    const auto down = keyAt (22);
    mouse.press (down);
    mouse.dragTo (down + juce::Point<float> (30.0f, -50.0f));
    mouse.release (down);
    EXPECT_TRUE (state.events.empty()) << "note 130 is neither started nor stopped";

    // Channel 3 got that touch's pressure and bend: a note the host starts there inherits them.
    renderWithHostNote (true, 3, 60);
    state.events.clear();
    const auto sounding = soundingOn (3);
    ASSERT_TRUE (sounding.isValid());
    EXPECT_EQ (sounding.pressure.as7BitInt(), 50);
    EXPECT_EQ (sounding.pitchbend.as14BitInt(), 8361);

    tap (0);
    EXPECT_EQ (state.events, (std::vector<Event>{on (4, 108), off (4, 108)})) << "the next touch takes channel 4";

    for (int i = 0; i < 10; ++i)
        click ("1"); // down to 0, and one click more
    state.events.clear();
    tap (0);
    EXPECT_EQ (state.events, (std::vector<Event>{on (5, 0), off (5, 0)}));
}

TEST_F (KeyboardTest, LatchKeepsNotesUntilTheirKeyIsTappedOrTheLatchIsSwitchedOff)
{
    click ("2");
    tap (3);
    EXPECT_EQ (state.events, std::vector<Event>{on (2, 51)});
    EXPECT_TRUE (processor->getKeyboardState().isNoteOn (2, 51));

    keyboard->timerCallback();
    ASSERT_TRUE (key (3).isLit());
    mouse.press (keyAt (3));
    EXPECT_FALSE (key (3).isLit()) << "dark at once";
    mouse.release (keyAt (3));
    EXPECT_EQ (state.events, (std::vector<Event>{on (2, 51), off (2, 51)})) << "the tap stops it and plays nothing";

    state.events.clear();
    // The tap that stopped key 3 used up no channel, so the next two touches take 3 and 4.
    tap (5);
    tap (7);
    EXPECT_EQ (state.events, (std::vector<Event>{on (3, 53), on (4, 55)}));

    click ("2");
    // Latched notes stop in the order in which they were started.
    EXPECT_EQ (state.events, (std::vector<Event>{on (3, 53), on (4, 55), off (3, 53), off (4, 55)}));
    EXPECT_FALSE (processor->getKeyboardState().isNoteOnForChannels (0xffff, 53));
    EXPECT_FALSE (processor->getKeyboardState().isNoteOnForChannels (0xffff, 55));
}

TEST_F (KeyboardTest, ReleasingAllNotesForgetsHeldAndLatchedTouchesAndDarkensEveryKey)
{
    click ("2");
    tap (12);
    tap (16);
    mouse.press (keyAt (19)); // still held
    renderWithHostNote (true, 1, 62);
    keyboard->timerCallback();
    for (const int k : {12, 14, 16, 19})
        ASSERT_TRUE (key (k).isLit()) << k;

    state.events.clear();
    keyboard->releaseAllNotes();
    // A set, because neither the order of the note-offs nor a repeated one matters here. The
    // host's note on channel 1 has to be among them.
    std::set<std::pair<int, int>> offs;
    for (const auto& event : state.events)
        if (!event.on)
            offs.insert ({event.channel, event.note});
    EXPECT_EQ (offs, (std::set<std::pair<int, int>>{{2, 60}, {3, 64}, {4, 67}, {1, 62}}));
    for (int k = 0; k < TessamKeyboard::numKeys; ++k)
        EXPECT_FALSE (key (k).isLit()) << "at once, key " << k;

    // The held press is gone with the rest: its release sends nothing; a tap plays anew.
    state.events.clear();
    mouse.release (keyAt (19));
    EXPECT_TRUE (state.events.empty());
    tap (12);
    // The channel counter is not reset, so this touch follows 2, 3 and 4 with 5. The latch stays
    // on as well, which is why no note-off follows.
    EXPECT_EQ (state.events, std::vector<Event>{on (5, 60)});
}

TEST_F (KeyboardTest, ATapOnAKeyTheHostHoldsReleasesNothingAndStartsNoTouch)
{
    renderWithHostNote (true, 1, 60);
    state.events.clear();

    tap (12);
    EXPECT_TRUE (state.events.empty());
    EXPECT_TRUE (processor->getKeyboardState().isNoteOn (1, 60));

    tap (13);
    EXPECT_EQ (state.events, (std::vector<Event>{on (2, 61), off (2, 61)})) << "the channel did not move on";
}

TEST_F (KeyboardTest, APressInTheButtonColumnStartsNoNoteEvenOverAKey)
{
    // Key 0 starts at 39, but the button column reaches to 3.85 u = 39.27. So x = 39 lies on the
    // key and is still refused, while x = 40 plays.
    ASSERT_EQ (key (0).getX(), 39);
    tap (0);
    state.events.clear();

    mouse.press ({39.0f, 60.0f}); // on key 0, but x <= 3.85 u
    mouse.dragTo ({80.0f, 20.0f});
    mouse.release ({80.0f, 20.0f});
    EXPECT_TRUE (state.events.empty());

    mouse.press ({40.0f, 60.0f});
    mouse.release ({40.0f, 60.0f});
    // Channel 3 follows the first tap's channel 2, so the refused press took none.
    EXPECT_EQ (state.events, (std::vector<Event>{on (3, 48), off (3, 48)}));
}

TEST_F (KeyboardTest, KeysLightForNotesTheHostPlaysWhileTheKeyboardIsOnScreen)
{
    renderWithHostNote (true, 1, 60);
    EXPECT_FALSE (key (12).isLit()) << "only the tick lights keys";
    keyboard->timerCallback();
    EXPECT_TRUE (key (12).isLit());
    EXPECT_FALSE (key (11).isLit());

    const ComponentPixels pixels (*keyboard);
    const auto lineOf = [&pixels, this] (int k) { return pixels.at (key (k).getBounds().getCentreX(), 60); };
    EXPECT_TRUE (ComponentPixels::close (lineOf (12), Palette::accent)) << "a lit key's line in the accent colour";
    EXPECT_LT (lineOf (11).getAlpha(), 0x80) << "a dark key's at alpha 0x40 over its body";

    renderWithHostNote (false, 1, 60);
    keyboard->timerCallback();
    EXPECT_FALSE (key (12).isLit());

    // Off screen the tick leaves the keys; the change shows at the first tick on screen.
    host.removeChildComponent (keyboard.get());
    // Channel 16 lies outside the 2 to 11 used for touches: keys light for a note on such a
    // channel as well.
    renderWithHostNote (true, 16, 62);
    keyboard->timerCallback();
    EXPECT_FALSE (key (14).isLit());
    host.addAndMakeVisible (*keyboard);
    keyboard->timerCallback();
    EXPECT_TRUE (key (14).isLit());

    // An octave change relights the keys at once.
    click ("0");
    // One octave up, key 0 is note 60, so the host's note 62 moves from key 14 to key 2.
    EXPECT_TRUE (key (2).isLit());
    EXPECT_FALSE (key (14).isLit());
}

TEST_F (KeyboardTest, TwoInputSourcesHoldTouchesOfTheirOwn)
{
    const auto pen = host.getPenSource();
    ASSERT_TRUE (pen.isPen());
    MouseGestures penGestures (*keyboard, pen);

    mouse.press (keyAt (5));
    penGestures.press (keyAt (9));
    processor.render (256);
    ASSERT_TRUE (soundingOn (2).isValid());
    ASSERT_TRUE (soundingOn (3).isValid());

    penGestures.dragTo (keyAt (9) + juce::Point<float> (30.0f, -20.0f));
    EXPECT_EQ (soundingOn (3).pressure.as7BitInt(), 20);
    EXPECT_EQ (soundingOn (3).pitchbend.as14BitInt(), 8361);
    // The pen's drag must leave the mouse's touch alone: channel 2 keeps zero pressure and the
    // centred bend.
    EXPECT_EQ (soundingOn (2).pressure.as7BitInt(), 0);
    EXPECT_EQ (soundingOn (2).pitchbend.as14BitInt(), 8192);

    state.events.clear();
    mouse.release (keyAt (5));
    EXPECT_EQ (state.events, std::vector<Event>{off (2, 53)});
    penGestures.release (keyAt (9));
    EXPECT_EQ (state.events, (std::vector<Event>{off (2, 53), off (3, 57)}));
}

TEST_F (KeyboardTest, ASourceWhoseTouchIsGoneSendsNothing)
{
    click ("2");
    tap (5); // latched on channel 2
    tap (9); // latched on channel 3
    processor.render (256);
    state.events.clear();

    // The tap on key 9 stops its note; this press holds no touch, so its drag and release reach
    // no other note of the same source.
    mouse.press (keyAt (9));
    mouse.dragTo (keyAt (9) + juce::Point<float> (30.0f, -20.0f));
    mouse.release (keyAt (9));
    EXPECT_EQ (state.events, std::vector<Event>{off (3, 57)});
    EXPECT_EQ (soundingOn (2).pressure.as7BitInt(), 0);
    EXPECT_EQ (soundingOn (2).pitchbend.as14BitInt(), 8192);

    // A new press of the same source bends only its own touch, not the latched one.
    mouse.press (keyAt (11));
    // The new note needs a block before a voice on channel 4 exists whose bend can be read.
    processor.render (256);
    mouse.dragTo (keyAt (11) + juce::Point<float> (30.0f, -20.0f));
    EXPECT_EQ (soundingOn (4).pitchbend.as14BitInt(), 8361);
    EXPECT_EQ (soundingOn (2).pitchbend.as14BitInt(), 8192);

    // Switching the latch off clears the touch being held too: its release sends nothing more.
    click ("2");
    state.events.clear();
    mouse.dragTo (keyAt (11) + juce::Point<float> (60.0f, -40.0f));
    mouse.release (keyAt (11));
    EXPECT_TRUE (state.events.empty());
    // A drag of 60 pixels would have bent to 8192 + int (49 x 8.925) = 8629. The voice can still
    // be read because no block has been rendered since the latch went off.
    EXPECT_EQ (soundingOn (4).pitchbend.as14BitInt(), 8361);
}

TEST_F (KeyboardTest, ClosingTheKeyboardLeavesItsNotesOn)
{
    mouse.press (keyAt (0));
    click ("2");
    tap (4);
    // The fixture's destructor skips a keyboard that is gone, so the look is detached here before
    // the reset.
    keyboard->setLookAndFeel (nullptr);
    keyboard.reset();

    EXPECT_TRUE (processor->getKeyboardState().isNoteOn (2, 48));
    EXPECT_TRUE (processor->getKeyboardState().isNoteOn (3, 52));
    EXPECT_EQ (state.events, (std::vector<Event>{on (2, 48), on (3, 52)}));
}
