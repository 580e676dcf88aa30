#pragma once

#include <juce_core/juce_core.h>

// Where the factory content comes from and the limits of its download.
struct FactoryDownloadSettings
{
    // The address of the archive, set when the plug-in is built; empty when none was configured.
    juce::String address;

    // A connection that cannot be opened, or a transfer slower than 100 bytes a second, for this
    // long fails the download.
    int stallTimeoutMs = 20000;

    juce::int64 maximumArchiveBytes = (juce::int64) 256 << 20;

    static FactoryDownloadSettings fromBuild();

    bool isConfigured() const { return address.isNotEmpty(); }

    // https anywhere, plain http only to this machine's loopback address.
    bool isAllowedAddress() const;
};
