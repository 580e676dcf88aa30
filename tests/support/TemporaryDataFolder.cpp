#include "tests/support/TemporaryDataFolder.h"

#include <stdlib.h>
#include <string>

namespace
{
// mkdtemp creates the folder under a name no other process holds: tests run in parallel
// processes, and a name merely found free could be taken, and deleted, by another.
juce::File createUniqueFolder()
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("TessamTestData-XXXXXX");
    auto pattern = base.getFullPathName().toStdString();

    if (mkdtemp (pattern.data()) == nullptr)
        return {};

    return juce::File (juce::String (pattern));
}
} // namespace

TemporaryDataFolder::TemporaryDataFolder()
    : folder (createUniqueFolder())
{
    jassert (folder.isDirectory());
}

TemporaryDataFolder::~TemporaryDataFolder()
{
    if (folder != juce::File())
        folder.deleteRecursively();
}
