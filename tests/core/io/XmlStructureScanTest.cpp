#include <gtest/gtest.h>

#include "core/io/SafeXml.h"
#include "core/io/XmlStructureScan.h"

#include <string>

namespace
{
constexpr int deep = 100000;

// Our limits, but only three levels deep.
constexpr XmlStructureScan::Limits threeLevels{3,
                                               SafeXml::limits.maximumElements,
                                               SafeXml::limits.maximumAttributes,
                                               SafeXml::limits.maximumDistinctNames,
                                               SafeXml::limits.maximumEntityReferences,
                                               SafeXml::limits.maximumAttributeBytesBeforeReferences};

// The bytes as they stand, also where they are not UTF-8 (as a host's state block may hold them).
juce::String bytes (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

juce::String repeated (const std::string& unit, int times)
{
    std::string text;
    text.reserve (unit.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        text += unit;

    return bytes (text);
}

// An element nested levels deep, every level holding the attributes and text given.
juce::String nested (int levels, const std::string& attributes = {}, const std::string& text = {})
{
    return repeated ("<a" + attributes + ">" + text, levels) + repeated ("</a>", levels);
}

// An element chain levels deep with attributes and text holding every kind of character, as the
// framework writes it.
std::unique_ptr<juce::XmlElement> writtenChain (int levels)
{
    const auto awkward = juce::String ("quotes \" ' brackets < > /> ]]> ampersand & ; tab\tline\nend ") +
                         juce::String (juce::CharPointer_UTF8 ("\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9 ")) +
                         juce::String::charToString (1);
    auto root = std::make_unique<juce::XmlElement> ("Root");
    auto* element = root.get();

    for (int level = 2; level <= levels; ++level)
    {
        element->setAttribute ("text", awkward);
        element = element->createNewChildElement ("Level" + juce::String (level));
    }

    element->addTextElement (awkward);
    return root;
}
} // namespace

TEST (XmlStructureScan, TheFrameworksDocumentsParseUpToTheDepthLimit)
{
    for (const auto& format : {juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine()})
    {
        const auto written = writtenChain (SafeXml::limits.maximumDepth);
        const auto parsed = SafeXml::parse (written->toString (format));
        ASSERT_NE (parsed, nullptr);
        EXPECT_TRUE (parsed->isEquivalentTo (written.get(), false));

        EXPECT_EQ (SafeXml::parse (writtenChain (SafeXml::limits.maximumDepth + 1)->toString (format)), nullptr);
    }
}

// Each is read flat by the parser: through SafeXml it yields what the parser alone yields.
TEST (XmlStructureScan, ReadsWhatTheParserReadsFlat)
{
    const char* accepted[] = {
        "<A/>",
        "  \r\n<?xml version=\"1.0\"?>\n<!-- a comment -->\n<A  x = 'single' y=\"double\" >text</A>",
        "<A><!-- <B> </A> --><B/><?tool <B> ?><![CDATA[ <B> </A> ]]></A>",
        "<A x=\"&amp;&AMP;&lt;&gt;&quot;&apos;&#10;&#x1F3B9;\">&#123456789012; &#xABCDEF01;</A>",
        "<A>\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb9</A>",
        "<A><B></B></WrongName>",
        "<A/>trailing text that the parser does not read <",
        "<my-name.x:y_1/>",
        // Names the parser does not know are read up to the next ';', wherever that lies.
        "<A x=\"Caf&eacute;\">&nbsp;Caf&eacute;</A>",
        "<A x=\"Bass & Pad;\">Bass & Pad;<B/></A>",
        "<A x=\"Bass & Pad\" y=\"&amp;\"><B/></A>",
        "<A>&;&<;</A>",
        // Numbers the parser reads its own way.
        "<A x=\"&#;&#x;&#1a;&#1234567890123;&#x123456789;&#x\xc3\xa9\">&#;&#x;&#1a;&#x1g;&#1\xc3\xa9;</A>",
        "<A x=\"&#x\"/>\"/>",
        // Spaces, comments and instructions wherever the parser skips them.
        "< A/>",
        "< <!-- --> A/>",
        "<A <!-- /> --> x <?pi?> = <!-- --> 'single' />",
    };

    for (const auto* text : accepted)
    {
        EXPECT_TRUE (XmlStructureScan::staysWithin (bytes (text), threeLevels)) << text;

        juce::XmlDocument document (bytes (text));
        document.setEmptyTextElementsIgnored (true);
        const auto expected = document.getDocumentElement();
        const auto parsed = SafeXml::parse (bytes (text));

        ASSERT_NE (expected, nullptr) << text;
        ASSERT_NE (parsed, nullptr) << text;
        EXPECT_TRUE (parsed->isEquivalentTo (expected.get(), false)) << text;
    }
}

// Each of these would let a naive count miss levels that the parser enters, or holds a form the
// parser reads in ways the scan does not follow.
TEST (XmlStructureScan, RefusesWhatItCannotFollow)
{
    const char* refused[] = {
        "<A><B><C><D/></C></B></A>", // four levels
        "",
        "text",
        "<A>",
        "<A x=\"1\"",
        "<A><!-- </A>",
        "<A><![CDATA[ </A>",
        "<A><?tool </A>",
        "<A <!-- />",
        "<A></A",
        "<A x=1/>",
        "<A x/>",
        "<A /x/>",
        "<!DOCTYPE A><A/>",
        "<A><!B></A>",
        "<A>&amp</A>", // no ';' after a '&': the parser stops reading there
        "<A x=\"Bass & Pad\"/>",
        "<A>&<B/>;</A>", // an entity that the parser reads as elements
        "<A>&#x",        // numbers at the end of the text, which the parser steps past
        "<A x=\"&#x1",
        "<A>&#12",
        "<A>\xe9</A>",             // Latin-1, not UTF-8
        "<A>\xe2\x82</A>",         // a sequence cut short
        "<A>\x82</A>",             // a continuation byte alone
        "<A>\xf8\x88\x80\x80</A>", // no such lead byte
        "<\xc3\xa9/>",             // a name beyond ASCII
        "<A\xc3\xa9/>",
        "<A x\xc3\xa9='1'/>",
        "\xef\xbb\xbf<A/>", // a byte order mark the parser does not skip
    };

    for (const auto* text : refused)
        EXPECT_FALSE (XmlStructureScan::staysWithin (bytes (text), threeLevels)) << text;
}

TEST (XmlStructureScan, CountsElementsAttributesAndEntityReferences)
{
    constexpr XmlStructureScan::Limits four{16, 4, 4, 4, 4, 20};

    const std::pair<const char*, bool> cases[] = {
        {"<a><b/><c/><d/></a>", true},
        {"<a><b/><c/><d/><e/></a>", false},
        {"<a>text<b/><c/></a>", true}, // a run of text becomes an element
        {"<a>text<b/>text<c/></a>", false},
        {"<a><![CDATA[]]><b/><c/><![CDATA[]]></a>", false},
        {"<a> <!-- --> <?pi?> <b/><c/><d/></a>", true},
        {"<a w='' x=''><b w='' x=''/></a>", true},
        {"<a w='' x=''><b w='' x='' w=''/></a>", false},
        {"<a x=''><b y=''/><a x=''/></a>", true}, // names of elements and attributes together
        {"<a x=''><b y=''/><c/></a>", false},
        {"<a x='&amp;&#1;'>&lt;&unknown;</a>", true},
        {"<a x='&amp;&#1;'>&lt;&unknown;&</a>;", false},
        {"<a x='&amp;&amp;&amp;'>&lt;&lt;</a>", false},
        // Bytes of each value before its references: 10 + 10, then 10 + 15.
        {"<a x='0123456789&amp;' y='0123456789&amp;'/>", true},
        {"<a x='0123456789&amp;&amp;'/>", false},
        {"<a x='0123456789&amp;'><b x='0123456789&amp;' y='0&amp;'/></a>", false},
        {"<a x='01234567890123456789'>0123456789012345678901234567890123456789&amp;&amp;</a>", true},
    };

    for (const auto& [text, within] : cases)
        EXPECT_EQ (XmlStructureScan::staysWithin (text, four), within) << text;
}

// The parser nests every one of these 100000 levels deep, which overflows any thread's stack.
TEST (XmlStructureScan, DeepDocumentsAreRefusedHoweverTheyHideTheirEndTags)
{
    const std::pair<const char*, juce::String> cases[] = {
        {"plain", nested (deep)},
        {"attributes", nested (deep, " x=\"1\" y='2'")},
        {"end of tag in a value", repeated ("<a x=\"/>\">", deep)},
        {"end tag in a value", repeated ("<a x='</a>'>", deep)},
        {"end tag in a comment", repeated ("<a><!-- </a> -->", deep)},
        {"empty tag in a comment in the tag", repeated ("<a <!-- /> -->>", deep)},
        {"end tag in CDATA", repeated ("<a><![CDATA[</a>]]>", deep)},
        {"end tag in an instruction", repeated ("<a><?x </a> ?>", deep)},
        {"end tag in a named entity", repeated ("<a>&x</a>;", deep)},
        {"end tag in a numeric entity", repeated ("<a>&#1</a>;", deep)},
        {"end tag behind a broken sequence", repeated ("<a>\xe1</a>", deep)},
        {"blank after the bracket", repeated ("< a>", deep)},
        {"elements in an entity", "<a>&" + repeated ("<a>", deep) + ";</a>"},
    };

    for (const auto& [what, text] : cases)
    {
        EXPECT_FALSE (XmlStructureScan::staysWithin (text, SafeXml::limits)) << what;
        EXPECT_EQ (SafeXml::parse (text), nullptr) << what;
    }
}
