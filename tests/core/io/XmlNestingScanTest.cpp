#include <gtest/gtest.h>

#include "core/io/SafeXml.h"
#include "core/io/XmlNestingScan.h"

#include <string>

namespace
{
constexpr int deep = 100000;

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

TEST (XmlNestingScan, TheFrameworksDocumentsParseUpToTheDepthLimit)
{
    for (const auto& format : {juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine()})
    {
        const auto written = writtenChain (SafeXml::maximumDepth);
        const auto parsed = SafeXml::parse (written->toString (format));
        ASSERT_NE (parsed, nullptr);
        EXPECT_TRUE (parsed->isEquivalentTo (written.get(), false));

        EXPECT_EQ (SafeXml::parse (writtenChain (SafeXml::maximumDepth + 1)->toString (format)), nullptr);
    }
}

TEST (XmlNestingScan, ReadsWhatPeopleWriteByHand)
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
    };

    for (const auto* text : accepted)
        EXPECT_TRUE (XmlNestingScan::staysWithin (bytes (text), 3)) << text;
}

// Each of these would let a naive count miss levels that the parser enters, or holds a form the
// parser reads in ways the scan does not follow.
TEST (XmlNestingScan, RefusesWhatItCannotFollow)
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
        "<A></A",
        "< A/>",
        "<A <!-- --> />",
        "<A x=1/>",
        "<A x/>",
        "<A /x/>",
        "<!DOCTYPE A><A/>",
        "<A><!B></A>",
        "<A>&unknown;</A>",
        "<A>&amp</A>",
        "<A>&#;</A>",
        "<A>&#x;</A>",
        "<A>&#1a;</A>",
        "<A>&#1234567890123;</A>",
        "<A>&#x123456789;</A>",
        "<A>&<B/>;</A>",
        "<A>\xe9</A>",             // Latin-1, not UTF-8
        "<A>\xe2\x82</A>",         // a sequence cut short
        "<A>\x82</A>",             // a continuation byte alone
        "<A>\xf8\x88\x80\x80</A>", // no such lead byte
        "<\xc3\xa9/>",             // a name beyond ASCII
        "\xef\xbb\xbf<A/>",        // a byte order mark the parser does not skip
    };

    for (const auto* text : refused)
        EXPECT_FALSE (XmlNestingScan::staysWithin (bytes (text), 3)) << text;
}

// The parser nests every one of these 100000 levels deep, which overflows any thread's stack.
TEST (XmlNestingScan, DeepDocumentsAreRefusedHoweverTheyHideTheirEndTags)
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
        EXPECT_FALSE (XmlNestingScan::staysWithin (text, SafeXml::maximumDepth)) << what;
        EXPECT_EQ (SafeXml::parse (text), nullptr) << what;
    }
}
