#include "core/settings/GlobalSettingsXml.h"
#include "core/io/XmlNumbers.h"

#include <cmath>

namespace
{
constexpr const char* uiWidthKey = "uiWidth";
constexpr const char* uiHeightKey = "uiHeight";
constexpr const char* tuningTablePathKey = "tuningTablePath";
constexpr const char* tuningTableNameKey = "tuningTableName";

// The keys of the values for setGlobalSetting 0..6, in index order.
constexpr std::array<const char*, GlobalSettingsXml::StoredSettings::numSettingValues> settingKeys{
    "mpeMode", "pitchbendOverride", "pitchbendOverrideAmount", "atSmoothing", "atAttack", "atDecay", "a4Freq"};

constexpr std::array<bool, GlobalSettingsXml::StoredSettings::numSettingValues> isBooleanSetting{
    true, true, false, true, false, false, false};

// Empty when the attribute's number does not fit: an integer outside int, or a number that is
// not finite as a float. A missing attribute reads as 0.
std::optional<float> readNumber (const juce::XmlElement& element, const char* key, bool asInteger)
{
    if (asInteger)
    {
        const auto integer = XmlNumbers::intAttribute (element, key, 0);
        return integer ? std::optional<float> ((float) *integer) : std::nullopt;
    }

    const auto value = (float) element.getDoubleAttribute (key);
    if (!std::isfinite (value))
        return std::nullopt;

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

    element.setAttribute (settingKeys[0], settings.mpeMode ? 1 : 0);
    element.setAttribute (settingKeys[1], settings.pitchbendOverride ? 1 : 0);
    element.setAttribute (settingKeys[2], (int) settings.pitchbendOverrideAmount);
    element.setAttribute (settingKeys[3], settings.atSmoothing ? 1 : 0);
    element.setAttribute (settingKeys[4], (double) settings.atAttack);
    element.setAttribute (settingKeys[5], (double) settings.atDecay);
    element.setAttribute (settingKeys[6], (double) settings.a4Freq);
    element.setAttribute (tuningTablePathKey, settings.tuningTablePath.getFullPathName());

    if (form == Form::settingsFile)
        element.setAttribute (tuningTableNameKey, settings.tuningTableName);
}

std::optional<GlobalSettingsXml::StoredSettings> GlobalSettingsXml::readAttributes (const juce::XmlElement& element,
                                                                                    Form form)
{
    const bool integerSizes = form == Form::hostState;
    const auto width = readNumber (element, uiWidthKey, integerSizes);
    const auto height = readNumber (element, uiHeightKey, integerSizes);

    if (!width || !height)
        return std::nullopt;

    StoredSettings stored;
    stored.uiWidth = juce::jlimit (TessamGlobalSettings::minimumUiWidth, TessamGlobalSettings::maximumUiWidth, *width);
    stored.uiHeight =
        juce::jlimit (TessamGlobalSettings::minimumUiHeight, TessamGlobalSettings::maximumUiHeight, *height);

    for (size_t i = 0; i < settingKeys.size(); ++i)
    {
        if (isBooleanSetting[i])
        {
            stored.settingValues[i] = element.getBoolAttribute (settingKeys[i]) ? 1.0f : 0.0f;
            continue;
        }

        const auto value = readNumber (element, settingKeys[i], false);

        if (!value)
            return std::nullopt;

        stored.settingValues[i] = *value;
    }

    stored.tuningTablePath = element.getStringAttribute (tuningTablePathKey);
    return stored;
}
