#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/widgets/keyboard/KeyButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The strip of 25 keys along the bottom of the window, played as a small MPE controller: every
// press (mouse button or finger) is a touch with a MIDI channel of its own (2..11 in turn),
// whose drag upwards sends channel pressure and sideways pitch bend for that note alone. Notes
// go through the processor's keyboard state into the next block; pressure and bend go straight
// to the synthesizer on the message thread. Buttons shift the keys by octaves and latch notes
// on after release. Keys light for every note the keyboard state reports, the host's included.
class TessamKeyboard : public juce::Component,
                       private juce::MidiKeyboardState::Listener,
                       private juce::Button::Listener,
                       public juce::Timer
{
public:
    static constexpr int numKeys = 25;

    explicit TessamKeyboard (TessamAudioProcessor& processor);

    // Notes held or latched stay on.
    ~TessamKeyboard() override;

    // The editor's layout unit in pixels, for the next layout.
    void setLayoutUnit (float u);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    // After the synthesizer stopped every voice: the touches, held and latched, are forgotten and
    // every note of the keyboard state is switched off, the host's too, so that no key shows a
    // note that does not sound.
    void releaseAllNotes();

    // Every 33 ms: the lights follow the keyboard state while the keyboard is on screen.
    void timerCallback() override;

private:
    struct Touch
    {
        juce::MouseInputSource source;
        int note;
        int channel; // 2..11

        // From the press to its release: only then do the source's drags and release address
        // this touch. A latched touch stays after its release, detached from the source.
        bool held;
    };

    // From the audio thread too: they only mark the lights for the next tick.
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;

    void buttonClicked (juce::Button* button) override;

    void refreshLights();
    bool isInButtonColumn (juce::Point<int> position) const noexcept;
    std::vector<Touch>::iterator findHeldTouch (const juce::MouseInputSource& source);

    // Sends the touch's note-off and forgets it.
    void release (std::vector<Touch>::iterator touch);
    void startTouch (const juce::MouseInputSource& source, int note, int y);
    void sendToSynth (const juce::MidiMessage& message);
    int noteOfKey (int key) const noexcept { return key + 12 * octave; }

    // The 14-bit pitch-wheel value for a sideways drag of dx pixels.
    int bendForDrag (int dx) const noexcept;

    float unit = 9.0f;
    std::vector<Touch> touches;
    TessamAudioProcessor& processor;
    int channelMask = 0xffff;
    std::atomic<bool> lightsDirty{false};
    int lastChannel = 1;
    int octave = 4;
    std::array<std::unique_ptr<KeyButton>, numKeys> keys;
    juce::TextButton octaveUpButton;
    juce::TextButton octaveDownButton;
    juce::TextButton latchButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamKeyboard)
};
