/*
 * Splits a version text at its dots and keeps the first two numbers: "1.1.10" gives 1 and 1, the
 * last part being ignored.
 */
#include "core/presets/PresetVersion.h"

#include "core/io/XmlNumbers.h"

PresetVersion PresetVersion::parse (const juce::String& text)
{
    const int firstDot = text.indexOfChar ('.');
    const auto majorText = firstDot < 0 ? text : text.substring (0, firstDot);
    const auto minorText =
        firstDot < 0 ? juce::String() : text.substring (firstDot + 1).upToFirstOccurrenceOf (".", false, false);

    return {XmlNumbers::parseInt (majorText).value_or (0), XmlNumbers::parseInt (minorText).value_or (0)};
}
