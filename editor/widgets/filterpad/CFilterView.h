#pragma once

#include "editor/main/TessamEditorServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The filter pad. Stand-in until it is built.
class CFilterView : public juce::Component
{
public:
    explicit CFilterView (TessamEditorServices&);

    void setParameterValue (int parameterIndex, float value);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CFilterView)
};
