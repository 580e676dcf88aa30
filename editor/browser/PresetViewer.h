#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/browser/FactoryDownloadSettings.h"
#include "editor/browser/PresetBrowserChoosers.h"
#include "editor/main/TessamEditorServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class FactoryContentDownload;
struct FactoryDownloadReport;
class PresetDownloadPanel;
class PresetViewerColumn;

// The preset browser overlay: the library below the data folder in up to four columns, a strip
// of six commands (copy, paste, import, export, delete, save as) acting on the selected row, and,
// while the data folder holds no "Factory", below the columns the button that downloads the
// factory content. A file the browser writes replaces an existing one only after the user
// confirmed that very file.
// The editor owns it, shows and hides it, sets its layout unit and steps presets through it.
// Message thread only.
class PresetViewer : public juce::Component, public juce::Button::Listener
{
public:
    class PresetViewerDeleteModal;

    enum Command
    {
        copyCommand,
        pasteCommand,
        importCommand,
        exportCommand,
        deleteCommand,
        saveCommand,
        numCommands
    };

    static constexpr int downloadButtonId = 666;
    static constexpr int maximumColumns = 4;

    // The height of the strip below the columns that holds the download button, in u.
    static constexpr float downloadStripHeight = 5.0f;

    static constexpr const char* noDownloadConfigured = "NO DOWNLOAD ADDRESS IS CONFIGURED IN THIS BUILD";

    // The captions of the six commands, by command.
    static const juce::StringArray presetBrowserButtonNames;

    // The platform's file dialogs and the download address of the build.
    PresetViewer (TessamAudioProcessor& processor, TessamEditorServices& editor);
    PresetViewer (TessamAudioProcessor& processor, TessamEditorServices& editor,
                  std::unique_ptr<PresetBrowserChoosers> choosers, const FactoryDownloadSettings& downloadSettings);
    ~PresetViewer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    // The editor sets its own u before it shows the browser.
    void setLayoutUnit (float u);
    float getLayoutUnit() const noexcept { return layoutUnit; }

    // Rescans the data folder and closes every opened folder; the current preset number
    // becomes 0. The download button shows while the data folder holds no "Factory".
    void rebuildPresetTree();

    // A row was chosen in column columnIndex: a folder opens in the next column, a preset loads.
    // An invalid node (the selection was cleared) only clears the selected path.
    void itemSelected (const juce::ValueTree& node, int columnIndex);

    // Loads the preset numbered one after (+1) or before (-1) the current one, wrapping around;
    // nothing happens while the library holds no preset.
    void stepPreset (int step);

    // A report of the factory content download.
    void downloadStatusChanged (const FactoryDownloadReport& report);

    int getPresetCount() const noexcept { return presetCount; }
    const juce::ValueTree& getPresetTree() const noexcept { return presetTree; }
    const juce::String& getSelectedPath() const noexcept { return selectedPath; }
    bool isFactoryContentMissing() const noexcept { return factoryContentMissing; }
    int getNumColumns() const;
    PresetViewerColumn* getColumn (int index) const;
    juce::TextButton& getCommandButton (int command) { return *commandButtons[(size_t) command]; }
    juce::TextButton& getDownloadButton() { return *downloadButton; }
    PresetViewerDeleteModal* getDeleteModal() const noexcept { return deleteModal.get(); }
    PresetDownloadPanel* getDownloadPanel() const noexcept { return downloadPanel.get(); }

    // Why the last download failed; empty while none did.
    const juce::String& getDownloadFailure() const noexcept { return downloadFailure; }

private:
    void copyToClipboard();
    void pasteFromClipboard();
    void importPresetOrZip();
    void importChosenFile (const juce::File& chosen);
    void importArchive (const juce::File& chosen, const juce::File& folder);
    void importPresetFile (const juce::File& chosen, const juce::File& folder);
    void exportSelection();
    void deleteSelection();
    void saveAs();
    void saveChosenFile (const juce::File& chosen);
    void saveTo (const juce::File& target);

    // Runs write at once when nothing is at target, otherwise once the user agreed to replace it
    // and only while the browser exists.
    void writeAskingBeforeReplacing (const juce::File& target, std::function<void()> write);

    void startDownload();

    // The folder an import goes into: the selected folder, the selected preset's folder, or the
    // data folder when the selection names neither.
    juce::File importFolder() const;
    void addColumn (const juce::ValueTree& node, int columnIndex);
    void showControlsForContent();
    void placeDeleteModal();
    void placeDownloadPanel();
    void paintDownloadButton (juce::Graphics& g);
    void setSelectionCaptions (bool folder);

    // An answer of the choosers that arrives only while the browser exists.
    PresetBrowserChoosers::Answer whileShowing (void (PresetViewer::*handler) (const juce::File&));

    float layoutUnit = 9.0f;
    TessamAudioProcessor& processor;
    TessamEditorServices& editor;
    int presetCount = 0;
    juce::ValueTree presetTree;
    juce::String selectedPath;
    bool factoryContentMissing = true;
    juce::OwnedArray<PresetViewerColumn, juce::CriticalSection> columns;
    std::array<std::unique_ptr<juce::TextButton>, numCommands> commandButtons;
    std::unique_ptr<juce::TextButton> downloadButton;
    std::unique_ptr<PresetViewerDeleteModal> deleteModal;
    std::unique_ptr<PresetBrowserChoosers> choosers;
    std::unique_ptr<PresetDownloadPanel> downloadPanel;

    const FactoryDownloadSettings downloadSettings;
    juce::String downloadFailure;
    std::unique_ptr<FactoryContentDownload> download; // ends before everything it reports to

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewer)
};
