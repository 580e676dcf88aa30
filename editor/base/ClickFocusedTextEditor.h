#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text editor that keeps the keyboard after the click that gave it. A window that a host
// embeds gets the keyboard only from that click, and the framework learns of it a moment later:
// it then hands the focus back to whatever held it when the window last lost the keyboard (a
// button clicked before), and typed text would go there. This editor takes the focus back,
// unless the user has clicked elsewhere since or the keyboard has left the window.
class ClickFocusedTextEditor : public juce::TextEditor, private juce::FocusChangeListener
{
public:
    ClickFocusedTextEditor();
    ~ClickFocusedTextEditor() override;

private:
    struct ClickWatcher : juce::MouseListener
    {
        explicit ClickWatcher (ClickFocusedTextEditor& editorToWatch)
            : editor (editorToWatch)
        {
        }

        void mouseDown (const juce::MouseEvent& event) override;

        ClickFocusedTextEditor& editor;
    };

    void globalFocusChanged (juce::Component* focused) override;

    ClickWatcher clickWatcher{*this};
    bool lastClickWasHere = false;

    JUCE_DECLARE_NON_COPYABLE (ClickFocusedTextEditor)
};
