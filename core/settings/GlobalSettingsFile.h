#pragma once

#include "core/settings/GlobalSettingsXml.h"

// The settings file "globals.cont" in the data folder, from which every new instance starts.
class GlobalSettingsFile
{
public:
    static constexpr const char* fileName = "globals.cont";
    static constexpr const char* rootTag = "TessamGlobalsFile";

    static juce::File locate (const juce::File& dataFolder) { return dataFolder.getChildFile (fileName); }

    static std::unique_ptr<juce::XmlElement> createXml (const TessamGlobalSettings& settings);

    // In the framework's default document form, through a temporary file that then replaces the
    // target. False when the file could not be written.
    static bool write (const TessamGlobalSettings& settings, const juce::File& file);

    // Whatever the root's tag. Empty when the file is missing, too large, does not parse, declares
    // a DTD or holds a number that is not finite.
    static std::optional<GlobalSettingsXml::StoredSettings> read (const juce::File& file);
};
