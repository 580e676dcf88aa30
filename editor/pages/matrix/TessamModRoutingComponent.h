#pragma once

#include "core/processor/TessamModRoutingListener.h"
#include "engine/voice/TessamModRouter.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The MATRIX page. Stand-in until it is built.
class TessamModRoutingComponent : public juce::Component
{
public:
    explicit TessamModRoutingComponent (TessamModRouter&);

    void setLayoutUnit (float u);
    void addListener (TessamModRoutingComponentListener* listener);
    void removeListener (TessamModRoutingComponentListener* listener);
    void setHighlightedDestination (int destination);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamModRoutingComponent)
};
