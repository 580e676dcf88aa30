/*
 * Joins the start folder to the dialog.
 */
#include "editor/base/TessamFileChooser.h"

TessamFileChooser::TessamFileChooser (TopLevelFileDialog::Kind kind)
    : dialog (kind)
{
}

void TessamFileChooser::chooseFileToOpen (const Request& request, juce::Component& opener, Answer answer)
{
    // The folder is chosen before the dialog opens, and the wrapped answer updates it for the next
    // request.
    dialog.open ({request.title, startFolder.choose ({request.initialDirectory}), request.patterns,
                  juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles},
                 opener.getLookAndFeel(), startFolder.remembering (std::move (answer)));
}
