/*
 * Downloads an archive on its own thread, unpacks it into a staging folder and moves the factory
 * content into the data folder. The steps return an empty optional for success, a message for a
 * failure, and an empty string when the thread was told to stop; run turns the first two into a
 * final report and stays silent on the third. Reports reach the callback on the message thread.
 * The stream is shared with the destructor under streamLock, so that a blocked transfer can be
 * cancelled.
 */
#include "editor/browser/FactoryContentDownload.h"

#include "editor/browser/CheckedZipUnpacker.h"

namespace
{
constexpr int chunkBytes = 32768;
constexpr int httpOk = 200;

bool moveContentsInto (const juce::File& source, const juce::File& destinationFolder)
{
    if (!destinationFolder.createDirectory().wasOk())
        return false;

    // Listed first: the moves empty the folder being walked.
    for (const auto& item : source.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
    {
        const auto destination = destinationFolder.getChildFile (item.getRelativePathFrom (source));

        const bool placed = item.isDirectory() ? destination.createDirectory().wasOk()
                                               : destination.getParentDirectory().createDirectory().wasOk() &&
                                                     item.moveFileTo (destination);
        if (!placed)
            return false;
    }

    return true;
}
} // namespace

FactoryContentDownload::FactoryContentDownload (const juce::File& folder, const FactoryDownloadSettings& settingsToUse,
                                                ReportCallback callback)
    : juce::Thread ("Factory content download")
    , dataFolder (folder)
    , settings (settingsToUse)
    , onReport (std::move (callback))
{
    // The shared target of the weak references exists before the thread copies one.
    masterReference.getSharedPointer (this);
    startThread();
}

FactoryContentDownload::~FactoryContentDownload()
{
    // The flag is raised before the lock is taken, and transfer tests it under the same lock
    // before it publishes its stream. Either the stream is seen here and cancelled, or the thread
    // sees the flag and never connects.
    signalThreadShouldExit();
    {
        const juce::ScopedLock lock (streamLock);
        if (activeStream != nullptr)
            activeStream->cancel();
    }
    // The wait has no time limit, because the thread uses this object's members until it ends.
    waitForThreadToExit (-1);
}

void FactoryContentDownload::run()
{
    const auto archive = dataFolder.getChildFile (archiveName);
    const auto staging = dataFolder.getChildFile (stagingFolderName);

    auto failure = transfer (archive);
    if (!failure && !threadShouldExit())
        failure = install (archive, staging);

    // The archive and the staging folder go in every case: success, failure or stop.
    archive.deleteFile();
    staging.deleteRecursively();

    if (threadShouldExit())
        return;

    if (failure)
        post ({FactoryDownloadReport::Kind::failed, 0, 0, *failure});
    else
        post ({FactoryDownloadReport::Kind::done, 0, 0, {}});
}

std::optional<juce::String> FactoryContentDownload::transfer (const juce::File& archive)
{
    juce::WebInputStream stream (juce::URL (settings.address), false);
    // Redirects are not followed, so a 302 ends below as a failure that names its status.
    stream.withConnectionTimeout (settings.stallTimeoutMs).withNumRedirectsToFollow (0);

    {
        const juce::ScopedLock lock (streamLock);
        if (threadShouldExit())
            return juce::String();
        activeStream = &stream;
    }

    // This has to run before the local stream is destroyed, or the destructor could cancel a
    // stream that no longer exists.
    const auto forget = [this]
    {
        const juce::ScopedLock lock (streamLock);
        activeStream = nullptr;
    };

    std::optional<juce::String> failure;

    // A server that accepts and then says nothing leaves the status at 0.
    if (!stream.connect (nullptr) || stream.getStatusCode() == 0)
        failure = "THE SERVER DID NOT ANSWER";
    else if (stream.getStatusCode() != httpOk)
        failure = "THE SERVER ANSWERED " + juce::String (stream.getStatusCode());
    else if (stream.getTotalLength() > settings.maximumArchiveBytes)
        failure = "THE ARCHIVE IS TOO LARGE";
    else
    {
        // A symbolic link left in place of the archive would carry the write elsewhere.
        archive.deleteFile();
        juce::FileOutputStream out (archive, chunkBytes);
        failure = out.failedToOpen() ? std::optional<juce::String> ("THE DATA FOLDER CANNOT BE WRITTEN")
                                     : readInto (stream, out);
    }

    forget();
    return failure;
}

std::optional<juce::String> FactoryContentDownload::readInto (juce::WebInputStream& stream, juce::FileOutputStream& out)
{
    const juce::int64 total = stream.getTotalLength();
    juce::HeapBlock<char> buffer (chunkBytes);
    juce::int64 received = 0;

    // Without a stated length the total is not positive, and the loop runs until a read brings
    // nothing.
    while (!threadShouldExit() && (total <= 0 || received < total))
    {
        post ({FactoryDownloadReport::Kind::progress, received, total, {}});

        const int got = stream.read (buffer, chunkBytes);
        if (got <= 0)
            break;

        received += got;
        // The limit is tested again on the bytes received, since the server may state no length at
        // all.
        if (received > settings.maximumArchiveBytes)
            return juce::String ("THE ARCHIVE IS TOO LARGE");

        if (!out.write (buffer, (size_t) got))
            return juce::String ("THE DATA FOLDER CANNOT BE WRITTEN");
    }

    out.flush();

    if (threadShouldExit())
        return juce::String();

    // A short transfer counts as broken: 900 bytes of a stated 1000 fail. Without a stated length
    // only the stream's error state can tell.
    if (stream.isError() || (total > 0 && received != total))
        return juce::String ("THE DOWNLOAD BROKE OFF");

    if (out.getStatus().failed())
        return juce::String ("THE DATA FOLDER CANNOT BE WRITTEN");

    // The last progress report gives the received count as the total too, so it reads as complete
    // even when no length was stated.
    post ({FactoryDownloadReport::Kind::progress, received, received, {}});
    return std::nullopt;
}

std::optional<juce::String> FactoryContentDownload::install (const juce::File& archive, const juce::File& staging)
{
    // Remains of an interrupted run must not mix with the new entries.
    staging.deleteRecursively();

    using Outcome = CheckedZipUnpacker::Outcome;
    switch (CheckedZipUnpacker::unpack (archive, staging, [this] { return threadShouldExit(); }))
    {
        case Outcome::unreadable:
            return juce::String ("THE ARCHIVE CANNOT BE READ");
        case Outcome::refused:
            return juce::String ("THE ARCHIVE WAS REFUSED");
        case Outcome::failed:
            return juce::String ("THE ARCHIVE CANNOT BE UNPACKED");
        case Outcome::unpacked:
            break;
    }

    // This is the last point at which a stop leaves the factory folder untouched; the move below
    // is not interrupted.
    if (threadShouldExit())
        return juce::String();

    // Entries outside it are left in the staging folder, which goes.
    const auto content = staging.getChildFile (factoryFolderName);
    if (!content.isDirectory())
        return juce::String ("THE ARCHIVE HOLDS NO FACTORY CONTENT");

    // The move starts only after the whole archive has been unpacked, so an archive that fails
    // earlier changes nothing in the factory folder.
    if (!moveContentsInto (content, dataFolder.getChildFile (factoryFolderName)))
        return juce::String ("THE DATA FOLDER CANNOT BE WRITTEN");

    dataFolder.getChildFile ("User").createDirectory();
    return std::nullopt;
}

void FactoryContentDownload::post (FactoryDownloadReport report)
{
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<FactoryContentDownload> (this), report = std::move (report)]
        {
            // A report still queued when the object is destroyed finds the reference empty and is
            // dropped.
            if (auto* download = weak.get())
                download->onReport (report);
        });
}
