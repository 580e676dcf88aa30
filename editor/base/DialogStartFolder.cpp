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
    if (chosen == juce::File())
        return;

    lastUsed = chosen.isDirectory() ? chosen : chosen.getParentDirectory();
}
