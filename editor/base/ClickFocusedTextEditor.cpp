#include "editor/base/ClickFocusedTextEditor.h"

ClickFocusedTextEditor::ClickFocusedTextEditor()
    : juce::TextEditor (juce::String(), (juce::juce_wchar) 0)
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addGlobalMouseListener (&clickWatcher);
    desktop.addFocusChangeListener (this);
}

ClickFocusedTextEditor::~ClickFocusedTextEditor()
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeFocusChangeListener (this);
    desktop.removeGlobalMouseListener (&clickWatcher);
}

void ClickFocusedTextEditor::ClickWatcher::mouseDown (const juce::MouseEvent& event)
{
    editor.lastClickWasHere = event.eventComponent == &editor || editor.isParentOf (event.eventComponent);
}

// Only a focus moved to another component of this window is taken back: a focus that left for
// the host's own widgets or another application stays there.
void ClickFocusedTextEditor::globalFocusChanged (juce::Component* focused)
{
    if (!lastClickWasHere || focused == nullptr || focused == this || !isShowing())
        return;

    if (getTopLevelComponent()->isParentOf (focused))
        grabKeyboardFocus();
}
