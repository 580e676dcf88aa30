#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The readout of the envelope point under the mouse: its index, time and level. It starts fully
// transparent; the envelope editor fades it in and out.
class TessamEGNumericDisplay : public juce::Component
{
public:
    TessamEGNumericDisplay();

    // Stores what to show; the caller repaints.
    void setBreakpoint (int index, const juce::String& newTimeText, float yFraction);

    // The layout unit the texts are set in.
    void setScale (float u) noexcept { scale = u; }

    int getBreakpointIndex() const noexcept { return breakpointIndex; }
    const juce::String& getTimeText() const noexcept { return timeText; }

    // The level in percent, three digits: "050%".
    juce::String getLevelText() const;

    void paint (juce::Graphics& g) override;

private:
    float levelValue = 0.0f;
    float scale = 9.0f;
    juce::String timeText;
    int breakpointIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGNumericDisplay)
};
