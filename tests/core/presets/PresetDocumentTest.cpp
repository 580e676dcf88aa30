/*
 * Checks how a preset document is built and how it is read back into PresetContents, without a
 * processor. Documents made with createRoot and addParameter are inspected for their exact layout;
 * the rest are parsed from literal text and passed to read, whose result holds an optional preset
 * name, index and value pairs in document order, and what should happen to the sample. The cases
 * pin down version conversion, the dropping and clamping of parameters, letter case, and the
 * choice between keeping, removing and loading a sample.
 */
#include <gtest/gtest.h>
#include "core/presets/EmbeddedSample.h"
#include "core/presets/PresetDocument.h"

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    auto element = juce::parseXML (text);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value. The callers dereference the result, so the text passed in has to be well-formed.
    EXPECT_NE (element, nullptr) << text;
    return element;
}

PresetContents readText (const juce::String& text)
{
    return PresetDocument::read (*parse (text));
}

using Values = std::vector<std::pair<int, float>>;
using Kind = PresetSampleChange::Kind;
} // namespace

TEST (PresetDocument, WritesThePluginStateAndParametersInOrder)
{
    // The third member, the embedded data, is empty here, so no "SampleData" attribute is written
    // and the state has four attributes.
    auto root = PresetDocument::createRoot ("Pad 3", PresetDocument::SampleReference{"/samples/a.wav", "a.wav", {}});
    PresetDocument::addParameter (*root, 0, "Osc Level", 0.25);
    PresetDocument::addParameter (*root, 1, "Osc Tune", 1.0);

    EXPECT_EQ (root->getTagName(), "TessamPresetFile");
    ASSERT_EQ (root->getNumChildElements(), 3);

    const auto* state = root->getChildElement (0);
    EXPECT_EQ (state->getTagName(), "PluginState");
    const juce::StringArray expectedKeys{"PresetName", "Version", "Sample", "FileName"};
    // The count is asserted first, so the loop compares the whole list: an extra attribute fails
    // here and a swapped pair fails below.
    ASSERT_EQ (state->getNumAttributes(), expectedKeys.size());

    for (int i = 0; i < expectedKeys.size(); ++i)
        EXPECT_EQ (state->getAttributeName (i), expectedKeys[i]);

    EXPECT_EQ (state->getStringAttribute ("Version"), "1.1.10");
    EXPECT_EQ (state->getStringAttribute ("Sample"), "/samples/a.wav");

    const auto* param = root->getChildElement (1);
    EXPECT_EQ (param->getTagName(), "Param");
    EXPECT_EQ (param->getAttributeName (0), "Index");
    EXPECT_EQ (param->getAttributeName (1), "Name");
    EXPECT_EQ (param->getAttributeName (2), "Value");
    EXPECT_EQ (param->getStringAttribute ("Name"), "Osc Level");

    const auto contents = PresetDocument::read (*root);
    EXPECT_EQ (contents.presetName, juce::String ("Pad 3"));
    EXPECT_EQ (contents.parameterValues, (Values{{0, 0.25f}, {1, 1.0f}}));

    // Without a sample reference only "PresetName" and "Version" remain. Leaving out "Sample"
    // matters, since read takes its absence as a request to remove the sample.
    const auto noSample = PresetDocument::createRoot ("Empty", std::nullopt);
    EXPECT_EQ (noSample->getChildElement (0)->getNumAttributes(), 2);

    // With data present, "SampleData" goes between "Sample" and "FileName".
    const auto embedded =
        PresetDocument::createRoot ("E", PresetDocument::SampleReference{"bundle", "b.wav", "3.ABCD"});
    const auto* embeddedState = embedded->getChildElement (0);
    EXPECT_EQ (embeddedState->getAttributeName (2), "Sample");
    EXPECT_EQ (embeddedState->getAttributeName (3), "SampleData");
    EXPECT_EQ (embeddedState->getAttributeName (4), "FileName");
}

TEST (PresetDocument, ConvertsTheGranulatorFeedsOfVersionOnePointZeroOnly)
{
    // Indices 15 and 16 are the converted ones; 14 carries the same 0.1 as 15 and must come
    // through untouched in each case.
    const auto params =
        R"(<Param Index="15" Value="0.1"/><Param Index="16" Value="0.000001"/><Param Index="14" Value="0.1"/>)";

    struct Case
    {
        const char* pluginState;
        Values expected;
    };
    // Under versions 1.0.6 and 1 the value 0.1 at index 15 becomes 0.6, and 0.000001 at index 16
    // becomes 0. Version 1.1.10 and a state without a version leave the values as written.
    const Case cases[] = {
        {R"(<PluginState Version="1.0.6"/>)", {{15, 0.6f}, {16, 0.0f}, {14, 0.1f}}},
        {R"(<PluginState Version="1"/>)", {{15, 0.6f}, {16, 0.0f}, {14, 0.1f}}},
        {R"(<PluginState Version="1.1.10"/>)", {{15, 0.1f}, {16, 0.000001f}, {14, 0.1f}}},
        {R"(<PluginState/>)", {{15, 0.1f}, {16, 0.000001f}, {14, 0.1f}}},
    };

    for (const auto& c : cases)
    {
        const auto contents =
            readText (juce::String ("<TessamPresetFile>") + c.pluginState + params + "</TessamPresetFile>");
        ASSERT_EQ (contents.parameterValues.size(), c.expected.size()) << c.pluginState;

        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            EXPECT_EQ (contents.parameterValues[i].first, c.expected[i].first) << c.pluginState;
            EXPECT_NEAR (contents.parameterValues[i].second, c.expected[i].second, 1.0e-5) << c.pluginState;
        }
    }

    // A "Param" before the "PluginState" is never converted.
    const auto before = readText (R"(<TessamPresetFile><Param Index="15" Value="0.1"/><PluginState Version="1.0.6"/>)"
                                  R"(<Param Index="16" Value="0.1"/></TessamPresetFile>)");
    // The version takes effect from the point where it is read: index 15 comes before it and keeps
    // 0.1, index 16 comes after it and turns 0.1 into 0.6.
    ASSERT_EQ (before.parameterValues.size(), 2u);
    EXPECT_FLOAT_EQ (before.parameterValues[0].second, 0.1f);
    EXPECT_NEAR (before.parameterValues[1].second, 0.6f, 1.0e-5);
}

// A parameter counts once, with the first value that is kept for it.
TEST (PresetDocument, DropsParametersWithBadIndicesOrValuesAndRepeats)
{
    // Valid indices run from 0 to 62, so 63 is the first one dropped. The lower-case "param" is
    // ignored as well, which is why index 8 is missing from the result.
    const auto contents = readText (R"(<TessamPresetFile>
        <Param Index="70" Value="0.5"/>
        <Param Index="-1" Value="0.5"/>
        <Param Index="63" Value="0.5"/>
        <Param Index="99999999999" Value="0.5"/>
        <Param Index="3" Value="nan"/>
        <Param Index="4" Value="inf"/>
        <Param Index="5" Value="1e999"/>
        <Param Index="6" Value="1.5"/>
        <Param Index="7" Value="-2"/>
        <Param Value="0.75"/>
        <Param Index="62"/>
        <param Index="8" Value="0.5"/>
        <Param Index="3" Value="0.25"/>
        <Param Index="6" Value="0.5"/>
        <Param Index="3" Value="0.75"/>
    </TessamPresetFile>)");

    // Finite values are clamped: 1.5 gives 1 and -2 gives 0. A missing index counts as 0 and a
    // missing value as 0. Index 3 appears last with 0.25, because its "nan" was dropped without
    // using up the index, and the later 0.75 is a repeat.
    EXPECT_EQ (contents.parameterValues, (Values{{6, 1.0f}, {7, 0.0f}, {0, 0.75f}, {62, 0.0f}, {3, 0.25f}}));
    EXPECT_FALSE (contents.presetName.has_value());
    EXPECT_EQ (contents.sample.kind, Kind::keep);
}

TEST (PresetDocument, AcceptsTheRootInAnyCaseButNotItsChildren)
{
    const auto root = parse (R"(<tessampresetfile><pluginstate PresetName="x"/></tessampresetfile>)");
    EXPECT_TRUE (PresetDocument::isPresetRoot (*root));
    EXPECT_FALSE (PresetDocument::isPresetRoot (*parse ("<TessamGlobalsFile/>")));

    const auto contents = PresetDocument::read (*root);
    // The root is accepted but its lower-case child is not seen as the plugin state, so the
    // document names no preset and leaves the sample alone.
    EXPECT_FALSE (contents.presetName.has_value());
    EXPECT_EQ (contents.sample.kind, Kind::keep);

    // A plugin state without "PresetName" gives an empty name, which differs from the missing name
    // of a document without a plugin state.
    EXPECT_EQ (readText (R"(<TessamPresetFile><PluginState/></TessamPresetFile>)").presetName, juce::String());
}

TEST (PresetDocument, TellsWhatBecomesOfTheSample)
{
    const juce::TemporaryFile existing (".wav");
    // The content is not audio, yet the file still counts as loadFile below: read only decides
    // what to do and does not check that the file can be played.
    ASSERT_TRUE (existing.getFile().replaceWithText ("x"));
    const auto path = existing.getFile().getFullPathName();

    juce::AudioBuffer<float> audio (1, 10);
    audio.clear();
    const auto data = EmbeddedSample::encode (audio, 44100.0);

    struct Case
    {
        juce::String attributes;
        Kind kind;
    };
    // Only a missing "Sample" attribute removes the sample, even when "SampleData" is there. A
    // reference that leads nowhere keeps the current one: a path with an extra "x", a bare file
    // name, a folder, an empty value, or "bundle" with absent or undecodable data.
    const Case cases[] = {
        {"", Kind::remove},
        {"Sample=\"" + path + "\"", Kind::loadFile},
        {"Sample=\"" + path + "x\"", Kind::keep},
        {"Sample=\"" + existing.getFile().getFileName() + "\"", Kind::keep},
        {"Sample=\"" + existing.getFile().getParentDirectory().getFullPathName() + "\"", Kind::keep},
        {"Sample=\"bundle\"", Kind::keep},
        {"Sample=\"\"", Kind::keep},
        {"Sample=\"bundle\" SampleData=\"" + data + "\" FileName=\"kept.wav\"", Kind::loadEmbedded},
        {"Sample=\"bundle\" SampleData=\"-4.AAAA\" FileName=\"kept.wav\"", Kind::keep},
        {"Sample=\"bundle\" SampleData=\"999999999999.AAAA\" FileName=\"kept.wav\"", Kind::keep},
        {"Sample=\"bundle\" SampleData=\"garbage\" FileName=\"kept.wav\"", Kind::keep},
        {"SampleData=\"" + data + "\"", Kind::remove},
    };

    for (const auto& c : cases)
    {
        const auto contents = readText ("<TessamPresetFile><PluginState " + c.attributes + "/></TessamPresetFile>");
        EXPECT_EQ (contents.sample.kind, c.kind) << c.attributes;

        if (c.kind == Kind::loadFile)
        {
            EXPECT_EQ (contents.sample.file, existing.getFile());
        }

        if (c.kind == Kind::loadEmbedded)
        {
            EXPECT_EQ (contents.sample.fileName, "kept.wav");
            // contents is const, so the reader is given its own copy of the bytes.
            EXPECT_NE (EmbeddedSample::openReader (juce::MemoryBlock (contents.sample.wavFile)), nullptr);
        }
    }
}
