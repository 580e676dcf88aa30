#include "editor/browser/NativePresetBrowserChoosers.h"

NativePresetBrowserChoosers::NativePresetBrowserChoosers (juce::Component& browserToServe,
                                                          const juce::File& dataFolderToUse,
                                                          TopLevelFileDialog::Kind kind)
    : browser (browserToServe)
    , dataFolder (dataFolderToUse)
    , dialog (kind)
{
}

void NativePresetBrowserChoosers::chooseFileToImport (Answer answer)
{
    open ({"Import Preset Or Zip...", outsideFolder.choose ({dataFolder}), "*",
           juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles},
          outsideFolder.remembering (std::move (answer)));
}

void NativePresetBrowserChoosers::chooseExportFolder (const juce::String& fileName, Answer answer)
{
    open ({"Export to...", outsideFolder.choose ({}), fileName,
           juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories},
          outsideFolder.remembering (std::move (answer)));
}

// A start that no longer exists (a deleted preset or folder) opens in the data folder.
void NativePresetBrowserChoosers::chooseSaveTarget (const juce::File& start, Answer answer)
{
    const auto existing = start.exists() ? start : DialogStartFolder().choose ({dataFolder});
    open ({"Save preset as...", existing, "*.kvpreset",
           juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
               juce::FileBrowserComponent::warnAboutOverwriting},
          std::move (answer));
}

void NativePresetBrowserChoosers::confirmReplacing (const juce::File& existing, juce::Component& asker,
                                                    Confirmation answer)
{
    replaceQuestion.ask (existing, asker, std::move (answer));
}

void NativePresetBrowserChoosers::open (const TopLevelFileDialog::Request& request, Answer answer)
{
    dialog.open (request, browser.getLookAndFeel(), std::move (answer));
}
