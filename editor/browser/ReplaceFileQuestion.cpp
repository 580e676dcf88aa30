#include "editor/browser/ReplaceFileQuestion.h"

namespace
{
constexpr int replaceResult = 1;
constexpr int cancelResult = 0;
} // namespace

void ReplaceFileQuestion::ask (const juce::File& existing, juce::Component& asker,
                               PresetBrowserChoosers::Confirmation answer)
{
    window = std::make_unique<juce::AlertWindow> ("Replace File?",
                                                  "'" + existing.getFileName() + "' already exists in the folder '" +
                                                      existing.getParentDirectory().getFileName() + "'. Replace it?",
                                                  juce::MessageBoxIconType::WarningIcon, &asker);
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
                                     if (shown == nullptr)
                                         return;

                                     window.reset();
                                     answer (result == replaceResult);
                                 }),
                             false);
}
