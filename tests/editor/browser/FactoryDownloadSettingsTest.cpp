/*
 * Runs isAllowedAddress() over a table of addresses: https passes, plain http passes for loopback
 * hosts, and other schemes or a missing one are turned down.
 */
#include "editor/browser/FactoryDownloadSettings.h"

#include <gtest/gtest.h>

TEST (FactoryDownloadSettings, AllowsHttpsAndPlainHttpOnlyToLoopback)
{
    struct Case
    {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.invalid/factory.zip", true},
        {"HTTPS://example.invalid:8443/factory.zip", true},
        {"http://127.0.0.1:8080/fact.zip", true},
        {"http://127.1.2.3/fact.zip", true},
        {"http://localhost/fact.zip", true},
        {"http://[::1]:9000/fact.zip", true},
        {"http://example.invalid/fact.zip", false},
        {"http://192.168.1.10/fact.zip", false},
        {"http://127.0.0.1.example.invalid/fact.zip", false},
        {"http://127.0.0.1@example.invalid/fact.zip", false},
        {"ftp://127.0.0.1/fact.zip", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/fact.zip", false},
        {"", false},
    };

    for (const auto& c : cases)
    {
        FactoryDownloadSettings settings;
        settings.address = c.address;
        EXPECT_EQ (settings.isAllowedAddress(), c.allowed) << c.address;
    }
}
