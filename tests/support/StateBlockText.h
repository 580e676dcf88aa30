#pragma once

#include <juce_core/juce_core.h>

// The framework's state block ("VC2!", the length, the text, a zero byte) around any text, even
// one no XML element could write, such as a document nested far deeper than a parser can follow.
juce::MemoryBlock stateBlockAroundText (const juce::String& text);
