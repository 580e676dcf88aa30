#pragma once

#include <juce_core/juce_core.h>

// A fresh, empty folder in the system's temporary folder, deleted with everything in it when the
// object goes. Tests use it as the processor's data folder, never the real one.
class TemporaryDataFolder
{
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();

    const juce::File& getFile() const noexcept { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryDataFolder)
};
