/*
 * Applies each edit in a table to the text of one saved preset, writes the result to disk and
 * restores it into two fresh processors: one through loadPreset, the other through
 * juce::XmlDocument and restoreFromPresetXml. The two snapshots must agree in sound and preset
 * name, so the framework's parser serves as the reference. The fixture supplies the unedited text
 * and a snapshot of its sound, which tells whether an edit was meant to leave the sound alone.
 */
#include <gtest/gtest.h>

#include "support/PresetFixtures.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

#include <functional>
#include <string>

// A preset file as people change it in a text editor loads as the framework's parser reads it.
namespace
{
void replaceAll (std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text. Several edits insert the text they search for,
    // such as the comment that itself contains "<Param ", and would otherwise match their own
    // output forever.
    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
        text.replace (at, from.size(), to);
}

std::function<void (std::string&)> replacing (std::string from, std::string to)
{
    // Captured by value, because the returned function runs long after the arguments of this call
    // are gone.
    return [from, to] (std::string& text) { replaceAll (text, from, to); };
}

std::function<void (std::string&)> naming (const std::string& name)
{
    // Matches only while the fixture's preset is named "Current"; under another name the edit
    // would silently change nothing. The name goes in unescaped, so a row can supply raw bytes or
    // broken references.
    return replacing ("PresetName=\"Current\"", "PresetName=\"" + name + "\"");
}

struct HandEdit
{
    const char* what;
    std::function<void (std::string&)> edit;
    // Compared for equality, so a row with false must load with a different sound; it is not
    // merely excused from the check.
    bool keepsTheSound = true;
};

const HandEdit handEdits[] = {
    {"as written", [] (std::string&) {}},
    {"line feeds only", replacing ("\r\n", "\n")},
    {"carriage returns only", replacing ("\r\n", "\r")},
    {"byte order mark", [] (std::string& text) { text.insert (0, "\xef\xbb\xbf"); }},
    {"comments", replacing ("<Param ", "<!-- was <Param Index=\"0\" Value=\"1\"/> --><Param ")},
    {"comments in tags", replacing (" Value=", " <!-- tweaked --> Value=")},
    {"whitespace", replacing ("=\"", " \t=\r\n \"")},
    {"blank lines and indents", replacing ("\r\n", "\r\n\r\n\t\t  ")},
    {"no declaration", replacing ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "")},
    {"another declaration", replacing ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                       "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>")},
    {"single quotes", replacing ("\"", "'")},
    {"apostrophe and quotes", naming ("Bob&apos;s &quot;Pad&quot; &APOS;")},
    {"numeric references", naming ("Caf&#233; &#x263A; &#X263a;")},
    {"raw UTF-8", naming ("Caf\xc3\xa9 \xe2\x98\xba")},
    {"Latin-1", naming ("Caf\xe9 \xbd")},
    {"HTML entity", naming ("Caf&eacute;&nbsp;Noir")},
    {"ampersand with a ';' after it", naming ("Bass & Pad; warm")},
    // The parser reads the name up to the first ';' of the document, in parameter 15's name.
    {"ampersand", naming ("Bass & Pad"), false},
    {"upper-case entity", naming ("Rock &AMP; Roll")},
    {"CDATA",
     replacing ("<Param Index=\"7\"", "<![CDATA[ notes <Param Index=\"0\" Value=\"1\"/> ]]><Param Index=\"7\"")},
    {"text between elements", replacing ("<Param Index=\"9\"", "tuned by ear <Param Index=\"9\"")},
    {"processing instruction", replacing ("<Param Index=\"3\"", "<?editor cursor=\"12\"?><Param Index=\"3\"")},
};

struct HandEditedPreset : ::testing::Test
{
    void SetUp() override
    {
        giveDistinctiveState (*processor, writeTestSample (processor->getDataFolder(), "current.wav"));
        // The text comes from the file giveDistinctiveState leaves in the data folder, so the
        // edits start from what the writer really produces, line endings and declaration included.
        original = processor->getDataFolder().getChildFile ("Current.kvpreset").loadFileAsString().toStdString();
        sound = std::make_unique<ProcessorStateSnapshot> (*processor);
    }

    ProcessorOnTemporaryFolder processor;
    std::string original;
    std::unique_ptr<ProcessorStateSnapshot> sound;
};
} // namespace

TEST_F (HandEditedPreset, LoadsAsTheFrameworksParserReadsIt)
{
    for (const auto& handEdit : handEdits)
    {
        auto text = original;
        handEdit.edit (text);

        const auto file = processor->getDataFolder().getChildFile ("Edited.kvpreset");
        // Written as bytes, so that a byte order mark, lone carriage returns and the invalid UTF-8
        // of the Latin-1 row reach the disk as they are.
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        // A new processor for each row, so that nothing restored by an earlier edit can hide a
        // value this one failed to load.
        ProcessorOnTemporaryFolder loaded;
        loaded->loadPreset (file);

        juce::XmlDocument document (file.loadFileAsString());
        document.setEmptyTextElementsIgnored (true);
        const auto expected = document.getDocumentElement();
        ASSERT_NE (expected, nullptr) << handEdit.what;

        ProcessorOnTemporaryFolder parsed;
        parsed->restoreFromPresetXml (*expected);

        const ProcessorStateSnapshot fromFile (*loaded);
        const ProcessorStateSnapshot fromParser (*parsed);
        EXPECT_TRUE (fromFile.sameSoundAs (fromParser)) << handEdit.what << "\n" << differences (fromParser, fromFile);
        EXPECT_EQ (fromFile.presetName, fromParser.presetName) << handEdit.what;
        // The comparison above would also hold if both sides carried the failure name, so that
        // name is ruled out separately.
        EXPECT_NE (fromFile.presetName, "Error Loading Preset") << handEdit.what;

        EXPECT_EQ (fromFile.sameSoundAs (*sound), handEdit.keepsTheSound) << handEdit.what << "\n"
                                                                          << differences (*sound, fromFile);
    }
}
