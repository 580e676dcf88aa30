/*
 * Turns the global settings into XML attributes and back. One table, storedSettings, supplies the
 * keys for both directions and the ranges for reading, and its order is also the order of
 * settingValues. Writing trusts the settings as they are; reading clamps each number and gives up
 * on the whole element at the first one that is not finite. The form decides whether the editor
 * size keeps its fraction and whether the tuning name is written.
 */
#include "core/settings/GlobalSettingsXml.h"
#include "core/io/XmlNumbers.h"

#include <cmath>

namespace
{
constexpr const char* uiWidthKey = "uiWidth";
constexpr const char* uiHeightKey = "uiHeight";
constexpr const char* tuningTablePathKey = "tuningTablePath";
constexpr const char* tuningTableNameKey = "tuningTableName";

// One row of the table below. The range matters for numbers only: readSetting returns a boolean as
// 0 or 1 without consulting it.
struct StoredSetting
{
    const char* key;
    bool isBoolean;
    float lowest;
    float highest;
};

// The values for setGlobalSetting 0..6, in index order, with the range a number is kept within.
constexpr std::array<StoredSetting, GlobalSettingsXml::StoredSettings::numSettingValues> storedSettings{{
    {"mpeMode", true, 0.0f, 1.0f},
    {"pitchbendOverride", true, 0.0f, 1.0f},
    {"pitchbendOverrideAmount", false, 0.0f, TessamGlobalSettings::maximumPitchbendOverrideAmount},
    {"atSmoothing", true, 0.0f, 1.0f},
    {"atAttack", false, 0.0f, TessamGlobalSettings::maximumAftertouchTime},
    {"atDecay", false, 0.0f, TessamGlobalSettings::maximumAftertouchTime},
    {"a4Freq", false, TessamGlobalSettings::lowestA4Freq, TessamGlobalSettings::highestA4Freq},
}};

// The attribute's number within lowest..highest, compared before it narrows to a float; empty
// when it is not finite. A missing attribute reads as 0.
std::optional<float> readNumber (const juce::XmlElement& element, const char* key, float lowest, float highest)
{
    const auto value = XmlNumbers::doubleAttribute (element, key, 0.0);

    if (!value)
        return std::nullopt;

    // Clamping as a double means that a stored 1e300 becomes the upper limit instead of
    // overflowing the float.
    return (float) juce::jlimit ((double) lowest, (double) highest, *value);
}

std::optional<float> readSetting (const juce::XmlElement& element, const StoredSetting& setting)
{
    if (setting.isBoolean)
        return element.getBoolAttribute (setting.key) ? 1.0f : 0.0f;

    // The lower limit is 0 here, not setting.lowest, so that 0 survives for the test below. For
    // a4Freq, 100 stays 100 here and is then raised to 220, 1000 becomes 880, and -5 becomes 0 and
    // stays there.
    auto value = readNumber (element, setting.key, 0.0f, setting.highest);

    // An A4 of 0 (a missing one among them) changes nothing: only a positive one is raised into
    // the range.
    if (value && *value > 0.0f)
        value = juce::jmax (setting.lowest, *value);

    return value;
}
} // namespace

void GlobalSettingsXml::writeAttributes (juce::XmlElement& element, const TessamGlobalSettings& settings, Form form)
{
    if (form == Form::settingsFile)
    {
        element.setAttribute (uiWidthKey, (double) settings.uiWidth);
        element.setAttribute (uiHeightKey, (double) settings.uiHeight);
    }
    else
    {
        element.setAttribute (uiWidthKey, (int) settings.uiWidth);
        element.setAttribute (uiHeightKey, (int) settings.uiHeight);
    }

    // The subscripts here are tied to the rows of storedSettings by position alone: reordering the
    // table without these lines would store values under the wrong keys.
    element.setAttribute (storedSettings[0].key, settings.mpeMode ? 1 : 0);
    element.setAttribute (storedSettings[1].key, settings.pitchbendOverride ? 1 : 0);
    // The cast drops any fraction, so an amount of 2.9 is stored as 2.
    element.setAttribute (storedSettings[2].key, (int) settings.pitchbendOverrideAmount);
    element.setAttribute (storedSettings[3].key, settings.atSmoothing ? 1 : 0);
    element.setAttribute (storedSettings[4].key, (double) settings.atAttack);
    element.setAttribute (storedSettings[5].key, (double) settings.atDecay);
    element.setAttribute (storedSettings[6].key, (double) settings.a4Freq);
    element.setAttribute (tuningTablePathKey, settings.tuningTablePath.getFullPathName());

    if (form == Form::settingsFile)
        element.setAttribute (tuningTableNameKey, settings.tuningTableName);
}

std::optional<GlobalSettingsXml::StoredSettings> GlobalSettingsXml::readAttributes (const juce::XmlElement& element,
                                                                                    Form form)
{
    const auto width =
        readNumber (element, uiWidthKey, TessamGlobalSettings::minimumUiWidth, TessamGlobalSettings::maximumUiWidth);
    const auto height =
        readNumber (element, uiHeightKey, TessamGlobalSettings::minimumUiHeight, TessamGlobalSettings::maximumUiHeight);

    // A missing size does not end up here: it reads as 0 and is raised to the minimum. Only a
    // number that is not finite does.
    if (!width || !height)
        return std::nullopt;

    StoredSettings stored;
    // Truncated as writeAttributes does for this form, so a host state holding a decimal size
    // still yields a whole number.
    stored.uiWidth = form == Form::hostState ? std::trunc (*width) : *width;
    stored.uiHeight = form == Form::hostState ? std::trunc (*height) : *height;

    for (size_t i = 0; i < storedSettings.size(); ++i)
    {
        const auto value = readSetting (element, storedSettings[i]);

        if (!value)
            return std::nullopt;

        stored.settingValues[i] = *value;
    }

    // Kept as text and not checked here; a missing attribute gives an empty path.
    stored.tuningTablePath = element.getStringAttribute (tuningTablePathKey);
    return stored;
}
