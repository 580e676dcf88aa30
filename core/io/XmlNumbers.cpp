/*
 * Reads numbers from XML attributes, returning an empty optional for values out of range, so
 * callers can tell these from a missing attribute, which yields their default.
 */
#include "core/io/XmlNumbers.h"

#include <cmath>
#include <limits>

namespace XmlNumbers
{

std::optional<int> parseInt (juce::StringRef text)
{
    auto p = text.text.findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    // Accumulated in 64 bits and checked per digit, so no text can overflow.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
    {
        magnitude = magnitude * 10 + (c - '0');

        if (magnitude > limit)
            return std::nullopt;
    }

    // The limit, 2147483648, is one above the largest int, so it is valid only with a minus:
    // "-2147483648" passes, "2147483648" does not.
    if (magnitude == limit && !negative)
        return std::nullopt;

    return (int) (negative ? -magnitude : magnitude);
}

std::optional<int> intAttribute (const juce::XmlElement& element, juce::StringRef name, int whenMissing)
{
    if (!element.hasAttribute (name))
        return whenMissing;

    return parseInt (element.getStringAttribute (name));
}

std::optional<double> doubleAttribute (const juce::XmlElement& element, juce::StringRef name, double whenMissing)
{
    const double value = element.getDoubleAttribute (name, whenMissing);

    // The default passes through this check too, so a non-finite whenMissing also comes back
    // empty.
    if (!std::isfinite (value))
        return std::nullopt;

    return value;
}

} // namespace XmlNumbers
