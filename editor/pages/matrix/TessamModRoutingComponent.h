#pragma once

#include "core/processor/TessamModRoutingListener.h"
#include "engine/voice/TessamModRouter.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The MATRIX page: a table with a row per modulation destination and a column per source, each
// cell one route of voice 0's matrix. The table only reads the matrix; every edit a user makes on
// a cell goes to the listeners (the processor writes it into every voice). One destination row
// can be highlighted, for the control the user is dragging.
class TessamModRoutingComponent : public juce::Component,
                                  private juce::Slider::Listener,
                                  private juce::TableListBoxModel
{
public:
    using Listener = TessamModRoutingComponentListener;

    static constexpr int nameColumnId = 1;

    // The router is read, never written, and must outlive the table.
    explicit TessamModRoutingComponent (TessamModRouter& router);

    // Read by the next layout and by each cell refresh.
    void setLayoutUnit (float u);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    // An index outside 0..35 highlights nothing.
    void setHighlightedDestination (int destination);

    // The cells shown read voice 0's amounts again (after a preset or the host state changed
    // the matrix); nothing is written. Also done whenever the page is shown.
    void refreshAmounts();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

private:
    static int sourceColumnId (int source) noexcept { return source + 2; }

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool selected,
                                              juce::Component* existingComponent) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider* slider) override;

    // The route a cell edits, or false when its ID names none.
    static bool parseCellId (const juce::String& id, int& source, int& destination);

    TessamModRouter& router;
    float layoutUnit = 0.0f;
    int highlightedDestination = -1;
    juce::Array<Listener*> listeners;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamModRoutingComponent)
};
