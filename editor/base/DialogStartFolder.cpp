/*
 * Keeps one folder between dialogs and offers it as long as it still exists.
 */
#include "editor/base/DialogStartFolder.h"

juce::File DialogStartFolder::choose (std::initializer_list<juce::File> fitting) const
{
    if (lastUsed.isDirectory())
        return lastUsed;

    for (const auto& folder : fitting)
        if (folder != juce::File() && folder.isDirectory())
            return folder;

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void DialogStartFolder::remember (const juce::File& chosen)
{
    // A cancelled dialog leaves the remembered folder as it was.
    if (chosen == juce::File())
        return;

    lastUsed = chosen.isDirectory() ? chosen : chosen.getParentDirectory();
}

std::function<void (const juce::File&)> DialogStartFolder::remembering (std::function<void (const juce::File&)> answer)
{
    // The lambda holds a plain this pointer. It remembers before it answers, so a dialog opened
    // from within the answer already starts in the new folder.
    return [this, answer = std::move (answer)] (const juce::File& chosen)
    {
        remember (chosen);
        answer (chosen);
    };
}
