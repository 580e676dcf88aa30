#include "editor/browser/ZipImportFolder.h"

namespace
{
bool canUnpackInto (const juce::File& folder)
{
    return !folder.isSymbolicLink() && (folder.isDirectory() || !folder.exists());
}
} // namespace

namespace ZipImportFolder
{
juce::File forArchive (const juce::File& archive, const juce::File& importFolder)
{
    // Up to the last dot: the framework keeps ".zip" whole as a hidden file's name.
    auto name = archive.getFileName().upToLastOccurrenceOf (".", false, false);
    if (name.containsOnly ("."))
        name = nameForNamelessArchives;

    auto folder = importFolder.getChildFile (name);
    for (int number = 2; !canUnpackInto (folder); ++number)
        folder = importFolder.getChildFile (name + " (" + juce::String (number) + ")");

    return folder;
}
} // namespace ZipImportFolder
