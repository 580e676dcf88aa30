#pragma once

#include <juce_core/juce_core.h>

// Writes what the browser exports into a chosen folder: a folder as a zip archive of every file
// below it, or a preset as a copy of its file. The result is written to a hidden temporary file
// beside the destination and then moved over it, so an existing file of that name is replaced
// only by a complete one.
namespace PresetExporter
{
// The name the export of source gets in the chosen folder: "<folder>.zip", or the preset's own.
juce::String exportedName (const juce::File& source);

// Folder: every regular file below it, at any depth and hidden ones included, stored uncompressed
// under its path relative to the folder; symbolic links, to files or folders, are left out. A
// preset is copied only when it is a regular file. False when nothing was written.
bool exportTo (const juce::File& source, const juce::File& destinationFolder);
} // namespace PresetExporter
