#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One cell of the routing table: a slider holding a route's amount in percent, -100..100, drawn
// as its number over a bar that grows from the centre (right for positive, left for negative
// amounts), or as a grey inset when the route is at 0. Its component ID is the destination index,
// a space, then the source index.
class MatrixCellComponent : public juce::Slider
{
public:
    MatrixCellComponent();

    // "<destination> <source>"
    static juce::String makeId (int source, int destination);

    void paint (juce::Graphics& g) override;
    void resized() override {}

    juce::Colour positiveColour;
    juce::Colour negativeColour;
    float layoutUnit = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixCellComponent)
};
