#pragma once

#include <juce_core/juce_core.h>

// Reading XML that comes from outside (preset files, clipboard text, host state, settings):
// documents are parsed from memory, never with external entities; a document that declares a
// DOCTYPE or an ENTITY, or nests deeper than our documents ever do, is refused outright.
namespace SafeXml
{
constexpr juce::int64 presetFileLimit = (juce::int64) 1 << 30;
constexpr juce::int64 settingsFileLimit = (juce::int64) 1 << 20;

// Our documents nest three levels deep (preset, envelope, breakpoint). The framework's parser
// takes a few hundred bytes of stack per level.
constexpr int maximumDepth = 16;

// Parses a document held in a string; null when it does not parse, declares a DTD or fails the
// nesting scan (XmlNestingScan).
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Reads a regular file of at most maxBytes and parses it; null on any failure. Anything but a
// regular file (a FIFO, a device) is not opened, as it could block or never end.
std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes);

// True when the file exists and is a regular file (symbolic links followed).
bool isRegularFile (const juce::File& file);

// True when the text names an absolute path to an existing regular file.
bool isAbsoluteRegularFile (const juce::String& path);
} // namespace SafeXml
