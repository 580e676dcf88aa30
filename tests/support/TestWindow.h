#pragma once

#include "editor/look/CustomLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A window on the test display that holds one component over the panel colour, with the
// editor's look-and-feel, so that the component is showing as it is in an open editor.
// The component fills the window; it must outlive it.
class TestWindow
{
public:
    TestWindow (juce::Component& content, int width, int height);
    ~TestWindow();

    // The window with the component in it, for painting.
    juce::Component& getWindow() noexcept { return window; }

private:
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override;
    };

    CustomLookAndFeel lookAndFeel;
    Backdrop window;
    juce::Component& content;

    JUCE_DECLARE_NON_COPYABLE (TestWindow)
};
