/*
 * Turns presses, drags and releases into notes, pressure and bend, and paints the labels around
 * the keys. A press on a key becomes an entry in touches; drags look it up by source and send on
 * its channel, and the release either erases it with a note-off or, with latch on, leaves it
 * sounding. The keyboard state's callbacks only set lightsDirty, which the timer reads before
 * refreshing the lights. The buttons at the left move the octave or end latched notes.
 */
#include "editor/widgets/keyboard/TessamKeyboard.h"

#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int firstTouchChannel = 2;
constexpr int lastTouchChannel = 11;
constexpr int maximumOctave = 9;
constexpr int pitchWheelCentre = 8192;

int truncated (float x)
{
    return static_cast<int> (x);
}
} // namespace

TessamKeyboard::TessamKeyboard (TessamAudioProcessor& processorToPlay)
    : processor (processorToPlay)
{
    for (int k = 0; k < numKeys; ++k)
    {
        keys[(size_t) k] = std::make_unique<KeyButton> (k);
        addAndMakeVisible (*keys[(size_t) k]);
    }

    // Alpha 0 hides the buttons but leaves them clickable; paint() draws their labels at the same
    // bounds.
    int id = 0;
    for (auto* button : {&octaveUpButton, &octaveDownButton, &latchButton})
    {
        button->setComponentID (juce::String (id++));
        button->setAlpha (0.0f);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    // The toggle flips before buttonClicked runs, so the handler sees the new state.
    latchButton.setClickingTogglesState (true);

    processor.getKeyboardState().addListener (this);
    startTimer (33);
}

TessamKeyboard::~TessamKeyboard()
{
    stopTimer();
    // The state belongs to the processor; a listener left registered would be called after this
    // object is gone.
    processor.getKeyboardState().removeListener (this);
}

void TessamKeyboard::setLayoutUnit (float u)
{
    unit = u;
}

//==============================================================================
void TessamKeyboard::resized()
{
    const float u = unit;
    const auto h = static_cast<float> (getHeight());

    // Key k starts k + 1 key widths from the left, which leaves the first width to the buttons.
    // Each value is cut to whole pixels on its own: with u = 9 a key is 34 wide, key 0 starts at
    // 34 and key 1 at 69, so x = 68 belongs to no key.
    for (int k = 0; k < numKeys; ++k)
        keys[(size_t) k]->setBounds (truncated (static_cast<float> (k + 1) * 3.84f * u), truncated (0.5f * u),
                                     truncated (3.84f * u), truncated (h - u));

    octaveUpButton.setBounds (truncated (0.5f * u), truncated (0.5f * u), truncated (3.0f * u), truncated (2.0f * u));
    octaveDownButton.setBounds (truncated (0.5f * u), truncated (3.0f * u), truncated (3.0f * u), truncated (2.0f * u));
    latchButton.setBounds (truncated (0.5f * u), truncated (h - 3.0f * u), truncated (3.0f * u), truncated (2.0f * u));
}

void TessamKeyboard::paint (juce::Graphics& g)
{
    const float u = unit;
    const auto h = static_cast<float> (getHeight());

    g.setColour (Palette::accent);
    g.setFont (windowFont (*this, 1.5f * u));

    for (const int key : {0, 12, 24})
    {
        const auto bounds = keys[(size_t) key]->getBounds().toFloat();
        // Octave 4 puts key 0 on note 48, labelled C2, so note 60 reads C3.
        const auto label = "C" + juce::String (octave - 2 + key / 12);
        g.drawText (label,
                    juce::Rectangle<float> (3.0f * bounds.getWidth(), 2.0f * u)
                        .withCentre ({bounds.getCentreX(), h - 2.0f * u}),
                    juce::Justification::centred, false);
    }

    g.setFont (windowFont (*this, u));
    g.drawText ("OCT >", octaveUpButton.getBounds(), juce::Justification::centred, false);
    g.drawText ("OCT <", octaveDownButton.getBounds(), juce::Justification::centred, false);

    const auto latch = latchButton.getBounds().toFloat();
    g.setColour (latchButton.getToggleState() ? Palette::accent
                                              : Palette::accent.withAlpha (static_cast<juce::uint8> (0x80)));
    g.fillRoundedRectangle (latch, 0.25f * u);
    g.setColour (Palette::panel);
    g.drawText ("LATCH", latch, juce::Justification::centred, false);
}

//==============================================================================
bool TessamKeyboard::isInButtonColumn (juce::Point<int> position) const noexcept
{
    // Slightly wider than the 3.84 units where key 0 starts: with unit = 9 the limit is 34.65, so
    // x = 34 still counts as the column.
    return static_cast<float> (position.x) <= 3.85f * unit;
}

std::vector<TessamKeyboard::Touch>::iterator TessamKeyboard::findHeldTouch (const juce::MouseInputSource& source)
{
    return std::find_if (touches.begin(), touches.end(),
                         [&source] (const Touch& touch) { return touch.held && touch.source == source; });
}

void TessamKeyboard::release (std::vector<Touch>::iterator touch)
{
    // The note-off goes first because erase invalidates the iterator.
    processor.getKeyboardState().noteOff (touch->channel, touch->note, 1.0f);
    touches.erase (touch);
}

void TessamKeyboard::startTouch (const juce::MouseInputSource& source, int note, int y)
{
    // lastChannel starts at 1, so the first touch gets channel 2; after 11 the count returns to 2.
    lastChannel = lastChannel + 1 > lastTouchChannel ? firstTouchChannel : lastChannel + 1;
    // Higher on the strip is louder: y = 25 in a height of 100 gives 0.75.
    const float velocity = 1.0f - static_cast<float> (y) / static_cast<float> (getHeight());

    touches.push_back ({source, note, lastChannel, true});

    // Keys above note 127 play nothing, though the touch still bends and presses its channel.
    if (note < 128)
        processor.getKeyboardState().noteOn (lastChannel, note, velocity);
}

void TessamKeyboard::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getMouseDownPosition();
    if (isInButtonColumn (position))
        return;

    const auto key = std::find_if (keys.begin(), keys.end(),
                                   [position] (const auto& k) { return k->getBounds().contains (position); });
    if (key == keys.end())
        return;

    // A source presses anew only after its last press ended; no older touch answers to it now.
    for (auto& touch : touches)
        if (touch.source == event.source)
            touch.held = false;

    const int note = noteOfKey (static_cast<int> (std::distance (keys.begin(), key)));

    // channelMask covers all 16 channels, so a note the host plays counts as sounding too.
    if (note < 128 && processor.getKeyboardState().isNoteOnForChannels (channelMask, note))
    {
        // A tap on a sounding key stops it, when a touch of this keyboard holds it.
        const auto holder =
            std::find_if (touches.begin(), touches.end(), [note] (const Touch& touch) { return touch.note == note; });
        if (holder != touches.end())
        {
            release (holder);
            (*key)->setLit (false);
        }
        // The press ends here even without a holder; its source then has no held touch, so its
        // drag and release do nothing.
        return;
    }

    startTouch (event.source, note, position.y);
}

void TessamKeyboard::mouseDrag (const juce::MouseEvent& event)
{
    if (isInButtonColumn (event.getMouseDownPosition()))
        return;

    const auto touch = findHeldTouch (event.source);
    if (touch == touches.end())
        return;

    // Upward drags have a negative distance, hence the sign: 40 pixels up gives 40, anything below
    // the start gives 0.
    const int pressure = juce::jlimit (0, 127, -event.getDistanceFromDragStartY());
    sendToSynth (juce::MidiMessage::channelPressureChange (touch->channel, pressure));
    sendToSynth (juce::MidiMessage::pitchWheel (touch->channel, bendForDrag (event.getDistanceFromDragStartX())));
}

void TessamKeyboard::mouseUp (const juce::MouseEvent& event)
{
    const auto touch = findHeldTouch (event.source);
    if (touch == touches.end())
        return;

    // A latched touch keeps its note on until its key is tapped, latch is switched off or
    // releaseAllNotes() runs.
    if (latchButton.getToggleState())
        touch->held = false;
    else
        release (touch);
}

// Within u pixels of the start the wheel stays centred, and the bend is counted from that edge so
// that it does not jump. With u = 9, dx = 29 leaves 20 steps: 7.875 * 20 = 157.5, cut to 157,
// gives 8349; dx = -29 gives 8035.
int TessamKeyboard::bendForDrag (int dx) const noexcept
{
    const float u = unit;
    const auto distance = static_cast<float> (dx);

    if (std::abs (distance) <= u)
        return pitchWheelCentre;

    const int steps = truncated (distance > u ? distance - u : distance + u);
    return juce::jlimit (0, 16383, pitchWheelCentre + truncated (0.875f * u * static_cast<float> (steps)));
}

void TessamKeyboard::sendToSynth (const juce::MidiMessage& message)
{
    processor.getSynth().handleMidiEvent (message);
}

//==============================================================================
void TessamKeyboard::buttonClicked (juce::Button* button)
{
    // A touch stores its note, so one held across an octave change still releases the note it
    // started. The lights are refreshed here because the keys now stand for other notes while the
    // keyboard state has not changed.
    if (button == &octaveUpButton)
    {
        octave = std::min (octave + 1, maximumOctave);
        refreshLights();
    }
    else if (button == &octaveDownButton)
    {
        octave = std::max (octave - 1, 0);
        refreshLights();
    }
    else if (button == &latchButton && !latchButton.getToggleState())
    {
        // Ends touches still held down as well; their later mouseUp finds nothing. release() would
        // erase from the vector during the loop.
        for (const auto& touch : touches)
            processor.getKeyboardState().noteOff (touch.channel, touch.note, 1.0f);
        touches.clear();
    }

    // The octave numbers and the latch colour are drawn by paint(), not by the buttons.
    repaint();
}

void TessamKeyboard::releaseAllNotes()
{
    // With the touches gone, a source still pressed can no longer bend or release anything.
    touches.clear();
    // Channel 0 stands for all channels.
    processor.getKeyboardState().allNotesOff (0);
    refreshLights();
}

void TessamKeyboard::handleNoteOn (juce::MidiKeyboardState*, int, int, float)
{
    lightsDirty.store (true, std::memory_order_relaxed);
}

void TessamKeyboard::handleNoteOff (juce::MidiKeyboardState*, int, int, float)
{
    lightsDirty.store (true, std::memory_order_relaxed);
}

void TessamKeyboard::timerCallback()
{
    if (!isShowing() || !lightsDirty.load (std::memory_order_relaxed))
        return;

    refreshLights();
    lightsDirty.store (false, std::memory_order_relaxed);
}

void TessamKeyboard::refreshLights()
{
    const auto& state = processor.getKeyboardState();

    for (int k = 0; k < numKeys; ++k)
    {
        const int note = noteOfKey (k);
        keys[(size_t) k]->setLit (note < 128 && state.isNoteOnForChannels (channelMask, note));
    }
}
