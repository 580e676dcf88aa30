#pragma once

#include <juce_core/juce_core.h>

// The "Version" text of a preset's "PluginState": major and minor number ("1.0.6" is 1.0, "1"
// is 1.0). A missing, empty or non-numeric part counts 0.
struct PresetVersion
{
    int majorNumber = 0;
    int minorNumber = 0;

    static PresetVersion parse (const juce::String& text);

    // Version 1.0 stored "Osc > Granulator" and "Noise > Granulator" as linear gains.
    bool storesLinearGranulatorFeeds() const noexcept { return majorNumber == 1 && minorNumber == 0; }
};
