#pragma once

#include "editor/browser/PresetBrowserChoosers.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Asks, in an alert window of its own centred on the asking component and drawn in its look,
// whether an existing file may be replaced. The window closes with this object, or when a new
// question replaces it; a question closed so is never answered.
class ReplaceFileQuestion
{
public:
    void ask (const juce::File& existing, juce::Component& asker, PresetBrowserChoosers::Confirmation answer);

private:
    std::unique_ptr<juce::AlertWindow> window;
};
