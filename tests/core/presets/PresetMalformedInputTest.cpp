/*
 * Feeds broken host state blocks, broken documents and a missing file to a processor in a known
 * state and checks that the state survives. The fixture sets up that state, sample included, and
 * remembers it; expectUnchanged then compares after each attempt. The same list of documents goes
 * through setStateInformation, loadPresetFromText and loadPreset. File loading is judged
 * separately, because a failed file may change the preset name and the current file, but not the
 * sound or the settings.
 */
#include <gtest/gtest.h>

#include "support/PresetFixtures.h"
#include "support/IntactStateTest.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"

namespace
{
// Builds a host state block: four magic bytes, the text length as four little-endian bytes, the
// text, and a closing zero. The length is passed in separately so that a test can state a wrong
// one; 300, for example, is stored as 2C 01 00 00.
juce::MemoryBlock block (const char* magic, juce::uint32 statedLength, const juce::String& text)
{
    juce::MemoryBlock bytes (magic, 4);
    const juce::uint8 length[4] = {(juce::uint8) statedLength, (juce::uint8) (statedLength >> 8),
                                   (juce::uint8) (statedLength >> 16), (juce::uint8) (statedLength >> 24)};
    bytes.append (length, 4);
    bytes.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // Appends the terminating zero of the empty literal. The stated length does not include it.
    bytes.append ("", 1);
    return bytes;
}

juce::MemoryBlock block (const juce::String& text)
{
    // A well-formed block with the true length in bytes, so whatever is refused is refused because
    // of the document inside.
    return block ("VC2!", (juce::uint32) text.getNumBytesAsUTF8(), text);
}

// Documents that must change nothing of the state giveDistinctiveState leaves: they keep its
// preset name where they name one.
std::vector<std::pair<const char*, juce::String>> malformedDocuments (const juce::File& folder)
{
    const juce::String name = "PresetName=\"Current\"";

    // Some rows are well-formed XML with unusable content. A count of 300 bytes would need 400
    // base-64 characters, not 4. Index 63 is one past the last parameter, and 4294967296 is 2 to
    // the power 32, which would turn into index 0 if it were cut down to 32 bits.
    return {
        {"document cut short", "<TessamPresetFile><PluginState/><Param Index=\"4\" Value=\"0.5\"/>"},
        {"attribute cut short", "<TessamPresetFile><PluginState PresetName=\"x"},
        {"broken tag", "<TessamPresetFile <PluginState/></TessamPresetFile>"},
        {"not XML", "plain words"},
        {"empty", ""},
        {"doctype", "<!DOCTYPE TessamPresetFile [<!ENTITY x \"y\">]>" + presetText ("<PluginState/>")},
        {"external entity", "<!DOCTYPE T SYSTEM \"file:///etc/passwd\"><TessamPresetFile/>"},
        {"entity declaration", presetText ("<!ENTITY e \"x\"><PluginState/>")},
        {"another root", "<TessamGlobalsFile><PluginState/></TessamGlobalsFile>"},
        {"no elements", presetText ("")},
        {"lower-case state", presetText ("<pluginstate/>")},
        {"negative base-64 count",
         presetText ("<PluginState " + name + " Sample=\"bundle\" SampleData=\"-99.AAAA\" FileName=\"x.wav\"/>")},
        {"huge base-64 count", presetText ("<PluginState " + name +
                                           " Sample=\"bundle\" SampleData=\"4000000000.AAAA\" FileName=\"x.wav\"/>")},
        {"base-64 count beyond the text",
         presetText ("<PluginState " + name + " Sample=\"bundle\" SampleData=\"300.AAAA\" FileName=\"x.wav\"/>")},
        {"relative sample path", presetText ("<PluginState " + name + " Sample=\"a.wav\"/>")},
        {"missing sample file", presetText ("<PluginState " + name + " Sample=\"" +
                                            folder.getChildFile ("none.wav").getFullPathName() + "\"/>")},
        {"sample path naming a folder",
         presetText ("<PluginState " + name + " Sample=\"" + folder.getFullPathName() + "\"/>")},
        {"values not finite",
         presetText (
             R"(<Param Index="3" Value="nan"/><Param Index="4" Value="inf"/><Param Index="5" Value="-1e999"/>)")},
        {"indices out of range",
         presetText (
             R"(<Param Index="63" Value="0.5"/><Param Index="-1" Value="0.5"/><Param Index="4294967296" Value="0.5"/><Param Index="-2147483648" Value="0.5"/>)")},
        {"envelope index out of range",
         presetText (R"(<FEG7 LoopStart="0" LoopEnd="1"><Breakpoint Level="1" Time="0"/></FEG7>)")},
        {"envelope not finite",
         presetText (
             R"(<FEG1 LoopStart="nan"><Breakpoint Level="inf" Time="0"/><Breakpoint Level="0" Time="1"/></FEG1>)")},
        {"settings not finite", presetText (R"(<Reload uiWidth="800" a4Freq="nan" atAttack="inf"/>)")},
    };
}

struct PresetMalformedInput : IntactStateTest
{
    void SetUp() override
    {
        // The state includes a loaded sample, so a document that wrongly removes or replaces it
        // shows up in the comparison. rememberState has to come second, as it records what this
        // call sets up.
        giveDistinctiveState (*processor, writeTestSample (processor->getDataFolder(), "current.wav"));
        rememberState();
    }
};
} // namespace

TEST_F (PresetMalformedInput, HostStateBlocksThatAreNotTheFrameworksLeaveTheStateIntact)
{
    // A valid document with a different name: if one of the blocks below were accepted, the preset
    // name would give it away.
    const auto text = presetText ("<PluginState PresetName=\"Other\"/>");
    const auto length = (juce::uint32) text.getNumBytesAsUTF8();

    // Apart from the rows without text, the document itself is sound and only the header is wrong.
    // The top bit makes the length negative when read as a signed integer, and a length of 20 ends
    // inside the root element.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"no bytes", {}},
        {"header only", block ("VC2!", length, {})},
        {"eight bytes", juce::MemoryBlock ("VC2!\x10\x00\x00\x00", 8)},
        {"wrong magic", block ("VC1!", length, text)},
        {"zero length", block ("VC2!", 0, text)},
        {"length with the top bit", block ("VC2!", 0x80000000u | length, text)},
        {"length cutting the document", block ("VC2!", 20, text)},
    };

    for (const auto& [what, bytes] : cases)
    {
        processor->setStateInformation (bytes.getData(), (int) bytes.getSize());
        expectUnchanged (what);
    }

    // The size claims 100 bytes that are not there, so the pointer has to be checked and not just
    // the size.
    processor->setStateInformation (nullptr, 100);
    expectUnchanged ("null data");
}

TEST_F (PresetMalformedInput, MalformedDocumentsLeaveTheStateIntactWhereverTheyComeFrom)
{
    const auto file = processor->getDataFolder().getChildFile ("malformed.kvpreset");

    for (const auto& [what, document] : malformedDocuments (processor->getDataFolder()))
    {
        const auto state = block (document);
        processor->setStateInformation (state.getData(), (int) state.getSize());
        expectUnchanged (std::string ("host state: ") + what);

        processor->loadPresetFromText (document);
        expectUnchanged (std::string ("text: ") + what);

        // An element that is already parsed skips the text stage, so this call has to refuse the
        // wrong root by itself.
        processor->restoreFromPresetXml (juce::XmlElement ("TessamGlobalsFile"));
        expectUnchanged ("another root element");
    }

    // A file that holds no preset names the preset as failed and becomes the current file, but
    // changes nothing else.
    for (const auto& [what, document] : malformedDocuments (processor->getDataFolder()))
    {
        ASSERT_TRUE (file.replaceWithText (document));
        processor->loadPreset (file);

        ProcessorStateSnapshot after (*processor);
        // The processor is not reset between rows, so a change left behind by one document would
        // show in the later rows too.
        EXPECT_TRUE (after.sameSoundAs (*before)) << "file: " << what << "\n" << differences (*before, after);
        EXPECT_EQ (after.settings, before->settings) << "file: " << what;
        EXPECT_EQ (after.currentPresetFile, file) << "file: " << what;
    }

    processor->loadPreset (processor->getDataFolder().getChildFile ("absent.kvpreset"));
    EXPECT_EQ (processor->getPresetName(), "Error Loading Preset");
    // A file that does not exist sets the failure name but leaves the sound from the fixture in
    // place.
    EXPECT_TRUE (ProcessorStateSnapshot (*processor).sameSoundAs (*before));
}
