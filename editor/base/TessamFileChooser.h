#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Asks the user for one file to open without blocking the message thread, in the platform's
// native dialog where there is one. The answer comes later, on the message thread: the chosen
// file, or juce::File() when the user cancelled. Tests derive from it to answer themselves.
class TessamFileChooser
{
public:
    struct Request
    {
        juce::String title;
        juce::File initialDirectory;
        juce::String patterns; // for example "*.wav;*.aiff", or "*" for any file
    };

    using Answer = std::function<void (const juce::File& chosen)>;

    virtual ~TessamFileChooser() = default;

    // A new request closes one still open. parent: the window whose look a dialog that is not the
    // platform's own takes, and in which it opens; null opens it as a window of its own.
    virtual void chooseFileToOpen (const Request& request, juce::Component* parent, Answer answer);

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
