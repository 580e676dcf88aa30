#pragma once

#include <juce_core/juce_core.h>

// Reading XML that comes from outside (preset files, clipboard text, host state, settings):
// documents are parsed from memory, never with external entities, and a document that
// declares a DOCTYPE or an ENTITY is refused outright.
namespace SafeXml
{
constexpr juce::int64 presetFileLimit = (juce::int64) 1 << 30;
constexpr juce::int64 settingsFileLimit = (juce::int64) 1 << 20;

// Parses a document held in a string; null when it does not parse or declares a DTD.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// Reads a regular file of at most maxBytes and parses it; null on any failure.
std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes);

// True when the text names an absolute path to an existing regular file.
bool isAbsoluteRegularFile (const juce::String& path);
} // namespace SafeXml
