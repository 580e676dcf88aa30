#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetViewer;

// One column of the preset browser: a list of the children of one tree node. Choosing a row
// hands that child to the browser.
class PresetViewerColumn : public juce::Component, public juce::ListBoxModel
{
public:
    PresetViewerColumn (PresetViewer& owner, const juce::ValueTree& nodeToList, int indexOfColumn);

    void paint (juce::Graphics&) override {}
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void setLayoutUnit (float u) noexcept { layoutUnit = u; }

    const juce::ValueTree& getNode() const noexcept { return node; }
    int getColumnIndex() const noexcept { return columnIndex; }
    juce::ListBox& getListBox() noexcept { return *listBox; }

private:
    void layOutList();

    PresetViewer& viewer;
    juce::ValueTree node;
    int columnIndex;
    std::unique_ptr<juce::ListBox> listBox;
    float layoutUnit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetViewerColumn)
};
