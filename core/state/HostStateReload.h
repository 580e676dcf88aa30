#pragma once

#include "core/settings/GlobalSettingsXml.h"

// The "Reload" element that the host state adds to the preset document, after "FEG3": the editor
// size and the global settings, so that a project reopens as it was saved.
class HostStateReload
{
public:
    static constexpr const char* tag = "Reload";

    static void append (juce::XmlElement& document, const TessamGlobalSettings& settings);

    // The first child tagged "Reload" (ignoring case). Empty when there is none or it holds a
    // number that is not finite. Missing attributes read as 0, false or empty, and every number
    // is kept within its range, as GlobalSettingsXml reads it.
    static std::optional<GlobalSettingsXml::StoredSettings> read (const juce::XmlElement& document);
};
