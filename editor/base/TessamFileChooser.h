#pragma once

#include "editor/base/DialogStartFolder.h"
#include "editor/base/TopLevelFileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Asks the user for one file to open without blocking the message thread, in a dialog window
// of its own. The answer comes later, on the message thread: the chosen file, or juce::File()
// when the user cancelled. Tests derive from it to answer themselves.
class TessamFileChooser
{
public:
    struct Request
    {
        juce::String title;
        juce::File initialDirectory; // the folder that fits the request, used unless the dialog has been used before
        juce::String patterns;       // for example "*.wav;*.aiff", or "*" for any file
    };

    using Answer = std::function<void (const juce::File& chosen)>;

    explicit TessamFileChooser (TopLevelFileDialog::Kind kind = TopLevelFileDialog::Kind::platformWhereAvailable);
    virtual ~TessamFileChooser() = default;

    // A new request closes one still open. opener: the component that asks, whose look-and-feel
    // the framework's dialog takes; the dialog is never placed inside it.
    virtual void chooseFileToOpen (const Request& request, juce::Component& opener, Answer answer);

    // The framework's dialog window while it is open, else null.
    juce::Component* getOpenFrameworkWindow() const { return dialog.getOpenFrameworkWindow(); }

private:
    DialogStartFolder startFolder;
    TopLevelFileDialog dialog;
};
