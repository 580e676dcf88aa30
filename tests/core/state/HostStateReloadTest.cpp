/*
 * Checks the "Reload" element that keeps the global settings inside the host state document. One
 * test appends it to a document and reads it back, and the others parse handwritten documents to
 * try the size limits and the cases where no result may come. Unlike the settings file, this form
 * holds the editor size as integers.
 */
#include <gtest/gtest.h>
#include "core/state/HostStateReload.h"

TEST (HostStateReload, WritesTheSettingsInOrderAndReadsThemBack)
{
    TessamGlobalSettings settings;
    settings.uiWidth = 1360.0f;
    settings.uiHeight = 1000.0f;
    settings.mpeMode = true;
    settings.pitchbendOverrideAmount = 12;
    settings.atAttack = 0.25f;
    settings.a4Freq = 432.0f;
    settings.tuningTablePath = juce::File ("/tunings/a.tun");

    juce::XmlElement document ("TessamPresetFile");
    // An element already in the document shows that append adds the settings after existing
    // children, which is why they are looked up at index 1 below.
    document.createNewChildElement ("FEG3");
    HostStateReload::append (document, settings);

    const auto* reload = document.getChildElement (1);
    ASSERT_NE (reload, nullptr);
    EXPECT_EQ (reload->getTagName(), "Reload");

    // The attribute order is part of the format under test; the table's name is not among the ten
    // keys.
    const juce::StringArray keys{
        "uiWidth",  "uiHeight", "mpeMode", "pitchbendOverride", "pitchbendOverrideAmount", "atSmoothing",
        "atAttack", "atDecay",  "a4Freq",  "tuningTablePath"};
    ASSERT_EQ (reload->getNumAttributes(), keys.size());

    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ (reload->getAttributeName (i), keys[i]);

    EXPECT_EQ (reload->getStringAttribute ("uiWidth"), "1360");

    const auto stored = HostStateReload::read (document);
    ASSERT_TRUE (stored.has_value());
    EXPECT_EQ (stored->uiWidth, 1360.0f);
    EXPECT_EQ (stored->uiHeight, 1000.0f);
    // Positions 0, 2, 4 and 6 hold mpeMode, the bend amount, the attack and A4. The positions
    // between them belong to settings left at their defaults.
    EXPECT_EQ (stored->settingValues[0], 1.0f);
    EXPECT_EQ (stored->settingValues[2], 12.0f);
    EXPECT_EQ (stored->settingValues[4], 0.25f);
    EXPECT_EQ (stored->settingValues[6], 432.0f);
    EXPECT_EQ (stored->tuningTablePath, "/tunings/a.tun");
}

TEST (HostStateReload, KeepsTheEditorSizeWithinItsLimits)
{
    struct Case
    {
        const char* attributes;
        float width;
        float height;
    };
    // A missing size reads as 0 and is raised to the minimum of 510 by 315. Values beyond the
    // 32-bit range, such as -2147483649 and 99999999999, must end at the nearer limit and not wrap
    // around. Fractions are cut, so 800.9 by 600.5 gives 800 by 600.
    const Case cases[] = {
        {"", 510.0f, 315.0f},
        {"uiWidth=\"800\"", 800.0f, 315.0f},
        {"uiWidth=\"0\" uiHeight=\"0\"", 510.0f, 315.0f},
        {"uiWidth=\"-40\" uiHeight=\"99999\"", 510.0f, 1260.0f},
        {"uiWidth=\"5000\" uiHeight=\"700\"", 2040.0f, 700.0f},
        {"uiWidth=\"1e38\" uiHeight=\"-1e38\"", 2040.0f, 315.0f},
        {"uiWidth=\"-2147483649\" uiHeight=\"99999999999\"", 510.0f, 1260.0f},
        {"uiWidth=\"800.9\" uiHeight=\"600.5\"", 800.0f, 600.0f},
    };

    for (const auto& c : cases)
    {
        const auto document =
            juce::parseXML (juce::String ("<TessamPresetFile><reload ") + c.attributes + "/></TessamPresetFile>");
        const auto stored = HostStateReload::read (*document);
        ASSERT_TRUE (stored.has_value()) << c.attributes;
        EXPECT_EQ (stored->uiWidth, c.width) << c.attributes;
        EXPECT_EQ (stored->uiHeight, c.height) << c.attributes;
    }
}

TEST (HostStateReload, IsMissingWithoutTheElementOrWithNumbersThatAreNotFinite)
{
    // "Reloaded" must not match by its beginning. In the last three texts one number that is not
    // finite, whether a setting or a size, is enough to lose the whole element.
    for (const char* text : {"<TessamPresetFile/>", "<TessamPresetFile><Reloaded/></TessamPresetFile>",
                             "<TessamPresetFile><Reload a4Freq=\"nan\"/></TessamPresetFile>",
                             "<TessamPresetFile><Reload atAttack=\"inf\"/></TessamPresetFile>",
                             "<TessamPresetFile><Reload uiHeight=\"nan\"/></TessamPresetFile>"})
        EXPECT_FALSE (HostStateReload::read (*juce::parseXML (juce::String (text))).has_value()) << text;
}
