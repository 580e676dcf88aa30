/*
 * Shows the routing amounts as a table of sliders and reports edits to listeners. The table asks
 * refreshComponentForCell for each cell it shows, which reads the amount from the router and
 * stamps the route into the slider's component ID. When the user moves a slider, that ID is parsed
 * back into source and destination and the amount goes to the listeners; the router is not written
 * here. The layout unit has to be set before resized and before a refresh, as the cells take a
 * copy of it.
 */
#include "editor/pages/matrix/TessamModRoutingComponent.h"

#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"
#include "editor/pages/matrix/MatrixCellComponent.h"
#include "engine/voice/TessamModulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
int nearest (float x)
{
    return static_cast<int> (std::lrint (x));
}

juce::Colour withAlpha (juce::Colour colour, int alpha)
{
    return colour.withAlpha (static_cast<juce::uint8> (alpha));
}
} // namespace

TessamModRoutingComponent::TessamModRoutingComponent (TessamModRouter& routerToShow)
    : router (routerToShow)
    , layoutUnit (static_cast<float> (getWidth()) * 0.01f)
    , table ({}, this)
{
    addAndMakeVisible (table);

    table.setColour (juce::ListBox::textColourId, Palette::text);
    table.setColour (juce::ListBox::backgroundColourId, withAlpha (Palette::panel, 0));
    table.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, withAlpha (Palette::accent, 0x80));
    table.getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, withAlpha (Palette::accent, 0x80));

    auto& header = table.getHeader();
    header.setColour (juce::TableHeaderComponent::textColourId, Palette::accent);
    // The header is transparent because the captions are painted by this component, beneath the
    // table; an opaque header would cover them.
    header.setColour (juce::TableHeaderComponent::backgroundColourId, withAlpha (Palette::panel, 0));
    // Without mouse clicks the user cannot drag, resize or sort the columns.
    header.setInterceptsMouseClicks (false, false);

    // The columns have no names of their own, since paint draws the captions, and the width of 10
    // only holds until resized sets the real one.
    header.addColumn ({}, nameColumnId, 10);
    for (int source = 0; source < TessamModulation::numSources; ++source)
        header.addColumn ({}, sourceColumnId (source), 10);
}

void TessamModRoutingComponent::setLayoutUnit (float u)
{
    layoutUnit = u;
}

void TessamModRoutingComponent::addListener (Listener* listener)
{
    // Null and repeated listeners are ignored, so each one is called once per edit. The pointers
    // are not owned: a listener must remove itself before it is destroyed.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void TessamModRoutingComponent::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void TessamModRoutingComponent::setHighlightedDestination (int destination)
{
    // Both rows are repainted here: when the new row already held the selection (after a click on
    // its name), selecting it again would repaint neither.
    const int previous = std::exchange (highlightedDestination, destination);

    // Selecting the row also scrolls it into view and drops any earlier selection.
    if (juce::isPositiveAndBelow (destination, getNumRows()))
        table.selectRow (destination, false, true);
    else
        table.deselectAllRows();

    for (const int row : {previous, destination})
        if (juce::isPositiveAndBelow (row, getNumRows()))
            table.repaintRow (row);
}

void TessamModRoutingComponent::refreshAmounts()
{
    // Makes the table refresh its visible cells through refreshComponentForCell, which reads the
    // amounts again.
    table.updateContent();
}

//==============================================================================
void TessamModRoutingComponent::parentHierarchyChanged()
{
    refreshAmounts();
}

void TessamModRoutingComponent::resized()
{
    const float u = layoutUnit;

    // The row height stays at least one pixel, even while the layout unit is still 0.
    table.setRowHeight (std::max (1, nearest (4.0f * u)));
    table.setBounds (getLocalBounds());

    auto& header = table.getHeader();
    header.setSize (header.getWidth(), nearest (4.0f * u));
    // The header's height has just changed, so the table must lay itself out again, or the rows
    // would still start at the old height.
    table.resized();

    // With u = 10 the name column is 170 pixels wide and each source column 51.
    header.setColumnWidth (nameColumnId, nearest (17.0f * u));
    for (int source = 0; source < TessamModulation::numSources; ++source)
        header.setColumnWidth (sourceColumnId (source), nearest (5.1f * u));
}

void TessamModRoutingComponent::paint (juce::Graphics& g)
{
    const auto& header = table.getHeader();

    // The header moves with the table's content when it scrolls sideways; the captions follow.
    const auto headerOrigin = table.getPosition() + header.getPosition();

    g.setFont (windowFont (*this, 1.25f * layoutUnit));

    for (int source = 0; source < TessamModulation::numSources; ++source)
    {
        // Sources from note onwards are gold, those before it have the accent colour.
        g.setColour (source >= TessamModulation::note ? Palette::gold : Palette::accent);

        const auto cell = header.getColumnPosition (header.getIndexOfColumnId (sourceColumnId (source), true));
        g.drawText (TessamModulation::sourceNames[source], cell.translated (headerOrigin.x, headerOrigin.y),
                    juce::Justification::centred, true);
    }
}

//==============================================================================
int TessamModRoutingComponent::getNumRows()
{
    return TessamModulation::numDestinations;
}

void TessamModRoutingComponent::paintRowBackground (juce::Graphics& g, int row, int width, int, bool)
{
    // Compares with the stored destination and not with the selected flag, because a click on a
    // name selects a row without highlighting it.
    if (row == highlightedDestination)
        g.fillAll (Palette::window);

    g.setColour (withAlpha (Palette::accent, 0x80));
    g.drawLine (0.0f, 0.0f, static_cast<float> (width), 0.0f);
}

void TessamModRoutingComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const float u = layoutUnit;
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    g.setFont (windowFont (*this, 1.25f * u));
    g.setColour (row == highlightedDestination ? Palette::text : Palette::accent);

    // Only the name column has text here; the source columns are covered by their slider
    // components.
    if (columnId == nameColumnId && juce::isPositiveAndBelow (row, getNumRows()))
        g.drawText (TessamModulation::destinationNames[row],
                    juce::Rectangle<float> (u, 0.0f, std::max (0.0f, w - 2.0f * u), h),
                    juce::Justification::centredRight, true);

    g.setColour (withAlpha (Palette::accent, 0x80));
    g.drawLine (w, u, w, h - u, 0.2f * u);
}

juce::Component* TessamModRoutingComponent::refreshComponentForCell (int row, int columnId, bool,
                                                                     juce::Component* existingComponent)
{
    // The table hands over the old component, which must be either returned or deleted. Holding it
    // here deletes it on each path that does not release it.
    std::unique_ptr<juce::Component> existing (existingComponent);

    const int source = columnId - sourceColumnId (0);
    const int destination = row;

    // The name column gives source -1 and so gets no component; the table then relies on paintCell
    // alone.
    if (row >= getNumRows() || !juce::isPositiveAndBelow (source, static_cast<int> (TessamModulation::numSources)))
        return nullptr;

    std::unique_ptr<MatrixCellComponent> cell;
    // A cell is reused where possible. It already has this listener, which is added only on
    // creation.
    if (dynamic_cast<MatrixCellComponent*> (existing.get()) != nullptr)
        cell.reset (static_cast<MatrixCellComponent*> (existing.release()));
    else
    {
        cell = std::make_unique<MatrixCellComponent>();
        cell->addListener (this);
    }

    // Shows the amount only: a refresh writes nothing back into the matrix.
    cell->layoutUnit = layoutUnit;
    // The router holds fractions and the slider percentages: 0.25 shows as 25.
    cell->setValue (static_cast<double> (router.getConnectionAmount (source, destination)) * 100.0,
                    juce::dontSendNotification);
    // The table may reuse a cell for another row while scrolling, so the ID must be renewed, or
    // edits would go to the previous route.
    cell->setComponentID (MatrixCellComponent::makeId (source, destination));
    cell->setVisible (true);
    return cell.release();
}

//==============================================================================
bool TessamModRoutingComponent::parseCellId (const juce::String& id, int& source, int& destination)
{
    // Two short decimal numbers, so that reading them cannot overflow.
    const auto isIndex = [] (const juce::String& text)
    { return text.isNotEmpty() && text.length() <= 2 && text.containsOnly ("0123456789"); };

    // The destination comes first, as in makeId: "12 3" is destination 12, source 3.
    const auto parts = juce::StringArray::fromTokens (id, " ", {});
    if (parts.size() != 2 || !isIndex (parts[0]) || !isIndex (parts[1]))
        return false;

    // Both outputs are written before the range check, so callers may use them only when the
    // result is true.
    destination = parts[0].getIntValue();
    source = parts[1].getIntValue();
    return juce::isPositiveAndBelow (source, static_cast<int> (TessamModulation::numSources)) &&
           juce::isPositiveAndBelow (destination, static_cast<int> (TessamModulation::numDestinations));
}

void TessamModRoutingComponent::sliderValueChanged (juce::Slider* slider)
{
    int source = 0;
    int destination = 0;
    if (!parseCellId (slider->getComponentID(), source, destination))
        return;

    const auto amount = static_cast<float> (slider->getValue() * 0.01);
    // Running backwards lets a listener remove itself during the call without another being
    // skipped.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->modRoutingAmountChanged (source, destination, amount);
}

// A route is reported as cleared only when the drag ends at 0. Passing through 0 during a drag is
// just another change of amount, so the route survives until the mouse is released.
void TessamModRoutingComponent::sliderDragEnded (juce::Slider* slider)
{
    int source = 0;
    int destination = 0;
    // The exact comparison works because the slider snaps to whole steps from -100, which hit 0
    // exactly.
    if (slider->getValue() != 0.0 || !parseCellId (slider->getComponentID(), source, destination))
        return;

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->modRoutingCleared (source, destination);
}
