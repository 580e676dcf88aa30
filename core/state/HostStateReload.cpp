/*
 * Stores the settings as one child element of the host's document and finds it again by its tag,
 * leaving the attributes to GlobalSettingsXml, in the same hostState form both ways.
 */
#include "core/state/HostStateReload.h"

void HostStateReload::append (juce::XmlElement& document, const TessamGlobalSettings& settings)
{
    GlobalSettingsXml::writeAttributes (*document.createNewChildElement (tag), settings,
                                        GlobalSettingsXml::Form::hostState);
}

std::optional<GlobalSettingsXml::StoredSettings> HostStateReload::read (const juce::XmlElement& document)
{
    for (auto* child : document.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return GlobalSettingsXml::readAttributes (*child, GlobalSettingsXml::Form::hostState);

    return std::nullopt;
}
