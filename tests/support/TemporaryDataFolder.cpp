#include "tests/support/TemporaryDataFolder.h"

TemporaryDataFolder::TemporaryDataFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getNonexistentChildFile ("TessamTestData", {}, false))
{
    folder.createDirectory();
}

TemporaryDataFolder::~TemporaryDataFolder()
{
    folder.deleteRecursively();
}
