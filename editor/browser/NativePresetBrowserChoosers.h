#pragma once

#include "editor/base/DialogStartFolder.h"
#include "editor/base/TopLevelFileDialog.h"
#include "editor/browser/PresetBrowserChoosers.h"
#include "editor/browser/ReplaceFileQuestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The browser's file dialogs, each in a window of its own with the look-and-feel of the
// browser's window, and an alert window for the question before a file is replaced. Import and
// export start in the folder one of them last used, else import in the data folder and export in
// the home folder; save as starts where it is asked to. It keeps the last dialog and the last
// question it opened; a new one replaces it.
class NativePresetBrowserChoosers : public PresetBrowserChoosers
{
public:
    NativePresetBrowserChoosers (juce::Component& browser, const juce::File& dataFolder,
                                 TopLevelFileDialog::Kind kind = TopLevelFileDialog::Kind::platformWhereAvailable);

    void chooseFileToImport (Answer answer) override;
    void chooseExportFolder (const juce::String& fileName, Answer answer) override;
    void chooseSaveTarget (const juce::File& start, Answer answer) override;
    void confirmReplacing (const juce::File& existing, juce::Component& asker, Confirmation answer) override;

    // The framework's dialog window while it is open, else null.
    juce::Component* getOpenFrameworkWindow() const { return dialog.getOpenFrameworkWindow(); }

private:
    void open (const TopLevelFileDialog::Request& request, Answer answer);

    juce::Component& browser;
    juce::File dataFolder;
    DialogStartFolder outsideFolder; // shared by import and export, which both reach outside the library
    TopLevelFileDialog dialog;
    ReplaceFileQuestion replaceQuestion;
};
