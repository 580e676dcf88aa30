#include "tests/support/TemporaryDataFolder.h"

#include <stdlib.h>

#include <string>

namespace
{
// mkdtemp picks the name and creates the folder in one step, so test programs that run in
// parallel never share a folder.
juce::File createUniqueFolder()
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    std::string pattern = temp.getChildFile ("TessamTestData-XXXXXX").getFullPathName().toStdString();

    ::mkdtemp (pattern.data());
    return juce::File (pattern);
}
} // namespace

TemporaryDataFolder::TemporaryDataFolder()
    : folder (createUniqueFolder())
{
    folder.createDirectory();
}

TemporaryDataFolder::~TemporaryDataFolder()
{
    folder.deleteRecursively();
}
