/*
 * Shows a modal alert window and later passes true to the caller's answer for "Replace", false for
 * any other result. ask() returns at once; the answer comes from the modal callback, which closes
 * the window first.
 */
#include "editor/browser/ReplaceFileQuestion.h"

namespace
{
constexpr int replaceResult = 1;
constexpr int cancelResult = 0;
} // namespace

void ReplaceFileQuestion::ask (const juce::File& existing, juce::Component& asker,
                               PresetBrowserChoosers::Confirmation answer)
{
    const auto name = existing.getFileName();
    const auto folder = existing.getParentDirectory().getFileName();
    const auto question = existing.isDirectory()
                              ? "The folder '" + name + "' already exists in '" + folder +
                                    "'. Unpack into it, replacing the files of the same names?"
                              : "'" + name + "' already exists in the folder '" + folder + "'. Replace it?";
    window =
        std::make_unique<juce::AlertWindow> ("Replace File?", question, juce::MessageBoxIconType::WarningIcon, &asker);
    // The alert is a window of its own and not a child of the asker, so it would not inherit the
    // asker's look.
    window->setLookAndFeel (&asker.getLookAndFeel());
    window->addButton ("Replace", replaceResult);
    window->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));

    // A window deleted unanswered still reports a result, later: that one is dropped. While the
    // window exists, so does this object.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [this, shown = juce::Component::SafePointer<juce::AlertWindow> (window.get()),
                                  answer = std::move (answer)] (int result)
                                 {
                                     // This test has to precede any use of the captured this,
                                     // which may be gone along with the window.
                                     if (shown == nullptr)
                                         return;

                                     // The window goes before the answer runs, so an answer that
                                     // asks another question keeps its new window. Nothing here is
                                     // touched after the answer.
                                     window.reset();
                                     answer (result == replaceResult);
                                 }),
                             false);
}
