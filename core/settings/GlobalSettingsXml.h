#pragma once

#include "core/settings/TessamGlobalSettings.h"

#include <array>
#include <optional>

// The global settings as the attributes of one element, in the two forms that store them: the
// settings file "globals.cont" (sizes as decimals, with the tuning's name) and the host state's
// "Reload" element (sizes as integers, no name).
class GlobalSettingsXml
{
public:
    enum class Form
    {
        settingsFile,
        hostState
    };

    // What a stored element holds, in the order a reader applies it: the editor size, then
    // setGlobalSetting (i, settingValues[i]) for i = 0..6, then the tuning table path followed by
    // a reload of the table. The name is not read: it is rebuilt from the table.
    struct StoredSettings
    {
        static constexpr int numSettingValues = TessamGlobalSettings::a4FreqIndex + 1;

        float uiWidth = TessamGlobalSettings::minimumUiWidth;
        float uiHeight = TessamGlobalSettings::minimumUiHeight;
        std::array<float, numSettingValues> settingValues{};
        juce::String tuningTablePath;
    };

    static void writeAttributes (juce::XmlElement& element, const TessamGlobalSettings& settings, Form form);

    // Missing attributes read as 0, false or empty; the size is kept within the editor's limits
    // and every other number within the range the settings overlay offers (a positive A4 within
    // 220..880 Hz). Empty when a number is not finite: such a document is refused as a whole.
    static std::optional<StoredSettings> readAttributes (const juce::XmlElement& element, Form form);
};
