#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The framework's memory-block text form (juce::MemoryBlock::toBase64Encoding): the byte count in
// decimal, a dot, then 6 bits per character from the alphabet
// ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+", lowest bits first.
//
// The decoder checks the stated count against the characters before it allocates anything, so a
// hostile count cannot make it reserve memory the text does not fill.
namespace FrameworkBase64
{
juce::String encode (const juce::MemoryBlock& bytes);

// Empty unless the count is a plain decimal number of at most maximumBytes, every character is
// in the alphabet and there are as many characters as the count needs (one spare character, as
// older framework versions wrote, is allowed). Empty as well when the memory cannot be had.
std::optional<juce::MemoryBlock> decode (const juce::String& text, size_t maximumBytes);
} // namespace FrameworkBase64
