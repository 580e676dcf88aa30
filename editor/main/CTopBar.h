#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The component of the window's top band. It carries the band's hit-area buttons; everything
// visible in the band is painted by the editor over it.
class CTopBar : public juce::Component
{
public:
    CTopBar() = default;

    void setLayoutUnit (float u) noexcept { layoutUnit = u; }
    float getLayoutUnit() const noexcept { return layoutUnit; }

    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    float layoutUnit = 9.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CTopBar)
};
