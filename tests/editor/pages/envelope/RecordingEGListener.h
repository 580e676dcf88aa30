#pragma once

#include "engine/voice/TessamEGComponentListener.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Records what the envelope editor sends, one line per call: "cmd 3 2" for envelopeCommand
// (3, 2), "level 2 0.5", "time 2 0.05" and "curve 2 -0.5" for breakpointChanged.
class RecordingEGListener : public TessamEGComponentListener
{
public:
    void envelopeCommand (TessamEGComponent*, int command, int value) override
    {
        calls.push_back ("cmd " + std::to_string (command) + " " + std::to_string (value));
    }

    void breakpointChanged (TessamEGComponent*, int field, int index, float value) override
    {
        static const char* const names[] = {"level", "time", "curve"};
        const std::string name = field >= 0 && field < 3 ? names[field] : "field " + std::to_string (field);
        calls.push_back (name + " " + std::to_string (index) + " " +
                         juce::String::formatted ("%.4g", static_cast<double> (value)).toStdString());
    }

    std::vector<std::string> calls;
};
