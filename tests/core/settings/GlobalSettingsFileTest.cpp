/*
 * Checks how global settings travel to and from XML, first through a file on disk and then through
 * a bare element in the host state form. The helpers supply one set of non-default settings and a
 * way to read arbitrary text through a temporary file. The tests pin the exact bytes written, the
 * round trip, the limits put on the editor size and the inputs for which reading gives no result.
 * Reading yields a StoredSettings record with two sizes, seven floats in a fixed order and a table
 * path, so a change to that order breaks the expected arrays here.
 */
#include <gtest/gtest.h>

#include "core/io/SafeXml.h"
#include "core/settings/GlobalSettingsFile.h"

namespace
{
// The fractions, such as 0.25 and 432.5, are exact in binary floating point, so a round trip
// through text can be compared with EXPECT_EQ. The sizes lie within the editor's limits and come
// back unclamped.
TessamGlobalSettings someSettings()
{
    TessamGlobalSettings settings;
    settings.uiWidth = 1360.0f;
    settings.uiHeight = 1000.0f;
    settings.mpeMode = true;
    settings.pitchbendOverride = true;
    settings.pitchbendOverrideAmount = 12;
    settings.atSmoothing = true;
    settings.atAttack = 0.25f;
    settings.atDecay = 0.5f;
    settings.a4Freq = 432.5f;
    settings.tuningTablePath = juce::File ("/home/player/tunings/werckmeister.tun");
    settings.tuningTableName = "Werckmeister III";
    return settings;
}

std::optional<GlobalSettingsXml::StoredSettings> readText (const juce::String& text)
{
    // The temporary file is deleted when this object goes out of scope, which happens after read
    // has produced its result.
    const juce::TemporaryFile temp (".cont");
    temp.getFile().replaceWithText (text);
    return GlobalSettingsFile::read (temp.getFile());
}
} // namespace

TEST (GlobalSettingsFile, WritesTheDefaultsInTheFrameworksDocumentForm)
{
    const juce::TemporaryFile temp (".cont");
    ASSERT_TRUE (GlobalSettingsFile::write (TessamGlobalSettings{}, temp.getFile()));

    // The comparison covers the CRLF line ends, the blank line after the declaration, the wrapping
    // and alignment of attributes, and the number forms: floats carry a decimal part (1020.0)
    // while switches and the bend amount are plain integers (0, 24).
    const juce::String expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<TessamGlobalsFile uiWidth=\"1020.0\" uiHeight=\"750.0\" mpeMode=\"0\" pitchbendOverride=\"0\"\r\n"
        "                   pitchbendOverrideAmount=\"24\" atSmoothing=\"0\" atAttack=\"0.0\" atDecay=\"0.0\"\r\n"
        "                   a4Freq=\"440.0\" tuningTablePath=\"\" tuningTableName=\"12 Tone Equal Temperament "
        "(Default)\"/>\r\n";
    EXPECT_EQ (temp.getFile().loadFileAsString(), expected);
}

TEST (GlobalSettingsFile, ReadsBackWhatItWrote)
{
    const juce::TemporaryFile temp (".cont");
    ASSERT_TRUE (GlobalSettingsFile::write (someSettings(), temp.getFile()));

    const auto stored = GlobalSettingsFile::read (temp.getFile());
    ASSERT_TRUE (stored.has_value());
    EXPECT_EQ (stored->uiWidth, 1360.0f);
    EXPECT_EQ (stored->uiHeight, 1000.0f);
    // The order is mpeMode, pitchbendOverride, its amount, atSmoothing, atAttack, atDecay, a4Freq.
    // Switches are stored as 1.0 or 0.0 and the integer 12 as 12.0.
    const std::array<float, 7> expected{1.0f, 1.0f, 12.0f, 1.0f, 0.25f, 0.5f, 432.5f};
    EXPECT_EQ (stored->settingValues, expected);
    EXPECT_EQ (stored->tuningTablePath, "/home/player/tunings/werckmeister.tun");
}

TEST (GlobalSettingsFile, ReadsMissingAttributesAsZeroWhateverTheRootTag)
{
    // JUCE reads a boolean attribute as true when its text starts with 1, t or y, so "yes" gives
    // 1.0. The five absent settings read as 0, and absent sizes also read as 0 and are then raised
    // to the minimum.
    const auto stored = readText ("<SomethingElse a4Freq=\"435.0\" mpeMode=\"yes\"/>");
    ASSERT_TRUE (stored.has_value());

    const std::array<float, 7> expected{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 435.0f};
    EXPECT_EQ (stored->settingValues, expected);
    EXPECT_TRUE (stored->tuningTablePath.isEmpty());
    EXPECT_EQ (stored->uiWidth, TessamGlobalSettings::minimumUiWidth);
    EXPECT_EQ (stored->uiHeight, TessamGlobalSettings::minimumUiHeight);
}

TEST (GlobalSettingsFile, KeepsTheEditorSizeWithinTheEditorsLimits)
{
    const auto huge = readText ("<TessamGlobalsFile uiWidth=\"1e30\" uiHeight=\"99999\"/>");
    ASSERT_TRUE (huge.has_value());
    EXPECT_EQ (huge->uiWidth, TessamGlobalSettings::maximumUiWidth);
    EXPECT_EQ (huge->uiHeight, TessamGlobalSettings::maximumUiHeight);

    // A size inside the limits keeps its fraction in the file form, so 700.5 stays 700.5; the host
    // state form cuts it to an integer.
    const auto negative = readText ("<TessamGlobalsFile uiWidth=\"-5\" uiHeight=\"700.5\"/>");
    ASSERT_TRUE (negative.has_value());
    EXPECT_EQ (negative->uiWidth, TessamGlobalSettings::minimumUiWidth);
    EXPECT_EQ (negative->uiHeight, 700.5f);
}

TEST (GlobalSettingsFile, RefusesFilesThatAreMissingMalformedOrHoldNonFiniteNumbers)
{
    EXPECT_FALSE (GlobalSettingsFile::read (juce::File ("/nonexistent/globals.cont")).has_value());

    // The first three are refused as documents: no XML, an unclosed element, a document type
    // declaration. The last three are well formed, and a single number that is not finite is
    // enough to refuse the whole file.
    const char* refused[] = {
        "not xml",
        "<TessamGlobalsFile a4Freq=\"440.0\"><Open></TessamGlobalsFile>",
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><TessamGlobalsFile a4Freq=\"&e;\"/>",
        "<TessamGlobalsFile a4Freq=\"nan\"/>",
        "<TessamGlobalsFile atAttack=\"inf\"/>",
        "<TessamGlobalsFile uiWidth=\"nan\"/>",
    };

    for (const char* text : refused)
        EXPECT_FALSE (readText (text).has_value()) << text;
}

TEST (GlobalSettingsFile, RefusesFilesAboveTheSizeCap)
{
    // The padding alone is as long as the limit, so the tag around it pushes the file over. Spaces
    // inside a tag are legal XML, which leaves the size as the reason for refusal.
    const juce::String padding = juce::String::repeatedString (" ", (int) SafeXml::settingsFileLimit);
    EXPECT_FALSE (readText ("<TessamGlobalsFile a4Freq=\"435.0\"" + padding + "/>").has_value());
}

TEST (GlobalSettingsXml, HostStateFormHasIntegerSizesAndNoName)
{
    auto settings = someSettings();
    // The fraction of .75 tells cutting from rounding: the host state form must write 1234, not
    // 1235, while a4Freq keeps its fraction as 432.5.
    settings.uiWidth = 1234.75f;

    juce::XmlElement reload ("Reload");
    GlobalSettingsXml::writeAttributes (reload, settings, GlobalSettingsXml::Form::hostState);

    const juce::StringArray expectedKeys{
        "uiWidth",  "uiHeight", "mpeMode", "pitchbendOverride", "pitchbendOverrideAmount", "atSmoothing",
        "atAttack", "atDecay",  "a4Freq",  "tuningTablePath"};
    ASSERT_EQ (reload.getNumAttributes(), expectedKeys.size());

    for (int i = 0; i < expectedKeys.size(); ++i)
        EXPECT_EQ (reload.getAttributeName (i), expectedKeys[i]);

    EXPECT_EQ (reload.getStringAttribute ("uiWidth"), "1234");
    EXPECT_EQ (reload.getStringAttribute ("a4Freq"), "432.5");

    const auto stored = GlobalSettingsXml::readAttributes (reload, GlobalSettingsXml::Form::hostState);
    ASSERT_TRUE (stored.has_value());
    EXPECT_EQ (stored->uiWidth, 1234.0f);
    EXPECT_EQ (stored->settingValues[TessamGlobalSettings::a4FreqIndex], 432.5f);
    EXPECT_EQ (stored->tuningTablePath, "/home/player/tunings/werckmeister.tun");
}
