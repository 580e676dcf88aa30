#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Unpacks a zip archive that comes from outside into a target folder. Only a regular file is
// opened. The whole archive is checked before anything is written: more entries than the cap, a
// directory the framework cannot read whole, an entry that would land outside the target (an
// absolute path or one climbing out with ".."), a symbolic link, or a total unpacked size above
// the cap refuses it. A folder entry naming the target itself ("./", as bsdtar writes) is
// skipped. The entries are then written in archive order, each through a hidden temporary file
// that replaces the target only once complete, so a failing entry leaves no partial file;
// unpacking stops at the first entry that fails and keeps those written before it.
class CheckedZipUnpacker
{
public:
    static constexpr juce::int64 maximumUnpackedBytes = (juce::int64) 256 << 20;

    // An import unpacks on the message thread, at well under a millisecond an entry: this
    // bounds it to a second or so. Our exports of a whole library hold a few hundred entries.
    static constexpr int maximumEntries = 2000;

    enum class Outcome
    {
        unpacked,
        unreadable, // not a zip archive, or one without entries
        refused,    // nothing written
        failed,     // stopped at an entry, or stopped on request
    };

    // shouldStop is asked between chunks (it may be empty).
    static Outcome unpack (const juce::File& archive, const juce::File& targetFolder,
                           const std::function<bool()>& shouldStop = {});
};
