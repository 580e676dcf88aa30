#pragma once

#include "core/io/XmlStructureScan.h"

#include <juce_core/juce_core.h>

// Reading XML that comes from outside (preset files, clipboard text, host state, settings):
// documents are parsed from memory, never with external entities; a document that declares a
// DOCTYPE or an ENTITY, or that goes far beyond what our documents hold in nesting, elements,
// attributes, names or entity references, is refused outright.
namespace SafeXml
{
constexpr juce::int64 presetFileLimit = (juce::int64) 1 << 30;
constexpr juce::int64 settingsFileLimit = (juce::int64) 1 << 20;

// Our documents nest three levels deep (preset, envelope, breakpoint), the framework's parser
// taking a few hundred bytes of stack per level. They hold at most about 1100 elements (63
// parameters, 504 connections, 4 envelopes of 128 breakpoints), 3300 attributes and 50 names.
// Their only entity references are the writer's escapes in names and paths: two paths of 4096
// escaped characters hold 8192 and cost about 84 million bytes before references. At these
// limits the parse takes well under a second.
constexpr XmlStructureScan::Limits limits{
    16,                   // depth
    65536,                // elements
    262144,               // attributes
    4096,                 // distinct names
    65536,                // entity references
    (juce::int64) 1 << 30 // bytes before references in attribute values
};

// Parses a document held in a string; null when it does not parse, declares a DTD or goes
// beyond the limits (XmlStructureScan).
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Reads a regular file of at most maxBytes and parses it; null on any failure. Anything but a
// regular file (a FIFO, a device) is not opened, as it could block or never end.
std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes);

// True when the file exists and is a regular file (symbolic links followed).
bool isRegularFile (const juce::File& file);

// True when the text names an absolute path to an existing regular file.
bool isAbsoluteRegularFile (const juce::String& path);
} // namespace SafeXml
