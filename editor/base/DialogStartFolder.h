#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <initializer_list>

// Where a file dialog opens: the folder it last used, else the first of the folders that fit
// the request, else the home folder; never a folder that does not exist.
class DialogStartFolder
{
public:
    juce::File choose (std::initializer_list<juce::File> fitting) const;

    // A chosen folder, or the folder of a chosen file; nothing when the dialog was cancelled.
    void remember (const juce::File& chosen);

    // An answer of the dialog that remembers the choice first. It must not outlive this object.
    std::function<void (const juce::File&)> remembering (std::function<void (const juce::File&)> answer);

private:
    juce::File lastUsed;
};
