#pragma once

#include "editor/browser/PresetViewer.h"
#include "editor/look/CustomLookAndFeel.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <functional>
#include <optional>

// The editor's side as the browser sees it: counts the repaints it is asked for.
class FakeEditorServices : public TessamEditorServices
{
public:
    explicit FakeEditorServices (TessamAudioProcessor& processorToUse)
        : processor (processorToUse)
    {
    }

    TessamAudioProcessor& getProcessor() override { return processor; }
    void highlightMatrixDestination (int) override {}
    void repaintEditor() override { ++repaints; }

    int repaints = 0;

private:
    TessamAudioProcessor& processor;
};

// File dialogs that the test answers: each request is recorded and waits for answer().
class ScriptedChoosers : public PresetBrowserChoosers
{
public:
    enum class Kind
    {
        none,
        import,
        exportFolder,
        save
    };

    void chooseFileToImport (Answer answer) override { request (Kind::import, {}, {}, std::move (answer)); }
    void chooseExportFolder (const juce::String& fileName, Answer answer) override
    {
        request (Kind::exportFolder, fileName, {}, std::move (answer));
    }
    void chooseSaveTarget (const juce::File& start, Answer answer) override
    {
        request (Kind::save, {}, start, std::move (answer));
    }

    void confirmReplacing (const juce::File& existing, juce::Component& asker, Confirmation answer) override;

    // Answers the open request (File() cancels it); false when none is open.
    bool answer (const juce::File& chosen);

    // Answers the open question whether to replace a file; false when none is open.
    bool confirm (bool replace);

    Kind lastKind = Kind::none;
    juce::String lastPattern;
    juce::File lastStart;
    int requests = 0;

    // Every file the browser asked to replace, and the component that asked last.
    juce::Array<juce::File> replaceQuestions;
    juce::Component* lastAsker = nullptr;

private:
    void request (Kind kind, const juce::String& pattern, const juce::File& start, Answer answer);

    Answer pending;
    Confirmation pendingConfirmation;
};

// A processor on a temporary data folder with a library written into it, and a browser on it
// laid out at 100 u x 29 u with the window's look-and-feel.
class BrowserTestBench
{
public:
    static constexpr float defaultUnit = 10.2f;

    BrowserTestBench();
    ~BrowserTestBench();

    const juce::File& dataFolder() const { return processor.folder.getFile(); }

    // A small preset document named after the file, at a path relative to the data folder.
    juce::File writePreset (const juce::String& relativePath) const;
    juce::File makeFolder (const juce::String& relativePath) const;

    // Builds (or rebuilds) the browser on what the data folder now holds.
    PresetViewer& openBrowser (float u = defaultUnit);
    PresetViewer& browser() { return *viewer; }
    void closeBrowser() { viewer.reset(); }

    // The row component of a column, for real mouse events.
    juce::Component& row (int column, int rowNumber);
    void clickRow (int column, int rowNumber, juce::ModifierKeys modifiers = {});

    // Clicks a command of the strip, or the download button, with the mouse.
    void clickCommand (int command);
    void clickDownloadButton();

    juce::StringArray rowNames (int column) const;

    ProcessorOnTemporaryFolder processor;
    FakeEditorServices services{*processor};
    ScriptedChoosers* choosers = nullptr; // owned by the browser
    FactoryDownloadSettings downloadSettings;
    CustomLookAndFeel lookAndFeel;

private:
    std::unique_ptr<PresetViewer> viewer;
};

// Dispatches messages until the condition holds or the time runs out; true when it held.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);

// Paths of every file below folder, relative to it, sorted.
juce::StringArray filesBelow (const juce::File& folder);
