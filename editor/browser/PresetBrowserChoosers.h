#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace juce
{
class Component;
}

// The file dialogs of the preset browser's commands, and its question before a file is
// replaced. Each opens without blocking and answers once, on the message thread, with the chosen
// file or folder, or with File() when cancelled; an answer never comes after the choosers are
// gone.
class PresetBrowserChoosers
{
public:
    using Answer = std::function<void (const juce::File&)>;
    using Confirmation = std::function<void (bool replace)>;

    virtual ~PresetBrowserChoosers() = default;

    // One existing file: a preset or a zip archive.
    virtual void chooseFileToImport (Answer answer) = 0;

    // A folder to export fileName into.
    virtual void chooseExportFolder (const juce::String& fileName, Answer answer) = 0;

    // A file to save a preset as, starting at start, warning before an existing file is replaced.
    virtual void chooseSaveTarget (const juce::File& start, Answer answer) = 0;

    // Whether the existing file may be replaced: true only when the user agreed. asker is the
    // window the question is about; it takes that window's look.
    virtual void confirmReplacing (const juce::File& existing, juce::Component& asker, Confirmation answer) = 0;
};
