#pragma once

#include "editor/main/TessamEditorServices.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The filter pad: an XY pad with a numbered handle per filter, cutoff across and resonance
// upwards, over a stylised response shape of each filter's type anchored at its handle. Dragging
// a handle writes both of its parameters; pressing one highlights its filter's cutoff row in the
// routing table. Sizes are in the pad's own unit p = width / 100.
class CFilterView : public juce::Component
{
public:
    // Filter types as parameters 44 and 48 count them.
    enum FilterType
    {
        off,
        lowPass,
        bandPass,
        highPass,
        notch
    };

    explicit CFilterView (TessamEditorServices& editor);

    // 42, 43, 46, 47 with the normalised value, 44 and 48 with the plain value; other indices
    // change nothing. Repaints the pad.
    void setParameterValue (int parameterIndex, float value);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Handle
    {
        juce::Rectangle<float> box;
        juce::Point<float> position;
        int type;
    };

    // Centres the handle's disc on its position.
    static void placeBox (Handle& handle);

    // True when position lies in the handle's disc grown by 5 p on every side.
    bool grabs (const Handle& handle, juce::Point<float> position) const;

    void drawFilterTypeShape (juce::Point<float> handlePosition, int type, juce::Graphics& g,
                              juce::Colour colour) const;
    juce::Path makeShape (juce::Point<float> handlePosition, int type) const;

    TessamEditorServices& editor;
    Handle handle1{{}, {}, lowPass};
    Handle handle2{{}, {}, highPass};
    float padUnit = 0.0f;
    int dragHandle = 0;
    juce::Point<float> mousePosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CFilterView)
};
