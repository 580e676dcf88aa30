#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TessamEGComponent;

// The shaded loop region of the envelope editor, from the loop start point's centre to the loop
// end point's centre, fading from the loop colour at the top to grey at the bottom.
class TessamEGLoopDisplay : public juce::Component
{
public:
    TessamEGLoopDisplay (TessamEGComponent& owner, juce::Colour loopHighlightColour);

    void paint (juce::Graphics& g) override;

private:
    juce::ColourGradient fillGradient;
    TessamEGComponent& egComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGLoopDisplay)
};
