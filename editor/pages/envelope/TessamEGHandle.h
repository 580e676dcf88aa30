#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TessamEGComponent;

// One breakpoint of the envelope editor: a square whose left edge marks the point's time and
// whose top edge marks its level. It drags itself inside the limits the editor's layout gives it
// and reports every gesture to the editor as a message.
class TessamEGHandle : public juce::Component
{
public:
    // Confines a drag to the rectangle the editor allows.
    class HandleBoundsConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

        juce::Rectangle<int> dragLimits;
    };

    explicit TessamEGHandle (TessamEGComponent& owner);

    void setDragLimits (juce::Rectangle<int> limits) noexcept { constrainer.dragLimits = limits; }
    juce::Rectangle<int> getDragLimits() const noexcept { return constrainer.dragLimits; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The time of the segment that ends here (0..1) and the distance from the top as a fraction
    // of the editor's vertical span (0..1, so the level is 1 - yFraction).
    float breakpointTime = 0.0f;
    float yFraction = 0.0f;

private:
    void post (int kind, const juce::MouseEvent& e);

    TessamEGComponent& egComponent;
    juce::ComponentDragger dragger;
    HandleBoundsConstrainer constrainer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGHandle)
};
