/*
 * Checks XML reading that returns a null pointer for whatever it refuses, and a path check that
 * accepts only an absolute path to an existing regular file. Temporary files supply the disk cases
 * and are deleted when each test ends.
 */
#include <gtest/gtest.h>
#include "core/io/SafeXml.h"

TEST (SafeXml, ParsesPlainDocumentsAndRefusesDtds)
{
    struct Case
    {
        const char* text;
        bool parses;
    };
    // A DTD declaration is refused in either letter case, after a comment and inside an element.
    // The same characters within a comment or CDATA section are mere content, so the last document
    // parses.
    const Case cases[] = {
        {"<A x=\"1\"/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A><B/></A>", true},
        {"", false},
        {"not xml at all", false},
        {"<A><B></A>", false},
        {"<!DOCTYPE A [<!ENTITY e \"x\">]><A>&e;</A>", false},
        {"<!doctype A SYSTEM \"file:///etc/passwd\"><A/>", false},
        {"<A><!ENTITY e \"x\"></A>", false},
        {"<?xml version=\"1.0\"?> <!-- --> <!DOCTYPE A><A/>", false},
        {"<A><!-- <!DOCTYPE A> --><![CDATA[<!ENTITY e \"x\">]]></A>", true},
    };

    for (const auto& c : cases)
        EXPECT_EQ (SafeXml::parse (c.text) != nullptr, c.parses) << c.text;
}

TEST (SafeXml, ReadsFilesWithinTheirSizeCap)
{
    const juce::TemporaryFile temp (".xml");
    ASSERT_TRUE (temp.getFile().replaceWithText ("<Root value=\"3\"/>"));

    const auto xml = SafeXml::readFile (temp.getFile(), 1024);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("value"), 3);

    // The document is 17 bytes long, so a cap of 4 refuses it although its XML is well formed.
    EXPECT_EQ (SafeXml::readFile (temp.getFile(), 4), nullptr);
    EXPECT_EQ (SafeXml::readFile (temp.getFile().getSiblingFile ("missing.xml"), 1024), nullptr);
}

TEST (SafeXml, AcceptsOnlyAbsolutePathsToRegularFiles)
{
    const juce::TemporaryFile temp (".wav");
    ASSERT_TRUE (temp.getFile().replaceWithText ("x"));

    EXPECT_TRUE (SafeXml::isAbsoluteRegularFile (temp.getFile().getFullPathName()));
    // The bare name is relative, and the parent directory exists but is not a file; each fails for
    // one reason only.
    EXPECT_FALSE (SafeXml::isAbsoluteRegularFile (temp.getFile().getFileName()));
    EXPECT_FALSE (SafeXml::isAbsoluteRegularFile (temp.getFile().getParentDirectory().getFullPathName()));
    EXPECT_FALSE (SafeXml::isAbsoluteRegularFile (""));
    EXPECT_FALSE (SafeXml::isAbsoluteRegularFile ("/nonexistent/sample.wav"));
}
