/*
 * Opens the modulation routing table on a processor's first voice and checks both directions: what
 * the cells show of the router, and what gestures on the cells send to listeners. The processor is
 * itself a listener of the page, so an edit travels from cell to page to processor and on into the
 * voices' routers, while a second listener records the same calls in order. Snapshots of the
 * routers, compared to the bit, show that displaying, scrolling or refreshing writes nothing back.
 * open() has to run before the page, its table or its cells are used.
 */
#include "editor/look/CustomLookAndFeel.h"
#include "editor/look/Palette.h"
#include "editor/pages/matrix/MatrixCellComponent.h"
#include "editor/pages/matrix/TessamModRoutingComponent.h"
#include "engine/voice/TessamModulation.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PresetFixtures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

namespace
{
// What the routing table tells its listeners, in order.
class RecordingRoutingListener final : public TessamModRoutingComponent::Listener
{
public:
    // One notification of either kind, so that changes and clears share a single ordered list.
    struct Call
    {
        bool cleared;
        int source;
        int destination;
        float amount;

        bool operator== (const Call& other) const
        {
            // Amounts are compared exactly, without a tolerance, so an expected 0.04f must be the
            // very float the table sends.
            return std::tie (cleared, source, destination, amount) ==
                   std::tie (other.cleared, other.source, other.destination, other.amount);
        }
    };

    static Call changed (int source, int destination, float amount) { return {false, source, destination, amount}; }
    // A clear carries no amount; the fixed 0 lets two clears of the same route compare equal.
    static Call cleared (int source, int destination) { return {true, source, destination, 0.0f}; }

    void modRoutingAmountChanged (int source, int destination, float amount) override
    {
        calls.push_back (changed (source, destination, amount));
    }

    void modRoutingCleared (int source, int destination) override { calls.push_back (cleared (source, destination)); }

    // Grows until a test empties it, which is needed between gestures that are checked separately.
    std::vector<Call> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// recorder. It makes a failed comparison read like "changed (4, 1, 0.04)".
void PrintTo (const RecordingRoutingListener::Call& call, std::ostream* os)
{
    *os << (call.cleared ? "cleared (" : "changed (") << call.source << ", " << call.destination;
    if (!call.cleared)
        *os << ", " << call.amount;
    *os << ")";
}

// Gives the float's representation as an integer. Comparing these is stricter than comparing
// floats: 0 and -0 differ, and a NaN equals itself when its bits are unchanged.
std::uint32_t bitsOf (float value)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

// A voice's routing to the last bit: the connection list in order with every gain, and the
// amount reported for every pair (the remembered pitch-bend amounts included).
struct VoiceRouting
{
    std::vector<std::tuple<int, int, std::uint32_t>> connections;
    // Laid out source by source: the pair (source, destination) is at source * numDestinations +
    // destination.
    std::vector<std::uint32_t> amounts;

    bool operator== (const VoiceRouting& other) const
    {
        return connections == other.connections && amounts == other.amounts;
    }
};

// Copies the routing of each voice, in the order forEachVoice visits them, into plain values. A
// snapshot therefore stays as it was when the routers change later, and two of them can be
// compared with ==.
std::vector<VoiceRouting> routingOfEveryVoice (TessamAudioProcessor& processor)
{
    std::vector<VoiceRouting> voices;

    processor.forEachVoice (
        [&voices] (TessamSynthVoice& voice)
        {
            auto& router = voice.getRouter();
            VoiceRouting routing;

            for (int i = 0; i < router.getNumConnections(); ++i)
            {
                const auto* connection = router.getConnection (i);
                routing.connections.emplace_back (connection->source, connection->destination,
                                                  bitsOf (connection->gain.load()));
            }

            // Asks for pairs without a connection too, because an amount can be remembered where
            // the list has no entry.
            for (int source = 0; source < TessamModulation::numSources; ++source)
                for (int destination = 0; destination < TessamModulation::numDestinations; ++destination)
                    routing.amounts.push_back (bitsOf (router.getConnectionAmount (source, destination)));

            voices.push_back (routing);
        });

    return voices;
}

// Searches the connection list instead of reading the amount, so a route that exists with a gain
// of 0 still counts.
bool hasRoute (TessamSynthVoice& voice, int source, int destination)
{
    auto& router = voice.getRouter();
    for (int i = 0; i < router.getNumConnections(); ++i)
        if (const auto* connection = router.getConnection (i);
            connection != nullptr && connection->source == source && connection->destination == destination)
            return true;
    return false;
}

// Tests compare the result with numVoices or 0; a value in between means that an edit reached only
// some of the voices.
int voicesWithRoute (TessamAudioProcessor& processor, int source, int destination)
{
    int count = 0;
    processor.forEachVoice ([&] (TessamSynthVoice& voice) { count += hasRoute (voice, source, destination) ? 1 : 0; });
    return count;
}

// True when some nearly opaque pixel of the area is within tolerance of the colour.
bool areaShows (const ComponentPixels& pixels, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // The alpha condition leaves out faint antialiased edges, whose colour could pass for
            // a match by chance.
            const auto pixel = pixels.at (x, y);
            if (pixel.getAlpha() > 0xe0 && ComponentPixels::close (pixel, colour, tolerance))
                return true;
        }
    return false;
}

class RoutingTableTest : public ::testing::Test
{
protected:
    static constexpr float u = 10.2f;

    // The table's geometry at u = 10.2 (nearest whole pixels).
    static constexpr int headerHeight = 41;
    static constexpr int rowHeight = 41;
    static constexpr int nameWidth = 173;
    static constexpr int cellWidth = 52;

    // Takes the look off the page before the members are destroyed. The page is dereferenced
    // without a check, so each test has to have called open() by then.
    ~RoutingTableTest() override { page->setLookAndFeel (nullptr); }

    // Builds a new page, replacing and destroying the one from an earlier call; pointers to old
    // cells are then invalid. At u = 10.2 the page is 918 pixels wide and 293.53, rounded to 294,
    // high.
    void open (float unit = u)
    {
        page = std::make_unique<TessamModRoutingComponent> (processor->getFirstVoiceModRouter());
        page->setLookAndFeel (&look);
        // Without this the gestures would reach the recorder but change no router.
        page->addListener (&*processor);
        page->setLayoutUnit (unit);
        page->setBounds (0, 0, static_cast<int> (90.0f * unit), static_cast<int> (std::lrint (259.0f / 9.0f * unit)));
        dispatchPendingMessages(); // the header reports new column widths asynchronously
    }

    // Throws when the page has no table, which GoogleTest reports as a failure of the running
    // test.
    juce::TableListBox& table()
    {
        for (auto* child : page->getChildren())
            if (auto* found = dynamic_cast<juce::TableListBox*> (child))
                return *found;
        throw std::logic_error ("no table");
    }

    // Can return null: a list box keeps components for the rows on screen, so a row that is
    // scrolled away has no cell to find. Callers check the pointer before they use it.
    MatrixCellComponent* cell (int source, int destination)
    {
        return dynamic_cast<MatrixCellComponent*> (findById (*page, MatrixCellComponent::makeId (source, destination)));
    }

    // The cell's area in page pixels, for rows shown from the top.
    static juce::Rectangle<int> cellArea (int source, int destination)
    {
        // Sources run across and destinations down: source 4 with destination 1 starts at x = 173
        // + 4 * 52 = 381 and y = 41 + 41 = 82.
        return {nameWidth + cellWidth * source, headerHeight + rowHeight * destination, cellWidth, rowHeight};
    }

    static juce::Rectangle<int> nameArea (int destination)
    {
        return {0, headerHeight + rowHeight * destination, nameWidth, rowHeight};
    }

    // Scrolls the table with the mouse wheel, down and back up.
    void scrollAround()
    {
        // Scrolling makes the table hand its row components to other rows and set their values
        // again, which is when a cell could send a rounded amount back by mistake.
        MouseGestures mouse (table());
        for (int i = 0; i < 12; ++i)
            mouse.wheel ({20.0f, 100.0f}, -0.5f);
        dispatchPendingMessages();
        for (int i = 0; i < 12; ++i)
            mouse.wheel ({20.0f, 100.0f}, 0.5f);
        dispatchPendingMessages();
    }

    // Declared first and so destroyed last: the page shows a router that belongs to this
    // processor. The look comes before the page for the same reason.
    ProcessorOnTemporaryFolder processor;
    CustomLookAndFeel look;
    std::unique_ptr<TessamModRoutingComponent> page;
    RecordingRoutingListener recorder;
};
} // namespace

TEST_F (RoutingTableTest, OpeningScrollingAndLoadingAPresetLeaveEveryVoiceUnchanged)
{
    // Amounts that whole percent cannot hold, and a pitch-bend amount the router remembers.
    processor->modRoutingAmountChanged (TessamModulation::flfo1, TessamModulation::filter1Res, 0.333f);
    // Rounded to whole percent, these two would become -0.13 and 0.01, so a cell writing back what
    // it shows would change the bits.
    processor->modRoutingAmountChanged (TessamModulation::flfo2, TessamModulation::filter2Res, -0.127f);
    processor->modRoutingAmountChanged (TessamModulation::noteRandom, TessamModulation::feg1Amplitude, 0.0051f);
    processor->modRoutingAmountChanged (TessamModulation::bend, TessamModulation::filter1Freq, 0.125f);
    // Taken before the page exists, so that whatever its construction does is covered as well.
    const auto beforeOpening = routingOfEveryVoice (*processor);

    open();
    scrollAround();
    page->setHighlightedDestination (33);
    page->setHighlightedDestination (-1);
    table().updateContent();
    dispatchPendingMessages();
    EXPECT_EQ (routingOfEveryVoice (*processor), beforeOpening);

    processor->loadPresetFromText (presetText ("<SignalMatrix>"
                                               "<Connection Source=\"4\" Destination=\"1\" Gain=\"0.3337\"/>"
                                               "<Connection Source=\"9\" Destination=\"33\" Gain=\"-0.9999\"/>"
                                               "<Connection Source=\"0\" Destination=\"25\" Gain=\"1\"/>"
                                               "</SignalMatrix>"));
    // The preset has replaced the routing, so the comparison needs a new starting point.
    const auto afterLoading = routingOfEveryVoice (*processor);
    // Makes sure that the preset really arrived; otherwise the comparison below would only show
    // that nothing happened.
    ASSERT_FLOAT_EQ (processor->getFirstVoiceModRouter().getConnectionAmount (4, 1), 0.3337f);

    table().updateContent();
    scrollAround();
    page->setHighlightedDestination (33);
    table().updateContent();
    dispatchPendingMessages();
    EXPECT_EQ (routingOfEveryVoice (*processor), afterLoading);

    // Row 33 was scrolled into view above; highlighting row 0 brings the top rows back, so that
    // destination 1 has a cell again.
    page->setHighlightedDestination (0);
    ASSERT_NE (cell (4, 1), nullptr);
    EXPECT_EQ (cell (4, 1)->getValue(), 33.0) << "the cell shows the preset's amount in whole percent";
}

TEST_F (RoutingTableTest, ShowingThePageOrRefreshingItRereadsAPresetsAmounts)
{
    open();
    juce::Component window;
    window.addAndMakeVisible (*page);

    // Loads a preset whose matrix has the single route from source 4 to destination 1, with the
    // gain given as text.
    const auto loadWithAmount = [this] (const char* gain)
    {
        processor->loadPresetFromText (presetText (juce::String ("<SignalMatrix><Connection Source=\"4\" "
                                                                 "Destination=\"1\" Gain=\"") +
                                                   gain + "\"/></SignalMatrix>"));
    };

    loadWithAmount ("0.5");
    window.removeChildComponent (page.get()); // another page is shown, then the MATRIX page again
    window.addAndMakeVisible (*page);
    // refreshAmounts() has not been called since the preset was loaded, so the 50 has to come from
    // the page being shown again.
    ASSERT_NE (cell (4, 1), nullptr);
    EXPECT_EQ (cell (4, 1)->getValue(), 50.0);

    loadWithAmount ("-0.2501");
    // The router holds -0.2501 while the cell will show -25; the refresh must not replace the
    // first by the second.
    const auto loaded = routingOfEveryVoice (*processor);
    page->refreshAmounts();
    dispatchPendingMessages();
    EXPECT_EQ (cell (4, 1)->getValue(), -25.0);
    EXPECT_EQ (routingOfEveryVoice (*processor), loaded);
}

TEST_F (RoutingTableTest, CellsShowVoiceZerosAmountAsNumberAndBar)
{
    struct Case
    {
        const char* what;
        int source;
        int destination;
        // Empty means that no route is made for this cell, which is a different state from a route
        // with amount 0.
        std::optional<float> amount;
        double shownValue;
    };
    const Case cases[] = {
        {"35 % with a bar of 0.28 c to the right", TessamModulation::flfo1, TessamModulation::filter1Res, 0.35f, 35.0},
        {"-100 % with a coral bar of 0.8 c to the left", TessamModulation::flfo2, TessamModulation::filter2Freq, -1.0f,
         -100.0},
        {"no route: the grey inset", TessamModulation::sampleAndHold, TessamModulation::filter2Res, std::nullopt, 0.0},
    };

    // The routes are set before open(), so the page has to read them while it is being built.
    for (const auto& c : cases)
        if (c.amount)
            processor->modRoutingAmountChanged (c.source, c.destination, *c.amount);

    open();
    const ComponentPixels pixels (*page);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NE (cell (c.source, c.destination), nullptr);
        EXPECT_EQ (cell (c.source, c.destination)->getValue(), c.shownValue);

        const auto area = cellArea (c.source, c.destination);
        const int centre = area.getX() + cellWidth / 2;
        const int barRow = area.getY() + 35; // the bar's line lies at h - u/2 = 35.9, 2 pixels thick
        // Ends 27 pixels below the cell's top, well above the bar, so an accent pixel found here
        // belongs to the number and not to the bar.
        const auto textArea = area.reduced (6).withTrimmedBottom (8);

        if (!c.amount)
        {
            EXPECT_TRUE (ComponentPixels::close (pixels.at (centre, area.getCentreY()),
                                                 Palette::grey.withAlpha (static_cast<juce::uint8> (0x40))));
            EXPECT_FALSE (areaShows (pixels, area.reduced (6), Palette::accent));
            continue;
        }

        // Half a cell is 26 pixels and one percent is 0.008 of that: 35 % gives 7.28, cut to 7,
        // and -100 % gives -20.8, cut to -20.
        const int barEnd = static_cast<int> (26.0f * 0.008f * static_cast<float> (c.shownValue));
        const auto barColour = *c.amount > 0.0f ? Palette::accent : Palette::coral;
        // Four probes along the bar: its middle, 2 pixels inside its end, 3 pixels past its end
        // and 3 pixels on the other side of the centre. For 35 % they lie at centre + 3, + 5, + 10
        // and - 3; for -100 % at centre - 10, - 18, - 23 and + 3.
        EXPECT_TRUE (ComponentPixels::close (pixels.at (centre + barEnd / 2, barRow), barColour));
        EXPECT_TRUE (ComponentPixels::close (pixels.at (centre + barEnd - (barEnd > 0 ? 2 : -2), barRow), barColour));
        EXPECT_FALSE (ComponentPixels::close (pixels.at (centre + barEnd + (barEnd > 0 ? 3 : -3), barRow), barColour));
        EXPECT_FALSE (ComponentPixels::close (pixels.at (centre - (barEnd > 0 ? 3 : -3), barRow), barColour));

        EXPECT_TRUE (areaShows (pixels, textArea, Palette::accent)) << "the number, in the accent colour";
        EXPECT_FALSE (areaShows (pixels, textArea, Palette::coral));
    }
}

TEST_F (RoutingTableTest, DragSendsAmountsInOrderAndAReleaseAtZeroClearsTheRouteInEveryVoice)
{
    open();
    page->addListener (&recorder);
    // A new processor may already have connections, so the count at the end is compared with this
    // one and not with 0.
    const int defaultConnections = processor->getFirstVoiceModRouter().getNumConnections();
    using L = RecordingRoutingListener;

    ASSERT_NE (cell (TessamModulation::flfo1, TessamModulation::filter1Res), nullptr);
    MouseGestures mouse (*cell (TessamModulation::flfo1, TessamModulation::filter1Res));

    // Each step of 5 pixels is worth 4 percentage points, so 25 pixels to the right lead from 0 to
    // 20 %. The release happens where the last drag ended and adds no call.
    mouse.press ({26.0f, 20.0f});
    for (int dx = 5; dx <= 25; dx += 5)
        mouse.dragTo ({26.0f + static_cast<float> (dx), 20.0f});
    mouse.release ({51.0f, 20.0f});

    EXPECT_EQ (recorder.calls,
               (std::vector<L::Call>{L::changed (4, 1, 0.04f), L::changed (4, 1, 0.08f), L::changed (4, 1, 0.12f),
                                     L::changed (4, 1, 0.16f), L::changed (4, 1, 0.2f)}));
    processor->forEachVoice ([] (TessamSynthVoice& voice)
                             { EXPECT_FLOAT_EQ (voice.getRouter().getConnectionAmount (4, 1), 0.2f); });
    EXPECT_EQ (voicesWithRoute (*processor, 4, 1), TessamAudioProcessor::numVoices);

    // The second drag starts from the 20 % left by the first and takes the same 25 pixels back to
    // 0. The change to 0 is heard first and the clear last.
    recorder.calls.clear();
    mouse.press ({26.0f, 20.0f});
    for (int dx = 5; dx <= 25; dx += 5)
        mouse.dragTo ({26.0f - static_cast<float> (dx), 20.0f});
    mouse.release ({1.0f, 20.0f});

    EXPECT_EQ (recorder.calls,
               (std::vector<L::Call>{L::changed (4, 1, 0.16f), L::changed (4, 1, 0.12f), L::changed (4, 1, 0.08f),
                                     L::changed (4, 1, 0.04f), L::changed (4, 1, 0.0f), L::cleared (4, 1)}));
    EXPECT_EQ (voicesWithRoute (*processor, 4, 1), 0);
    // The route is gone from the list, not merely set to 0, and no other connection was lost with
    // it.
    EXPECT_EQ (processor->getFirstVoiceModRouter().getNumConnections(), defaultConnections);
}

TEST_F (RoutingTableTest, DoubleClickOrAltClickReturnsACellToZeroAndClearsTheRoute)
{
    using L = RecordingRoutingListener;

    for (const bool altClick : {false, true})
    {
        SCOPED_TRACE (altClick ? "Alt-click" : "double-click");
        // Set again in each pass, because the gesture of the pass before has cleared the route.
        processor->modRoutingAmountChanged (TessamModulation::sampleAndHold, TessamModulation::filter2Freq, 0.4f);
        open();
        page->addListener (&recorder);
        recorder.calls.clear();

        // Fetched after open(), since each pass has a new page with new cells.
        auto* shown = cell (TessamModulation::sampleAndHold, TessamModulation::filter2Freq);
        ASSERT_NE (shown, nullptr);
        ASSERT_EQ (shown->getValue(), 40.0);

        if (altClick)
            MouseGestures (*shown, juce::ModifierKeys::altModifier).click ({26.0f, 20.0f});
        else
            MouseGestures (*shown).doubleClick ({26.0f, 20.0f});

        // One gesture brings two calls: listeners hear the amount fall to 0 before the route is
        // cleared.
        EXPECT_EQ (recorder.calls, (std::vector<L::Call>{L::changed (6, 2, 0.0f), L::cleared (6, 2)}));
        EXPECT_EQ (voicesWithRoute (*processor, 6, 2), 0);
        page->removeListener (&recorder);
    }
}

TEST_F (RoutingTableTest, ACellsIdNamesDestinationThenSourceAndListenersHearSourceFirst)
{
    open();
    page->addListener (&recorder);
    page->setHighlightedDestination (TessamModulation::grainPosition); // scrolls the row into view

    // Below the header the page has room for about six rows of 41 pixels, so row 12 has no cell
    // until the highlight scrolls to it.
    auto* shown = cell (TessamModulation::flfo2, TessamModulation::grainPosition);
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getComponentID(), "12 5");

    // One small wheel step from 0 gives a single positive change, and no clear because the amount
    // does not end at 0.
    MouseGestures (*shown).wheel ({26.0f, 20.0f}, 0.1f);
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_FALSE (recorder.calls[0].cleared);
    EXPECT_EQ (recorder.calls[0].source, 5);
    EXPECT_EQ (recorder.calls[0].destination, 12);
    EXPECT_GT (recorder.calls[0].amount, 0.0f);
    EXPECT_FLOAT_EQ (processor->getFirstVoiceModRouter().getConnectionAmount (5, 12), recorder.calls[0].amount);
}

TEST_F (RoutingTableTest, ACellWhoseIdNamesNoRouteReachesNoListener)
{
    open();
    page->addListener (&recorder);
    const auto before = routingOfEveryVoice (*processor);

    // One real cell is used throughout and only its id is replaced, so a difference in what
    // listeners hear comes from the id alone.
    auto* shown = cell (0, 0);
    ASSERT_NE (shown, nullptr);

    // Ends where it began, at 0, so on a valid route it produces changes and then a clear.
    const auto dragRightAndBack = [shown]
    {
        MouseGestures mouse (*shown);
        mouse.press ({26.0f, 20.0f});
        mouse.dragTo ({46.0f, 20.0f});
        mouse.dragTo ({26.0f, 20.0f});
        mouse.release ({26.0f, 20.0f});
    };

    // Covers a destination and a source one past the last, negative numbers, a number too large
    // for a 32-bit int, too few and too many parts, text, and a leading space.
    for (const char* id : {"36 0", "0 14", "-1 3", "3 -1", "99999999999 1", "3", "3 4 5", "x y", "", " 0 0"})
    {
        SCOPED_TRACE (id);
        shown->setComponentID (id);
        dragRightAndBack();
        EXPECT_TRUE (recorder.calls.empty());
        // Keeps a call caused by one id from failing the ids after it.
        recorder.calls.clear();
    }
    EXPECT_EQ (routingOfEveryVoice (*processor), before);

    // The highest destination and source that are accepted, one below the refused 36 and 14. The
    // id has the destination first, the recorded call the source.
    shown->setComponentID ("35 13");
    dragRightAndBack();
    EXPECT_FALSE (recorder.calls.empty()) << "the same gestures on a valid route are heard";
    EXPECT_EQ (recorder.calls.back(), RecordingRoutingListener::cleared (13, 35));
}

TEST_F (RoutingTableTest, TheHighlightedRowFollowsSetHighlightedDestination)
{
    open();

    // Draws the page anew on each call and checks the first five rows, those in the list lit and
    // the others unlit. The row positions are counted from the top, so the table must not be
    // scrolled.
    const auto expectHighlighted = [this] (std::initializer_list<int> highlighted)
    {
        const ComponentPixels pixels (*page);
        for (int row = 0; row < 5; ++row)
        {
            SCOPED_TRACE ("row " + std::to_string (row));
            const bool on = std::find (highlighted.begin(), highlighted.end(), row) != highlighted.end();
            // Close to the left edge, so that the background is sampled and not a letter of the
            // name.
            const auto background = pixels.at (5, nameArea (row).getCentreY());
            EXPECT_EQ (ComponentPixels::close (background, Palette::window), on);
            // The page is drawn without a parent behind it, so an unlit row leaves the pixel fully
            // transparent.
            EXPECT_EQ (background.getAlpha() == 0, !on);
            EXPECT_EQ (areaShows (pixels, nameArea (row), Palette::text), on) << "name in the text colour";
            EXPECT_EQ (areaShows (pixels, nameArea (row), Palette::accent), !on) << "name in the accent colour";
        }
    };

    expectHighlighted ({});
    page->setHighlightedDestination (TessamModulation::filter2Freq);
    expectHighlighted ({2});
    page->setHighlightedDestination (TessamModulation::filter1Freq);
    expectHighlighted ({0});
    page->setHighlightedDestination (-1);
    expectHighlighted ({});
    // A valid row is lit first, so that the index one past the end has a highlight to remove.
    page->setHighlightedDestination (0);
    page->setHighlightedDestination (TessamModulation::numDestinations);
    expectHighlighted ({});

    page->setHighlightedDestination (TessamModulation::flfo1Amplitude);
    auto* viewport = table().getViewport();
    // In the coordinates of the scrolled content, where row 0 starts at 0; the header's height is
    // left out, unlike in nameArea().
    const juce::Rectangle<int> row (0, rowHeight * TessamModulation::flfo1Amplitude, nameWidth, rowHeight);
    EXPECT_TRUE (viewport->getViewArea().contains (row)) << "scrolled into view";
    EXPECT_NE (cell (0, TessamModulation::flfo1Amplitude), nullptr);
}

TEST_F (RoutingTableTest, ColumnsAndRowsScaleWithTheUnitAndSourceColumnsKeepTheirMinimum)
{
    struct Case
    {
        float unit;
        int nameColumn;
        int sourceColumn;
        int rowAndHeader;
    };

    // Halving the unit from 10.2 to 5.1 would halve a source column from 52 to 26 pixels, but it
    // stops at 30. The name column, rows and header have no such stop here: 173 becomes 87 and 41
    // becomes 20.
    for (const auto& c : {Case{5.1f, 87, 30, 20}, Case{10.2f, 173, 52, 41}, Case{20.4f, 347, 104, 82}})
    {
        SCOPED_TRACE (c.unit);
        open (c.unit);
        auto& header = table().getHeader();
        EXPECT_EQ (header.getColumnWidth (1), c.nameColumn);
        // getColumnWidth() takes a column id: ids start at 1 for the name column, so source 0 has
        // id 2.
        for (int source = 0; source < TessamModulation::numSources; ++source)
            EXPECT_EQ (header.getColumnWidth (source + 2), c.sourceColumn);
        EXPECT_EQ (table().getRowHeight(), c.rowAndHeader);
        EXPECT_EQ (header.getHeight(), c.rowAndHeader);
        page->setLookAndFeel (nullptr);
    }
}

TEST_F (RoutingTableTest, SourceCaptionsFromNoteOnAreGold)
{
    open();
    const ComponentPixels pixels (*page);
    auto& header = table().getHeader();

    for (int source = 0; source < TessamModulation::numSources; ++source)
    {
        SCOPED_TRACE (TessamModulation::sourceNames[source]);
        // getColumnPosition() takes an index counted from 0, not an id, so the same source is at
        // source + 1 here.
        const auto caption = header.getColumnPosition (source + 1);
        // The enumeration's order decides the colour: a source inserted before note shifts the
        // border between the two groups.
        const bool gold = source >= TessamModulation::note;
        EXPECT_EQ (areaShows (pixels, caption, Palette::gold), gold);
        EXPECT_EQ (areaShows (pixels, caption, Palette::accent), !gold);
    }
    EXPECT_FALSE (areaShows (pixels, header.getColumnPosition (0), Palette::accent))
        << "the name column has no caption";
}
