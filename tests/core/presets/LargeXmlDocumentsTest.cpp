#include <gtest/gtest.h>

#include "core/io/SafeXml.h"
#include "core/processor/TessamParameters.h"
#include "support/PresetFixtures.h"
#include "support/IntactStateTest.h"
#include "support/ProcessorOnTemporaryFolder.h"
#include "support/ProcessorStateSnapshot.h"
#include "support/RecordingHostListener.h"
#include "support/StateBlockText.h"
#include "support/TemporaryDataFolder.h"

#include <string>
#include <vector>

// Documents at the limits of the scan load whole and quickly; one element or reference more and
// they are refused before the parser builds anything.
namespace
{
juce::String repeated (const std::string& unit, int times)
{
    std::string text;
    text.reserve (unit.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        text += unit;

    return juce::String (text);
}

// Every parameter once with the values of a fresh processor, then repeated "Param" elements
// until the document holds elementCount.
juce::String repeatedParameters (const std::vector<float>& firsts, int elementCount)
{
    juce::String text;

    for (int index = 0; index < TessamParameters::count; ++index)
        text << "<Param Index=\"" << index << "\" Value=\"" << juce::String (firsts[(size_t) index], 9) << "\"/>";

    const int repeats = elementCount - 2 - TessamParameters::count; // the root and "PluginState"
    return presetText ("<PluginState PresetName=\"Repeated\"/>" + text +
                       repeated ("<Param Index=\"5\" Value=\"0.9\"/>", repeats));
}

// The most references of the writer's kind that one attribute value can hold: the bytes of the
// value before them add up to 5 n (n - 1) / 2.
int referencesInOneValue()
{
    int n = 1;

    while (5 * (juce::int64) (n + 1) * n / 2 <= SafeXml::limits.maximumAttributeBytesBeforeReferences)
        ++n;

    return n;
}

juce::String nameOfReferences (int count)
{
    return presetText ("<PluginState PresetName=\"" + repeated ("&amp;", count) + "\"/>");
}

// References in text, which the parser reads in linear time: only their number is bounded.
juce::String textOfReferences (int count)
{
    return presetText ("<PluginState PresetName=\"Counted\"/><Notes>" + repeated ("&lt;", count) + "</Notes>");
}

struct LargeXmlDocuments : IntactStateTest
{
    void SetUp() override { giveDistinctiveStateAgain(); }

    void giveDistinctiveStateAgain()
    {
        giveDistinctiveState (*processor);
        rememberState();
    }

    void restoreHostState (const juce::String& text)
    {
        const auto state = stateBlockAroundText (text);
        processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    void expectValues (const std::vector<float>& expected)
    {
        for (int index = 0; index < TessamParameters::count; ++index)
            EXPECT_NEAR (processor->getParameterNormalisedValue (index), expected[(size_t) index], 1.0e-6f) << index;
    }
};
} // namespace

TEST_F (LargeXmlDocuments, OnlyTheFirstParameterForAnIndexIsAppliedAndAnnounced)
{
    TemporaryDataFolder freshFolder;
    TessamAudioProcessor fresh (freshFolder.getFile());
    const auto firsts = ProcessorStateSnapshot (fresh).values;
    const auto atLimit = repeatedParameters (firsts, SafeXml::limits.maximumElements);

    {
        const RecordingHostListener host (*processor);
        processor->loadPresetFromText (atLimit);
        expectValues (firsts);
        EXPECT_EQ (host.gesturesOf (5), 1);
    }

    giveDistinctiveStateAgain();
    restoreHostState (atLimit);
    expectValues (firsts);

    giveDistinctiveStateAgain();
    const auto pastLimit = repeatedParameters (firsts, SafeXml::limits.maximumElements + 1);
    restoreHostState (pastLimit);
    expectUnchanged ("host state");
    processor->loadPresetFromText (pastLimit);
    expectUnchanged ("clipboard text");
}

TEST_F (LargeXmlDocuments, EntityReferencesLoadUpToTheLimitsAndNoFurther)
{
    const int inOneValue = referencesInOneValue();

    restoreHostState (nameOfReferences (inOneValue));
    EXPECT_EQ (processor->getPresetName(), juce::String::repeatedString ("&", inOneValue));

    restoreHostState (textOfReferences (SafeXml::limits.maximumEntityReferences));
    EXPECT_EQ (processor->getPresetName(), "Counted");

    giveDistinctiveStateAgain();

    for (const auto& text :
         {nameOfReferences (inOneValue + 1), textOfReferences (SafeXml::limits.maximumEntityReferences + 1)})
    {
        restoreHostState (text);
        expectUnchanged ("host state");
        processor->loadPresetFromText (text);
        expectUnchanged ("clipboard text");
    }
}
