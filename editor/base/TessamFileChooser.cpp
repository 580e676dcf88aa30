#include "editor/base/TessamFileChooser.h"

void TessamFileChooser::chooseFileToOpen (const Request& request, juce::Component* parent, Answer answer)
{
    chooser = std::make_unique<juce::FileChooser> (request.title, request.initialDirectory, request.patterns, true,
                                                   false, parent);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [answer = std::move (answer)] (const juce::FileChooser& finished)
                          { answer (finished.getResult()); });
}
