#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The about box over the page area: the product name, the version and a figure of rings that
// grows into a tunnel over its first 51 ticks and then stays. A click on it asks its owner to
// close it, once the click has been delivered.
class TessamAboutSplash : public juce::Component, public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 33;
    static constexpr int maximumRings = 24;

    TessamAboutSplash();

    void setLayoutUnit (float u) noexcept { layoutUnit = u; }
    float getPhase() const noexcept { return phase; }

    // Rings drawn around the first circle at the current phase.
    int getNumberOfRings() const noexcept;

    // Runs after the mouse event that closes the box, on the message thread; the owner destroys
    // the box in it.
    std::function<void()> onDismiss;

    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override {}

private:
    float layoutUnit = 9.0f;
    float phase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamAboutSplash)
};
