/*
 * Turns the chosen file into a preset name by dropping an ending that looks like an extension and
 * then cutting the length, and places the result beside that file.
 */
#include "editor/browser/SaveAsTarget.h"

namespace
{
bool isExtension (const juce::String& text)
{
    if (text.isEmpty() || !juce::CharacterFunctions::isLetter (text[0]))
        return false;

    for (auto character : text)
        if (!juce::CharacterFunctions::isLetterOrDigit (character))
            return false;

    return true;
}
} // namespace

namespace SaveAsTarget
{
juce::String presetName (const juce::File& chosen)
{
    auto name = chosen.getFileName();
    const int dot = name.lastIndexOfChar ('.');

    // Only the last ending goes: "A.b.c" becomes "A.b". A name whose only dot comes first, like
    // ".Soft", stays whole.
    if (dot > 0 && isExtension (name.substring (dot + 1)))
        name = name.substring (0, dot);

    return name.substring (0, maximumNameLength);
}

juce::File presetFile (const juce::File& chosen)
{
    return chosen.getParentDirectory().getChildFile (presetName (chosen) + ".kvpreset");
}
} // namespace SaveAsTarget
