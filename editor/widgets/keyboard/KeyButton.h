#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One key of the on-screen keyboard: a rounded body with a line down its middle, outlined
// brightly while its note sounds. It takes no mouse clicks; the keyboard handles them.
class KeyButton : public juce::Component
{
public:
    // index 0..24, left to right from a C; the black keys of each octave are shaded.
    explicit KeyButton (int index);

    static bool isBlackKey (int index) noexcept;

    bool isLit() const noexcept { return lit; }

    // Repaints when the state changes.
    void setLit (bool shouldBeLit);

    void paint (juce::Graphics& g) override;

private:
    // The key's drawing unit in pixels; it does not follow the window's size.
    float unit = 9.0f;
    bool lit = false;
    const bool black;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyButton)
};
