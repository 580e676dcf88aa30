#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The first component below parent, depth first, whose component ID is id; null when none is.
juce::Component* findById (juce::Component& parent, const juce::String& id);
