#pragma once

#include <juce_core/juce_core.h>

// Where Save as writes, given the file the chooser returned: the preset file in that file's
// folder, named after it. A trailing extension (a dot, a letter, then letters and digits, as in
// ".kvpreset" or ".Soft") is left off the name; any other dot is part of it ("Warm Pad v1.2").
// A longer name keeps its first maximumNameLength characters.
namespace SaveAsTarget
{
constexpr int maximumNameLength = 31;

juce::String presetName (const juce::File& chosen);

// <folder>/<presetName>.kvpreset
juce::File presetFile (const juce::File& chosen);
} // namespace SaveAsTarget
