/*
 * Checks how the envelope is written to XML and read back, feeding literal text to restoreFromXml
 * and inspecting the result through the getters. Two outcomes are kept apart: a number that is not
 * finite makes the restore return false and leaves the shape as it was, while finite values
 * outside their range and surplus points are accepted and limited. The last tests carry a restored
 * envelope on into noteOn and processTick.
 */
#include <gtest/gtest.h>

#include "engine/dsp/kvdsp_flexible_EG.h"

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    // The caller owns the element. In restoreFromXml (*parse (text)) the temporary pointer lives
    // until the full expression ends, which covers the whole restore.
    auto element = juce::parseXML (text);
    EXPECT_NE (element, nullptr) << text;
    return element;
}

juce::String breakpoints (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<Breakpoint Level=\"0.5\" Time=\"0.1\" Curve=\"0\"/>";
    return text;
}

void expectDefaultShape (const kvdsp_flexible_EG& eg)
{
    const kvdsp_flexible_EG reference;
    // ASSERT_EQ leaves only this helper, not the calling test. Here it keeps the loop from
    // indexing past the end of a shorter list.
    ASSERT_EQ (eg.getNumBreakpoints(), reference.getNumBreakpoints());
    for (int i = 0; i < reference.getNumBreakpoints(); ++i)
    {
        EXPECT_EQ (eg.getBreakpointLevel (i), reference.getBreakpointLevel (i));
        EXPECT_EQ (eg.getBreakpointTime (i), reference.getBreakpointTime (i));
        EXPECT_EQ (eg.getBreakpointCurve (i), reference.getBreakpointCurve (i));
    }
    EXPECT_EQ (eg.getLoopStart(), 2);
    EXPECT_EQ (eg.getLoopEnd(), 3);
}
} // namespace

TEST (FlexibleEnvelopeXml, FreshEnvelopeWritesTheDefaultShape)
{
    const kvdsp_flexible_EG eg;
    const auto xml = eg.createXml (0);

    EXPECT_EQ (xml->getTagName(), "FEG0");
    ASSERT_EQ (xml->getNumAttributes(), 3);
    EXPECT_EQ (xml->getAttributeName (0), "Version");
    EXPECT_EQ (xml->getAttributeName (1), "LoopStart");
    EXPECT_EQ (xml->getAttributeName (2), "LoopEnd");
    EXPECT_EQ (xml->getStringAttribute ("Version"), "1.1.10");
    EXPECT_EQ (xml->getIntAttribute ("LoopStart"), 2);
    EXPECT_EQ (xml->getIntAttribute ("LoopEnd"), 3);

    const float expected[][3] = {{0, 0, 0}, {1, 0.1f, -0.25f}, {0.5f, 0.2f, 0}, {0.5f, 0.2f, 0}, {0, 0.2f, -0.25f}};
    // Must hold before the loop, because i indexes the five rows of expected.
    ASSERT_EQ (xml->getNumChildElements(), 5);
    int i = 0;
    for (auto* point : xml->getChildIterator())
    {
        EXPECT_EQ (point->getTagName(), "Breakpoint");
        EXPECT_EQ (point->getAttributeName (0), "Level");
        EXPECT_EQ (point->getAttributeName (1), "Time");
        EXPECT_EQ (point->getAttributeName (2), "Curve");
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Level"), expected[i][0]);
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Time"), expected[i][1]);
        EXPECT_FLOAT_EQ ((float) point->getDoubleAttribute ("Curve"), expected[i][2]);
        ++i;
    }
}

TEST (FlexibleEnvelopeXml, RoundTripThroughTextKeepsTheShape)
{
    kvdsp_flexible_EG original;
    // Six decimals would expose a writer that rounds, because the comparisons below ask for the
    // identical float, not a close one.
    original.insertBreakpoint (2, 0.123456f, 0.654321f);
    original.setBreakpointCurve (3, 0.77f);
    original.setBreakpointLevel (1, 0.9f);
    original.setLoopStart (1);
    original.setLoopEnd (4);

    const auto text = original.createXml (3)->toString();
    kvdsp_flexible_EG restored;
    // Emptied first, so points found afterwards can only have come from the element.
    restored.clearBreakpoints();
    const auto element = parse (text);
    EXPECT_EQ (element->getTagName(), "FEG3");
    ASSERT_TRUE (restored.restoreFromXml (*element));

    ASSERT_EQ (restored.getNumBreakpoints(), original.getNumBreakpoints());
    for (int i = 0; i < original.getNumBreakpoints(); ++i)
    {
        EXPECT_EQ (restored.getBreakpointLevel (i), original.getBreakpointLevel (i));
        EXPECT_EQ (restored.getBreakpointTime (i), original.getBreakpointTime (i));
        EXPECT_EQ (restored.getBreakpointCurve (i), original.getBreakpointCurve (i));
        EXPECT_EQ (restored.getBreakpointTimeText (i), original.getBreakpointTimeText (i));
    }
    EXPECT_EQ (restored.getLoopStart(), 1);
    EXPECT_EQ (restored.getLoopEnd(), 4);
}

TEST (FlexibleEnvelopeXml, NonFiniteNumbersRefuseTheElementAndKeepTheEnvelope)
{
    // One non-finite number per text, in turn as level, time, curve, loop start and loop end;
    // 1e999 exceeds the range of a double. The second text opens with a valid point, so it also
    // shows that a half-read list is not applied.
    const char* texts[] = {
        R"(<FEG0 LoopStart="1" LoopEnd="2"><Breakpoint Level="nan" Time="0" Curve="0"/><Breakpoint/></FEG0>)",
        R"(<FEG0><Breakpoint Level="0" Time="0" Curve="0"/><Breakpoint Level="1" Time="1e999" Curve="0"/></FEG0>)",
        R"(<FEG0><Breakpoint Level="0" Time="0" Curve="-inf"/><Breakpoint Level="1" Time="0.1" Curve="0"/></FEG0>)",
        R"(<FEG0 LoopStart="inf" LoopEnd="1"><Breakpoint/><Breakpoint/></FEG0>)",
        R"(<FEG0 LoopStart="0" LoopEnd="NaN"><Breakpoint/><Breakpoint/></FEG0>)",
    };

    for (const char* text : texts)
    {
        SCOPED_TRACE (text);
        kvdsp_flexible_EG eg;
        EXPECT_FALSE (eg.restoreFromXml (*parse (text)));
        expectDefaultShape (eg);
    }
}

TEST (FlexibleEnvelopeXml, OutsideValuesAreBroughtIntoRange)
{
    struct Case
    {
        juce::String text;
        int points, loopStart, loopEnd;
    };
    // Loop indices are held between 0 and the last point: with 3 points 4 becomes 2, and with 4
    // points -5 becomes 0 and the number too large for an int becomes 3. Text without a number
    // reads as 0. In the last case Breakpoint counts in whatever letter case, Point is skipped,
    // and 1.9 loses its fraction.
    const Case cases[] = {
        {R"(<FEG1 LoopStart="4" LoopEnd="4">)" + breakpoints (3) + "</FEG1>", 3, 2, 2},
        {R"(<FEG1 LoopStart="-5" LoopEnd="99999999999999999999">)" + breakpoints (4) + "</FEG1>", 4, 0, 3},
        {R"(<FEG1 LoopStart="-2147483648" LoopEnd="abc">)" + breakpoints (2) + "</FEG1>", 2, 0, 0},
        {R"(<FEG1 LoopStart="1" LoopEnd="2"/>)", 0, 0, 0},
        {"<FEG1>" + breakpoints (300) + "</FEG1>", kvdsp_flexible_EG::maxBreakpoints, 0, 0},
        {R"(<FEG1 LoopStart="1.9" LoopEnd="2"><breakpoint/><Point Level="1"/><BREAKPOINT/><Breakpoint/></FEG1>)", 3, 1,
         2},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 120));
        kvdsp_flexible_EG eg;
        EXPECT_TRUE (eg.restoreFromXml (*parse (c.text)));
        EXPECT_EQ (eg.getNumBreakpoints(), c.points);
        EXPECT_EQ (eg.getLoopStart(), c.loopStart);
        EXPECT_EQ (eg.getLoopEnd(), c.loopEnd);
    }
}

TEST (FlexibleEnvelopeXml, PointValuesAreClampedAndMissingOnesReadAsZero)
{
    kvdsp_flexible_EG eg;
    // Level and time are limited to 0..1 and curve to -1..1, so 1.5, -0.2 and 3 become 1, 0 and 1.
    ASSERT_TRUE (eg.restoreFromXml (*parse (R"(<FEG2 LoopStart="0" LoopEnd="1">
        <Breakpoint Level="1.5" Time="-0.2" Curve="3"/>
        <Breakpoint Level="-4" Time="7" Curve="-3"/>
        <Breakpoint Level="0.25"/>
      </FEG2>)")));

    ASSERT_EQ (eg.getNumBreakpoints(), 3);
    EXPECT_EQ (eg.getBreakpointLevel (0), 1.0f);
    EXPECT_EQ (eg.getBreakpointTime (0), 0.0f);
    EXPECT_EQ (eg.getBreakpointCurve (0), 1.0f);
    EXPECT_EQ (eg.getBreakpointLevel (1), 0.0f);
    EXPECT_EQ (eg.getBreakpointTime (1), 1.0f);
    EXPECT_EQ (eg.getBreakpointCurve (1), -1.0f);
    EXPECT_EQ (eg.getBreakpointLevel (2), 0.25f);
    EXPECT_EQ (eg.getBreakpointTime (2), 0.0f);
    EXPECT_EQ (eg.getBreakpointCurve (2), 0.0f);
}

TEST (FlexibleEnvelopeXml, ElementWithOnePointLeavesAnEnvelopeThatDoesNotStart)
{
    kvdsp_flexible_EG eg;
    // A single point still restores successfully, but with no second point to move to, noteOn has
    // to leave the envelope idle.
    ASSERT_TRUE (eg.restoreFromXml (*parse (R"(<FEG0><Breakpoint Level="0.4"/></FEG0>)")));
    eg.noteOn();
    EXPECT_TRUE (eg.isIdle());
}

TEST (FlexibleEnvelopeXml, RestoreDuringANoteKeepsPlayingInsideTheNewList)
{
    kvdsp_flexible_EG eg;
    eg.setSampleRate (400.0f);
    eg.noteOn();
    for (int i = 0; i < 30; ++i)
        eg.processTick (0.0); // in the loop between points 2 and 3

    // The player stands between points 2 and 3 when the list shrinks to indices 0 and 1, and loop
    // indices 7 and 9 lie outside it too. An old index kept here would point past the new list on
    // the next tick.
    ASSERT_TRUE (eg.restoreFromXml (*parse (R"(<FEG0 LoopStart="7" LoopEnd="9">)" + breakpoints (2) + "</FEG0>")));
    for (int i = 0; i < 100; ++i)
    {
        const float level = eg.processTick (0.0);
        ASSERT_TRUE (std::isfinite (level));
        int index = -1;
        float phase = 0.0f;
        if (eg.getPlayPosition (index, phase))
        {
            ASSERT_LT (index, 2);
        }
    }
}
