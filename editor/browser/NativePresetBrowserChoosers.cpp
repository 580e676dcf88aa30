#include "editor/browser/NativePresetBrowserChoosers.h"

namespace
{
juce::File desktop()
{
    return juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
}
} // namespace

void NativePresetBrowserChoosers::chooseFileToImport (Answer answer)
{
    launch ("Import Preset Or Zip...", desktop(), "*",
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, std::move (answer));
}

void NativePresetBrowserChoosers::chooseExportFolder (const juce::String& fileName, Answer answer)
{
    launch ("Export to...", desktop(), fileName,
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
            std::move (answer));
}

void NativePresetBrowserChoosers::chooseSaveTarget (const juce::File& start, Answer answer)
{
    launch ("Save preset as...", start, "*.kvpreset",
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (answer));
}

void NativePresetBrowserChoosers::confirmReplacing (const juce::File& existing, juce::Component& asker,
                                                    Confirmation answer)
{
    replaceQuestion.ask (existing, asker, std::move (answer));
}

void NativePresetBrowserChoosers::launch (const juce::String& title, const juce::File& start,
                                          const juce::String& pattern, int flags, Answer answer)
{
    fileChooser = std::make_unique<juce::FileChooser> (title, start, pattern, true, false);
    fileChooser->launchAsync (flags, [answer = std::move (answer)] (const juce::FileChooser& chooser)
                              { answer (chooser.getResult()); });
}
