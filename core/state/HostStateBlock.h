#pragma once

#include "core/io/SafeXml.h"

#include <memory>

// The framework's XML state block, in which the host keeps the plug-in's state: "VC2!", the
// text's length in bytes as a 32-bit little-endian number (without the terminating zero), the
// document as UTF-8 on one line with the standard declaration, and a zero byte.
//
// The reader takes the block as outside input: it parses through SafeXml, so a document that
// declares a DTD or entities is refused, and it never reads past the block's end.
class HostStateBlock
{
public:
    static constexpr const char magic[4] = {'V', 'C', '2', '!'};
    static constexpr int headerSize = 8;

    // A whole preset, which may embed a sample, plus the settings.
    static constexpr juce::int64 maximumTextBytes = SafeXml::presetFileLimit + SafeXml::settingsFileLimit;

    static void write (const juce::XmlElement& document, juce::MemoryBlock& destination);

    // Null unless the block holds at least 9 bytes, starts with the magic and states a positive
    // length (top bit clear, not 0), and the min (length, size - 8) bytes of text after the
    // header parse as a document.
    static std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
};
