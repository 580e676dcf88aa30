#pragma once

#include <juce_core/juce_core.h>

// The framework's zip reader takes the entry count from the 16-bit field of the end record and
// reads that many directory headers without checking them, so an archive of more than 65535
// entries (zip64), a count that wrapped, or a directory cut short opens with only part of its
// entries. This reads the directory again to tell whether the reader has all of it.
namespace ZipDirectoryCheck
{
// True when the archive's end record states as many entries as zip holds, its directory holds
// exactly those headers, under the same names and in the same order, and no further one.
bool holdsExactly (const juce::File& archive, const juce::ZipFile& zip);
} // namespace ZipDirectoryCheck
