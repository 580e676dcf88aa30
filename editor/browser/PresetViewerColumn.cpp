/*
 * Lists the children of one tree node as coloured pills and hands the chosen child, with this
 * column's index, to the browser. The list box asks for the row count and the painting of each row
 * when it needs them, so no copy of the rows is kept here. A changed selection and a click on a
 * selected row both end in the browser's itemSelected. A new layout unit reaches the painting at
 * once, but row height and scroll bar only at the next resized().
 */
#include "editor/browser/PresetViewerColumn.h"

#include "editor/browser/PresetTree.h"
#include "editor/browser/PresetViewer.h"
#include "editor/look/Palette.h"

PresetViewerColumn::PresetViewerColumn (PresetViewer& owner, const juce::ValueTree& nodeToList, int indexOfColumn)
    : viewer (owner)
    , node (nodeToList)
    , columnIndex (indexOfColumn)
    , listBox (std::make_unique<juce::ListBox> (juce::String(), this))
    , layoutUnit (owner.getLayoutUnit())
{
    // Several rows can be selected, yet only one child at a time is handed to the browser.
    listBox->setMultipleSelectionEnabled (true);
    listBox->setColour (juce::ListBox::backgroundColourId, Palette::panel.withAlpha ((juce::uint8) 0));
    listBox->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId,
                                               Palette::accent.withAlpha ((juce::uint8) 0x1a));
    addAndMakeVisible (*listBox);
    layOutList();
}

void PresetViewerColumn::resized()
{
    layOutList();
}

void PresetViewerColumn::layOutList()
{
    // Truncated to whole pixels, 27 at u = 9; the lower bound keeps a tiny unit from giving rows
    // of no height.
    listBox->setRowHeight (juce::jmax (1, (int) (3.0f * layoutUnit)));
    listBox->setBounds (getLocalBounds());

    const int thickness = (int) (1.5f * layoutUnit);
    // At u = 9 the bar is 13 pixels wide; a unit below 2/3 truncates to 0 and takes the look's
    // default width instead.
    listBox->getViewport()->setScrollBarThickness (thickness > 0 ? thickness
                                                                 : getLookAndFeel().getDefaultScrollbarWidth());
}

int PresetViewerColumn::getNumRows()
{
    return node.isValid() ? node.getNumChildren() : 0;
}

void PresetViewerColumn::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // The list box may ask for a row past the last child; getChild then returns an invalid tree
    // and nothing is drawn.
    const auto child = node.getChild (row);
    if (!child.isValid())
        return;

    const float u = layoutUnit;
    const juce::Rectangle<float> pill (0.2f * u, 0.2f * u, juce::jmax ((float) width - 0.4f * u, 0.0f),
                                       juce::jmax ((float) height - 0.4f * u, 0.0f));

    const bool folder = PresetTree::isFolder (child);
    const auto fill = folder ? Palette::accent : Palette::coral;
    g.setColour (rowIsSelected ? fill : fill.withAlpha ((juce::uint8) (folder ? 0x26 : 0x40)));
    g.fillRoundedRectangle (pill, 0.5f * u);

    // The name keeps a margin of 1 u inside the row's pill on both sides, so that a shortened
    // name shows its ellipsis.
    g.setColour (rowIsSelected ? Palette::panel : Palette::text);
    g.setFont (1.5f * u);
    g.drawText (child[PresetTree::nameProperty].toString(),
                juce::Rectangle<float> (1.2f * u, 0.2f * u, juce::jmax ((float) width - 2.4f * u, 0.0f),
                                        juce::jmax ((float) height - 0.4f * u, 0.0f)),
                juce::Justification::centredLeft, true);
}

// Clicking a row that is already selected changes no selection, so selectedRowsChanged stays
// silent and this call is what chooses the row again. A mouse that has moved since the press
// counts as a drag and chooses nothing.
void PresetViewerColumn::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    // A click that deselected its row (a modifier click) chooses nothing.
    if (event.getDistanceFromDragStart() == 0 && listBox->isRowSelected (row))
        viewer.itemSelected (node.getChild (row), columnIndex);
}

void PresetViewerColumn::selectedRowsChanged (int lastRowSelected)
{
    // With nothing selected the row is -1, and getChild gives the invalid node that the browser
    // takes as a cleared selection.
    viewer.itemSelected (node.getChild (lastRowSelected), columnIndex);
}
