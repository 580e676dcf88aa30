#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// A file dialog in a window of its own: the platform's dialog where there is one (on Linux the
// framework runs zenity or kdialog when either is installed), else the framework's dialog box
// on the desktop, drawn with the look-and-feel of the window that opened it. Never a child of
// the plug-in's window: a host that embeds that window does not give it the keyboard, so a
// name could not be typed there. One dialog at a time; a new one closes the one still open.
class TopLevelFileDialog
{
public:
    enum class Kind
    {
        platformWhereAvailable,
        framework
    };

    struct Request
    {
        juce::String title;
        juce::File start;
        juce::String patterns; // for example "*.wav;*.aiff", or "*" for any file
        int flags = 0;         // juce::FileBrowserComponent's mode flags
    };

    // The chosen file or folder, or juce::File() when the user cancelled; on the message thread,
    // never after the dialog is gone.
    using Answer = std::function<void (const juce::File& chosen)>;

    explicit TopLevelFileDialog (Kind kindToOpen = Kind::platformWhereAvailable);
    ~TopLevelFileDialog();

    void open (const Request& request, juce::LookAndFeel& look, Answer answer);

    // The framework's dialog window while it is open, else null.
    juce::Component* getOpenFrameworkWindow() const;

private:
    struct FrameworkDialog;

    void openPlatformDialog (const Request& request, Answer answer);
    void openFrameworkDialog (const Request& request, juce::LookAndFeel& look, Answer answer);

    Kind kind;
    std::unique_ptr<juce::FileChooser> platformDialog;
    std::shared_ptr<FrameworkDialog> frameworkDialog;

    JUCE_DECLARE_NON_COPYABLE (TopLevelFileDialog)
};
