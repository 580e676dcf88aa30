#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A zip archive written byte by byte, stored without compression, so that tests can make
// entries the framework's builder never would: paths that climb out, absolute paths, symbolic
// links and sizes that lie, and directories whose stated entry count lies or needs zip64.
struct CraftedZip
{
    struct Entry
    {
        juce::String path;
        juce::MemoryBlock data;
        bool symbolicLink = false;
        juce::int64 statedSize = -1; // the size the headers claim; -1 for the true one
    };

    CraftedZip& add (const juce::String& path, const juce::String& text);
    CraftedZip& addLink (const juce::String& path, const juce::String& target);
    CraftedZip& addWithStatedSize (const juce::String& path, const juce::String& text, juce::int64 statedSize);

    juce::MemoryBlock toMemory() const;
    juce::File writeTo (const juce::File& file) const;

    std::vector<Entry> entries;

    // The count the end record states; -1 for the true one (its lower 16 bits, as a writer
    // without zip64 would store it).
    int statedEntryCount = -1;

    // Adds the zip64 end record and its locator, with the true count there and 0xffff in the
    // end record, as writers do for more than 65535 entries.
    bool zip64 = false;
};
