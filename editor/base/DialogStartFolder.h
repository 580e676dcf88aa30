#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

// Where a file dialog opens: the folder it last used, else the first of the folders that fit
// the request, else the home folder; never a folder that does not exist.
class DialogStartFolder
{
public:
    juce::File choose (std::initializer_list<juce::File> fitting) const;

    // A chosen folder, or the folder of a chosen file; nothing when the dialog was cancelled.
    void remember (const juce::File& chosen);

private:
    juce::File lastUsed;
};
