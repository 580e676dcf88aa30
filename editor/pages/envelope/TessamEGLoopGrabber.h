#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TessamEGComponent;

// A loop marker of the envelope editor: a thin full-height line at a handle's column. It slides
// along the top while dragged, snapping onto columns it comes near, and on release sets the loop
// start or end to the handle nearest the mouse.
class TessamEGLoopGrabber : public juce::Component
{
public:
    // Keeps the grabber on the top edge and snaps it onto a handle's column within two handle
    // sizes.
    class GrabberBoundsConstrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        explicit GrabberBoundsConstrainer (TessamEGComponent& owner)
            : egComponent (owner)
        {
        }

        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                          const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                          bool isStretchingBottom, bool isStretchingRight) override;

    private:
        TessamEGComponent& egComponent;
    };

    TessamEGLoopGrabber (TessamEGComponent& owner, juce::Colour normal, juce::Colour hover);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    juce::Colour normalColour;
    juce::Colour hoverColour;
    juce::ComponentDragger dragger;
    GrabberBoundsConstrainer constrainer;
    TessamEGComponent& egComponent;
    bool movesLoopEnd = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEGLoopGrabber)
};
