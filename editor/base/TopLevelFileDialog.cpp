/*
 * Opens a file dialog without blocking and passes its result to the caller's answer. Each request
 * first drops both dialogs, then takes the platform's or the framework's path. The platform
 * chooser stays held after it has answered, until the next request; the framework's dialog is
 * released as soon as it finishes, which is why its window can tell whether one is open.
 */
#include "editor/base/TopLevelFileDialog.h"

struct TopLevelFileDialog::FrameworkDialog
{
    FrameworkDialog (const Request& request, juce::LookAndFeel& look)
        : filter ((request.flags & juce::FileBrowserComponent::canSelectFiles) != 0 ? request.patterns : juce::String(),
                  (request.flags & juce::FileBrowserComponent::canSelectDirectories) != 0 ? "*" : juce::String(), {})
        , browser (request.flags, request.start, &filter, nullptr)
        , window (request.title, {}, browser, (request.flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0,
                  look.findColour (juce::AlertWindow::backgroundColourId), nullptr)
    {
        window.setLookAndFeel (&look);
    }

    ~FrameworkDialog()
    {
        // Ending the modal state makes the callback run later, when its weak pointer finds nothing
        // and the answer is not called.
        window.exitModalState (0);
        window.setLookAndFeel (nullptr);
    }

    juce::File getResult() const
    {
        return browser.getNumSelectedFiles() > 0 ? browser.getSelectedFile (0) : juce::File();
    }

    // The order matters: the browser points to the filter and the window refers to the browser, so
    // each is built after what it uses and destroyed before it.
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::FileChooserDialogBox window;
    Answer answer;
};

TopLevelFileDialog::TopLevelFileDialog (Kind kindToOpen)
    : kind (kindToOpen)
{
}

TopLevelFileDialog::~TopLevelFileDialog() = default;

void TopLevelFileDialog::open (const Request& request, juce::LookAndFeel& look, Answer answer)
{
    platformDialog.reset();
    frameworkDialog.reset();

    if (kind == Kind::platformWhereAvailable && juce::FileChooser::isPlatformDialogAvailable())
        openPlatformDialog (request, std::move (answer));
    else
        openFrameworkDialog (request, look, std::move (answer));
}

juce::Component* TopLevelFileDialog::getOpenFrameworkWindow() const
{
    return frameworkDialog != nullptr ? &frameworkDialog->window : nullptr;
}

void TopLevelFileDialog::openPlatformDialog (const Request& request, Answer answer)
{
    platformDialog = std::make_unique<juce::FileChooser> (request.title, request.start, request.patterns, true, false);
    platformDialog->launchAsync (request.flags, [answer = std::move (answer)] (const juce::FileChooser& finished)
                                 { answer (finished.getResult()); });
}

// The dialog box goes on the desktop (it has no parent) and stays modal until OK or Cancel. Its
// callback holds the dialog only weakly: a dialog closed by a newer one, or by the end of this
// object, answers nothing.
void TopLevelFileDialog::openFrameworkDialog (const Request& request, juce::LookAndFeel& look, Answer answer)
{
    auto dialog = std::make_shared<FrameworkDialog> (request, look);
    dialog->answer = std::move (answer);
    dialog->window.centreWithDefaultSize (nullptr);

    const std::weak_ptr<FrameworkDialog> weakDialog (dialog);
    frameworkDialog = std::move (dialog);
    // The last argument, false, keeps the framework from deleting the window on dismissal, since
    // the shared pointer owns it.
    frameworkDialog->window.enterModalState (true,
                                             juce::ModalCallbackFunction::create (
                                                 [this, weakDialog] (int result)
                                                 {
                                                     // This test comes before any use of this, which may
                                                     // be gone together with the dialog.
                                                     const auto finished = weakDialog.lock();
                                                     if (finished == nullptr)
                                                         return;

                                                     const auto chosen =
                                                         result != 0 ? finished->getResult() : juce::File();
                                                     // The answer is moved out and the dialog released
                                                     // before the call, so the answer may open another
                                                     // dialog without having it closed here. Nothing
                                                     // touches this object after the call.
                                                     auto answerNow = std::move (finished->answer);
                                                     frameworkDialog.reset();
                                                     answerNow (chosen);
                                                 }),
                                             false);
}
