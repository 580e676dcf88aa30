#pragma once

#include <juce_core/juce_core.h>

// The folder an imported zip archive unpacks into: a folder directly inside the one it is
// imported into, named after the archive without its extension. The archive's name never leads
// anywhere else: a name that would be the folder itself or its parent (empty, ".", "..", only
// dots) becomes "Imported", and a name taken by anything but a real folder (a file, a symbolic
// link) gets a number, "Name (2)". An existing folder of that name is unpacked into again.
namespace ZipImportFolder
{
constexpr const char* nameForNamelessArchives = "Imported";

juce::File forArchive (const juce::File& archive, const juce::File& importFolder);
} // namespace ZipImportFolder
