/*
 * Saves the global settings as a one-element XML document and loads them back, leaving the
 * attributes to GlobalSettingsXml, in its settingsFile form both ways.
 */
#include "core/settings/GlobalSettingsFile.h"

#include "core/io/SafeXml.h"

std::unique_ptr<juce::XmlElement> GlobalSettingsFile::createXml (const TessamGlobalSettings& settings)
{
    auto element = std::make_unique<juce::XmlElement> (rootTag);
    GlobalSettingsXml::writeAttributes (*element, settings, GlobalSettingsXml::Form::settingsFile);
    return element;
}

bool GlobalSettingsFile::write (const TessamGlobalSettings& settings, const juce::File& file)
{
    return createXml (settings)->writeTo (file);
}

std::optional<GlobalSettingsXml::StoredSettings> GlobalSettingsFile::read (const juce::File& file)
{
    const auto element = SafeXml::readFile (file, SafeXml::settingsFileLimit);

    // The caller gets the same empty result here as when readAttributes refuses a number, so it
    // cannot tell the two apart.
    if (element == nullptr)
        return std::nullopt;

    return GlobalSettingsXml::readAttributes (*element, GlobalSettingsXml::Form::settingsFile);
}
