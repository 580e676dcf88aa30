#pragma once

#include "editor/browser/PresetBrowserChoosers.h"
#include "editor/browser/ReplaceFileQuestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The platform's own file dialogs, and an alert window for the question before a file is
// replaced. It keeps the last dialog and the last question it opened; a new one replaces it.
class NativePresetBrowserChoosers : public PresetBrowserChoosers
{
public:
    void chooseFileToImport (Answer answer) override;
    void chooseExportFolder (const juce::String& fileName, Answer answer) override;
    void chooseSaveTarget (const juce::File& start, Answer answer) override;
    void confirmReplacing (const juce::File& existing, juce::Component& asker, Confirmation answer) override;

private:
    void launch (const juce::String& title, const juce::File& start, const juce::String& pattern, int flags,
                 Answer answer);

    std::unique_ptr<juce::FileChooser> fileChooser;
    ReplaceFileQuestion replaceQuestion;
};
