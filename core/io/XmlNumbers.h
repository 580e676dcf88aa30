#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Numbers read from outside documents. Integers are read as the framework reads them (leading
// whitespace, an optional minus, the leading digits; a text without digits reads as 0) but are
// empty when they do not fit in an int; doubles are empty when they are not finite.
namespace XmlNumbers
{
std::optional<int> parseInt (juce::StringRef text);

// The attribute's integer, whenMissing when the element has no such attribute.
std::optional<int> intAttribute (const juce::XmlElement& element, juce::StringRef name, int whenMissing);

// The attribute's number, whenMissing when the element has no such attribute.
std::optional<double> doubleAttribute (const juce::XmlElement& element, juce::StringRef name, double whenMissing);
} // namespace XmlNumbers
