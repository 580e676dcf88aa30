/*
 * Checks that routing and envelopes can be written to preset XML and restored into every voice,
 * and that faulty input is skipped, clamped or refused. Each voice holds its own router and four
 * envelopes, so the tests write through the synthesizer and then inspect single voices, often
 * against a copy taken beforehand. Small helpers copy envelopes and routes into plain structs for
 * comparison. Restoring works element by element: an envelope that the preset does not name keeps
 * its shape, while a routing element replaces all routes.
 */
#include <gtest/gtest.h>

#include "support/SynthFixture.h"

namespace
{
struct Point
{
    float level, time, curve;
};

std::vector<Point> pointsOf (TessamEG& envelope)
{
    std::vector<Point> points;
    for (int i = 0; i < envelope.getNumBreakpoints(); ++i)
        points.push_back (
            {envelope.getBreakpointLevel (i), envelope.getBreakpointTime (i), envelope.getBreakpointCurve (i)});
    return points;
}

void expectSamePoints (const std::vector<Point>& a, const std::vector<Point>& b, const std::string& where)
{
    // Stops here when the lengths differ, so the loop cannot index past the shorter list. Only
    // this function returns; the calling test goes on.
    ASSERT_EQ (a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_FLOAT_EQ (a[i].level, b[i].level) << where << " point " << i;
        EXPECT_FLOAT_EQ (a[i].time, b[i].time) << where << " point " << i;
        EXPECT_FLOAT_EQ (a[i].curve, b[i].curve) << where << " point " << i;
    }
}

struct Route
{
    int source, destination;
    float gain;
    // Gains are compared exactly, so a round trip through text must give back the same float.
    bool operator== (const Route& o) const
    {
        return source == o.source && destination == o.destination && gain == o.gain;
    }
};

std::vector<Route> routesOf (TessamModRouter& router)
{
    std::vector<Route> routes;
    for (int i = 0; i < router.getNumConnections(); ++i)
    {
        const auto* c = router.getConnection (i);
        // The gain is looked up by its pair instead of being read from the record.
        routes.push_back ({c->source, c->destination, router.getConnectionAmount (c->source, c->destination)});
    }
    return routes;
}

std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    auto xml = juce::parseXML (juce::String (text));
    // A fatal assertion could not be used in a function that returns a value.
    EXPECT_NE (xml, nullptr);
    return xml;
}

// Gives all voices the same shape, so that any of them can serve as the reference. The old points
// are cleared first, and the loop points are set once the points they refer to exist.
void shapeEnvelope (SynthFixture& f, int index, const std::vector<Point>& points, int loopStart, int loopEnd)
{
    for (int v = 0; v < f.synth.getNumVoices(); ++v)
    {
        auto& eg = f.synth.getSynthVoice (v)->getEnvelope (index);
        eg.clearBreakpoints();
        for (const auto& p : points)
            eg.addBreakpoint (p.level, p.time, p.curve);
        eg.setLoopStart (loopStart);
        eg.setLoopEnd (loopEnd);
    }
}
} // namespace

TEST (PresetXml, AFreshEnvelopeIsWrittenWithTheDefaultShape)
{
    SynthFixture f;
    const auto xml = f.synth.createEnvelopeXml (0);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "FEG0");
    EXPECT_EQ (xml->getStringAttribute ("Version"), "1.1.10");
    EXPECT_EQ (xml->getIntAttribute ("LoopStart"), 2);
    EXPECT_EQ (xml->getIntAttribute ("LoopEnd"), 3);

    // Each row is level, time, curve. The loop runs from point 2 to point 3, which are equal, so
    // the looped section holds the level at 0.5.
    const Point expected[] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.1f, -0.25f}, {0.5f, 0.2f, 0.0f}, {0.5f, 0.2f, 0.0f}, {0.0f, 0.2f, -0.25f}};
    // Checked before the loop, so that i cannot run past the five expected rows.
    ASSERT_EQ (xml->getNumChildElements(), 5);
    int i = 0;
    for (auto* point : xml->getChildWithTagNameIterator ("Breakpoint"))
    {
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Level"), expected[i].level);
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Time"), expected[i].time);
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Curve"), expected[i].curve);
        ++i;
    }

    // Envelope indices run from 0 to 3; outside that range the result is null.
    EXPECT_EQ (f.synth.createEnvelopeXml (4), nullptr);
    EXPECT_EQ (f.synth.createEnvelopeXml (-1), nullptr);
}

TEST (PresetXml, RoutingAndEnvelopesSurviveARoundTrip)
{
    SynthFixture source;
    shapeEnvelope (source, 1, {{0.2f, 0.0f, 0.0f}, {0.9f, 0.35f, 0.5f}, {0.1f, 0.8f, -1.0f}}, 1, 2);
    shapeEnvelope (source, 3, {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, 0, 1);
    // The routers are edited in all voices alike, because voice 0 is later taken as the reference
    // for all of them. The removed route must stay absent after restoring.
    for (int v = 0; v < source.synth.getNumVoices(); ++v)
    {
        auto& router = source.synth.getSynthVoice (v)->getRouter();
        router.setConnection (4, 0, -0.75f); // FLFO 1 > FILTER 1 FREQ
        router.setConnection (10, 4, 0.05f); // a user pitch-bend amount
        router.setConnection (13, 30, 0.5f); // T-RND > FEG 1 AMPLITUDE
        router.removeConnection (7, 13);     // NOTE > GRAIN TUNE
    }

    juce::XmlElement preset ("TessamPresetFile");
    // addChildElement takes ownership of a raw pointer, which is why the unique_ptr has to give it
    // up.
    preset.addChildElement (source.synth.getSynthVoice (0)->getRouter().createXml().release());
    for (int e = 0; e < 4; ++e)
        preset.addChildElement (source.synth.createEnvelopeXml (e).release());

    // Through text, as a preset file carries it.
    const auto reread = juce::parseXML (preset.toString());
    ASSERT_NE (reread, nullptr);

    // A new instance, so nothing but the preset can carry the changed shapes and routes over.
    SynthFixture target;
    target.synth.restoreFromXml (*reread);

    const auto expectedRoutes = routesOf (source.synth.getSynthVoice (0)->getRouter());
    for (int v = 0; v < target.synth.getNumVoices(); ++v)
    {
        auto* voice = target.synth.getSynthVoice (v);
        EXPECT_TRUE (routesOf (voice->getRouter()) == expectedRoutes) << "voice " << v;
        for (int e = 0; e < 4; ++e)
        {
            auto& restored = voice->getEnvelope (e);
            auto& original = source.synth.getSynthVoice (0)->getEnvelope (e);
            const auto where = "voice " + std::to_string (v) + " envelope " + std::to_string (e);
            expectSamePoints (pointsOf (restored), pointsOf (original), where);
            EXPECT_EQ (restored.getLoopStart(), original.getLoopStart()) << where;
            EXPECT_EQ (restored.getLoopEnd(), original.getLoopEnd()) << where;
        }
    }
}

TEST (PresetXml, OnlyTheEnvelopesInThePresetAreReplaced)
{
    SynthFixture f;
    // A shape other than the default, so that resetting the envelope would be noticed as well as
    // overwriting it.
    shapeEnvelope (f, 1, {{0.3f, 0.0f, 0.0f}, {0.6f, 0.5f, 0.0f}}, 0, 1);
    const auto second = pointsOf (f.synth.getSynthVoice (0)->getEnvelope (1));
    const auto third = pointsOf (f.synth.getSynthVoice (0)->getEnvelope (2));

    // FEG3 shows how children are read: missing attributes count as 0, the tag BREAKPOINT matches
    // despite its case, and Other is skipped, which leaves three points, the last of them all
    // zero. The envelope tag itself is case-sensitive, so feg1 must not touch the second envelope.
    const auto preset = parse (R"(<TessamPresetFile>
        <PluginState PresetName="x"/>
        <SignalMatrix><Connection Source="5" Destination="24" Gain="0.25"/></SignalMatrix>
        <FEG0 LoopStart="0" LoopEnd="1"><Breakpoint Level="0" Time="0" Curve="0"/><Breakpoint Level="1" Time="0.5" Curve="0"/></FEG0>
        <FEG3 LoopStart="1" LoopEnd="2"><Breakpoint Level="0.5"/><BREAKPOINT Level="0.25" Time="0.1"/><Other/><Breakpoint/></FEG3>
        <feg1><Breakpoint Level="1"/></feg1>
    </TessamPresetFile>)");
    f.synth.restoreFromXml (*preset);

    for (int v = 0; v < f.synth.getNumVoices(); ++v)
    {
        auto* voice = f.synth.getSynthVoice (v);
        // Just the one route from the preset is left.
        EXPECT_TRUE (routesOf (voice->getRouter()) == std::vector<Route> ({{5, 24, 0.25f}})) << "voice " << v;
        expectSamePoints (pointsOf (voice->getEnvelope (0)), {{0, 0, 0}, {1, 0.5f, 0}}, "FEG0");
        expectSamePoints (pointsOf (voice->getEnvelope (1)), second, "untouched FEG1");
        expectSamePoints (pointsOf (voice->getEnvelope (2)), third, "untouched FEG2");
        expectSamePoints (pointsOf (voice->getEnvelope (3)), {{0.5f, 0, 0}, {0.25f, 0.1f, 0}, {0, 0, 0}}, "FEG3");
        EXPECT_EQ (voice->getEnvelope (3).getLoopStart(), 1);
        EXPECT_EQ (voice->getEnvelope (3).getLoopEnd(), 2);
    }
}

TEST (PresetXml, EnvelopeTagsSelectByTheirLastCharacter)
{
    SynthFixture f;
    const auto before = pointsOf (f.synth.getSynthVoice (0)->getEnvelope (0));

    // Index 4 and up, or a tag of another stem, change nothing.
    for (const char* tag : {"FEG4", "FEG9", "XFEG0", "fEG0"})
    {
        juce::XmlElement element (tag);
        // Every envelope here starts at level 0, so an accepted tag would show up as 0.7 in the
        // first point.
        element.createNewChildElement ("Breakpoint")->setAttribute ("Level", 0.7);
        element.createNewChildElement ("Breakpoint")->setAttribute ("Level", 0.7);
        f.synth.restoreEnvelopeFromXml (element);
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ (f.synth.getSynthVoice (0)->getEnvelope (e).getBreakpointLevel (0), 0.0f) << tag;
    }
    expectSamePoints (pointsOf (f.synth.getSynthVoice (0)->getEnvelope (0)), before, "FEG0");

    // "FEG12" addresses envelope 3 by its last digit, a non-digit reads as 0.
    juce::XmlElement last ("FEG12");
    last.createNewChildElement ("Breakpoint")->setAttribute ("Level", 0.4);
    f.synth.restoreEnvelopeFromXml (last);
    // The digit 2 is a zero-based index, hence getEnvelope (2). Voice 7 is checked to show that
    // the change is not limited to the first voice.
    EXPECT_EQ (f.synth.getSynthVoice (7)->getEnvelope (2).getNumBreakpoints(), 1);

    juce::XmlElement letter ("FEGx");
    f.synth.restoreEnvelopeFromXml (letter);
    // An element without breakpoints leaves the envelope empty, and that also shows which envelope
    // the letter selected.
    EXPECT_EQ (f.synth.getSynthVoice (7)->getEnvelope (0).getNumBreakpoints(), 0);
}

// A hostile or corrupt preset: what cannot be held is refused or clamped before any voice sees it.
TEST (PresetXml, OutsideInputIsCheckedBeforeItReachesTheVoices)
{
    SynthFixture f;

    // Sources run from 0 to 13 and destinations from 0 to 35, so 14 and 36 are the first invalid
    // indices. The last three entries of this text are valid pairs, two of them with gains outside
    // the range -1 to 1.
    std::string matrix = "<TessamPresetFile><SignalMatrix>"
                         "<Connection Source='14' Destination='0' Gain='1'/>"
                         "<Connection Source='-1' Destination='0' Gain='1'/>"
                         "<Connection Source='0' Destination='36' Gain='1'/>"
                         "<Connection Source='-2147483648' Destination='0' Gain='1'/>"
                         "<Connection Source='99999999999' Destination='0' Gain='1'/>"
                         "<Connection Source='1' Destination='2' Gain='1e999'/>"
                         "<Connection Source='1' Destination='3' Gain='nan'/>"
                         "<Connection Destination='3' Gain='1'/>"
                         "<Connection Source='2' Destination='5' Gain='0.5'/>"
                         "<Connection Source='3' Destination='8' Gain='5'/>"
                         "<Connection Source='5' Destination='10' Gain='-1e30'/>";
    // More connections than a voice can hold, repeating pairs whose source and destination are
    // both even or both odd (those above are not).
    for (int i = 0; i < 20000; ++i)
        matrix += "<Connection Source='" + std::to_string (i % 14) + "' Destination='" + std::to_string (i % 36) +
                  "' Gain='0.125'/>";
    matrix += "</SignalMatrix></TessamPresetFile>";

    const auto preset = juce::parseXML (juce::String (matrix));
    ASSERT_NE (preset, nullptr);
    f.synth.restoreFromXml (*preset);

    for (int v = 0; v < f.synth.getNumVoices(); ++v)
    {
        auto& router = f.synth.getSynthVoice (v)->getRouter();
        ASSERT_GT (router.getNumConnections(), 0);
        EXPECT_LE (router.getNumConnections(), 14 * 36);
        // The repeated entries cannot overwrite these three gains: i % 14 and i % 36 are both even
        // or both odd, while (2, 5), (3, 8) and (5, 10) mix the two. The loop makes only 252
        // different pairs, the least common multiple of 14 and 36, so repeats have to share a
        // record for the list to stay within 14 * 36.
        EXPECT_EQ (router.getConnectionAmount (2, 5), 0.5f);
        EXPECT_EQ (router.getConnectionAmount (3, 8), 1.0f); // kept in the routing table's range
        EXPECT_EQ (router.getConnectionAmount (5, 10), -1.0f);
        for (const auto& r : routesOf (router))
        {
            EXPECT_TRUE (juce::isPositiveAndBelow (r.source, 14) && juce::isPositiveAndBelow (r.destination, 36));
            EXPECT_TRUE (std::isfinite (r.gain));
        }
    }

    // Envelope values outside the editor's ranges are clamped, loop points kept inside the list,
    // and an element holding a non-finite number is refused as a whole.
    const auto envelopes = parse (R"(<TessamPresetFile>
        <FEG1 LoopStart="4" LoopEnd="-7"><Breakpoint Level="5" Time="1e30" Curve="-3"/><Breakpoint Level="-1" Time="-2" Curve="9"/><Breakpoint Level="0.5" Time="0.5" Curve="0"/></FEG1>
        <FEG2 LoopStart="0" LoopEnd="1"><Breakpoint Level="0.5"/><Breakpoint Level="inf"/></FEG2>
    </TessamPresetFile>)");
    // Taken before restoring, to show that a refused element leaves the old shape in place.
    const auto third = pointsOf (f.synth.getSynthVoice (0)->getEnvelope (2));
    f.synth.restoreFromXml (*envelopes);

    auto& second = f.synth.getSynthVoice (3)->getEnvelope (1);
    // Level and time are limited to 0 to 1 and the curve to -1 to 1: 5, 1e30, -3 become 1, 1, -1,
    // and -1, -2, 9 become 0, 0, 1.
    expectSamePoints (pointsOf (second), {{1, 1, -1}, {0, 0, 1}, {0.5f, 0.5f, 0}}, "clamped FEG1");
    // Three points allow the indices 0 to 2, so 4 becomes 2 and -7 becomes 0. Each loop point is
    // clamped on its own, and the start may end up after the end.
    EXPECT_EQ (second.getLoopStart(), 2);
    EXPECT_EQ (second.getLoopEnd(), 0);
    // The first breakpoint of FEG2 is valid but is not applied either, because the second one is
    // infinite.
    expectSamePoints (pointsOf (f.synth.getSynthVoice (3)->getEnvelope (2)), third, "refused FEG2");

    std::string longList = "<FEG0>";
    for (int i = 0; i < 100000; ++i)
        longList += "<Breakpoint Level='0.5'/>";
    f.synth.restoreEnvelopeFromXml (*juce::parseXML (juce::String (longList + "</FEG0>")));
    // Voice 14 is the last of the 15 voices. The exact number of points kept is left open; it only
    // has to lie between 2 and the envelope's maximum.
    const int kept = f.synth.getSynthVoice (14)->getEnvelope (0).getNumBreakpoints();
    EXPECT_GE (kept, 2);
    EXPECT_LE (kept, kvdsp_flexible_EG::maxBreakpoints);
}
