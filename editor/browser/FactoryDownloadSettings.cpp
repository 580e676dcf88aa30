#include "editor/browser/FactoryDownloadSettings.h"

#ifndef TESSAM_FACTORY_CONTENT_URL
#define TESSAM_FACTORY_CONTENT_URL ""
#endif

namespace
{
// The host of an address: after "scheme://" and any user part, without the port.
juce::String hostOf (const juce::String& address)
{
    auto authority = address.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
    authority = authority.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false);
    authority = authority.fromLastOccurrenceOf ("@", false, false);

    if (authority.startsWithChar ('['))
        return authority.upToFirstOccurrenceOf ("]", true, false);

    return authority.upToFirstOccurrenceOf (":", false, false);
}

bool isLoopback (const juce::String& host)
{
    if (host.equalsIgnoreCase ("localhost") || host == "[::1]")
        return true;

    const auto parts = juce::StringArray::fromTokens (host, ".", {});
    if (parts.size() != 4 || parts[0] != "127")
        return false;

    for (const auto& part : parts)
        if (part.isEmpty() || part.length() > 3 || !part.containsOnly ("0123456789") || part.getIntValue() > 255)
            return false;

    return true;
}
} // namespace

FactoryDownloadSettings FactoryDownloadSettings::fromBuild()
{
    FactoryDownloadSettings settings;
    settings.address = juce::String (TESSAM_FACTORY_CONTENT_URL).trim();
    return settings;
}

bool FactoryDownloadSettings::isAllowedAddress() const
{
    const auto scheme = address.upToFirstOccurrenceOf ("://", false, false);
    const auto host = hostOf (address);

    if (!address.contains ("://") || host.isEmpty())
        return false;

    if (scheme.equalsIgnoreCase ("https"))
        return true;

    return scheme.equalsIgnoreCase ("http") && isLoopback (host);
}
