#pragma once

#include "editor/browser/FactoryDownloadSettings.h"

#include <juce_events/juce_events.h>

#include <functional>

// What the download tells the browser, always on the message thread.
struct FactoryDownloadReport
{
    enum class Kind
    {
        progress, // bytes received and the stated total (0 or less: none stated)
        done,     // the content is in the data folder
        failed,   // failure says why
    };

    Kind kind = Kind::progress;
    juce::int64 received = 0;
    juce::int64 total = 0;
    juce::String failure;
};

// Downloads the factory content archive into "fact.zip" in the data folder on a thread of its
// own, checks the transfer (the server's status, the stated length, the size cap, the archive
// opening), unpacks it with the archive checks into a hidden staging folder inside the data
// folder and, once all of it is unpacked, moves what lies under "Factory" into the data folder's
// "Factory", replacing files of the same path there, and creates "User". Entries outside
// "Factory" are skipped: the download never writes over the user's own files. The archive and
// the staging folder are removed in every case.
//
// Reports reach the callback only while the download exists: destroying it cancels the transfer
// or the unpacking, waits for the thread and drops reports not yet delivered.
class FactoryContentDownload : private juce::Thread
{
public:
    using ReportCallback = std::function<void (const FactoryDownloadReport&)>;

    static constexpr const char* archiveName = "fact.zip";
    static constexpr const char* factoryFolderName = "Factory";
    static constexpr const char* stagingFolderName = ".fact-staging";

    // Starts at once; settings must hold an allowed address.
    FactoryContentDownload (const juce::File& dataFolder, const FactoryDownloadSettings& settings,
                            ReportCallback onReport);
    ~FactoryContentDownload() override;

private:
    void run() override;

    // Each returns the failure's text, or nothing.
    std::optional<juce::String> transfer (const juce::File& archive);
    std::optional<juce::String> install (const juce::File& archive, const juce::File& staging);
    std::optional<juce::String> readInto (juce::WebInputStream& stream, juce::FileOutputStream& out);

    void post (FactoryDownloadReport report);

    const juce::File dataFolder;
    const FactoryDownloadSettings settings;
    const ReportCallback onReport;

    // The stream in use, for the destructor to cancel it from the message thread.
    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FactoryContentDownload)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryContentDownload)
};
