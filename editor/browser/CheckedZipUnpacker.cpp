/*
 * Unpacks an archive in two passes over the same entries. The first pass only judges: paths, links
 * and stated sizes are checked for the whole archive, and one bad entry refuses it all. The second
 * pass writes, holding each entry to the size that the first pass added up, so the cap on the
 * total also bounds the bytes written. Both passes take paths from storedPath, so the path that
 * was checked is the one that is written.
 */
#include "editor/browser/CheckedZipUnpacker.h"

#include "core/io/SafeXml.h"
#include "editor/browser/ZipDirectoryCheck.h"

namespace
{
constexpr int copyChunkBytes = 32768;

juce::String storedPath (const juce::ZipFile::ZipEntry& entry)
{
    // Backslashes become slashes before any check, so "..\x" is split into steps and refused just
    // like "../x".
    return entry.filename.replaceCharacter ('\\', '/');
}

// No path at all, or a folder entry whose every step is "." (bsdtar's "./").
bool namesNothingToWrite (const juce::String& path)
{
    if (path.isEmpty())
        return true;

    if (!path.endsWithChar ('/'))
        return false;

    // "././" leaves no steps and is skipped; "./a/" leaves "a" and is treated as a folder to
    // create.
    auto steps = juce::StringArray::fromTokens (path, "/", {});
    steps.removeEmptyStrings();
    steps.removeString (".");
    return steps.isEmpty();
}

bool landsInside (const juce::String& path, const juce::File& targetFolder)
{
    // The framework resolves only leading "..": any such step is refused.
    if (path.startsWithChar ('/') || juce::StringArray::fromTokens (path, "/", {}).contains (".."))
        return false;

    return targetFolder.getChildFile (path).isAChildOf (targetFolder);
}

bool isAcceptable (const juce::File& archive, const juce::ZipFile& zip, const juce::File& targetFolder)
{
    if (zip.getNumEntries() > CheckedZipUnpacker::maximumEntries || !ZipDirectoryCheck::holdsExactly (archive, zip))
        return false;

    juce::int64 total = 0;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize < 0)
            return false;

        const auto path = storedPath (*entry);
        if (!namesNothingToWrite (path) && !landsInside (path, targetFolder))
            return false;

        total += entry->uncompressedSize;
        if (total > CheckedZipUnpacker::maximumUnpackedBytes)
            return false;
    }

    return true;
}

// A folder between the target and the file that is a symbolic link would carry the write
// elsewhere.
bool passesThroughLink (const juce::File& targetFolder, const juce::File& file)
{
    // The walk climbs from the file's parent towards the target: for "a/b/c.wav" it looks at b,
    // then a. It is repeated for each entry, just before that entry is written.
    for (auto folder = file.getParentDirectory(); folder != targetFolder && folder.isAChildOf (targetFolder);
         folder = folder.getParentDirectory())
        if (folder.isSymbolicLink())
            return true;

    return false;
}

// Exactly the stated number of bytes, no more.
bool copyEntry (juce::InputStream& in, juce::OutputStream& out, juce::int64 statedBytes,
                const std::function<bool()>& shouldStop)
{
    juce::HeapBlock<char> buffer (copyChunkBytes);
    juce::int64 copied = 0;

    for (;;)
    {
        if (shouldStop && shouldStop())
            return false;

        // One byte more than remains is asked for, so surplus data shows itself: an entry stated
        // as 100 bytes asks for 101, and receiving 101 fails. After exactly 100, the next read
        // asks for 1 and should get none.
        const int wanted = (int) juce::jmin ((juce::int64) copyChunkBytes, statedBytes - copied + 1);
        const int got = in.read (buffer, wanted);
        if (got <= 0)
            break;

        copied += got;
        if (copied > statedBytes || !out.write (buffer, (size_t) got))
            return false;
    }

    return copied == statedBytes;
}

bool unpackEntry (juce::ZipFile& zip, int index, const juce::File& targetFolder,
                  const std::function<bool()>& shouldStop)
{
    const auto& entry = *zip.getEntry (index);
    const auto path = storedPath (entry);

    if (namesNothingToWrite (path))
        return true;

    const auto target = targetFolder.getChildFile (path);
    if (passesThroughLink (targetFolder, target))
        return false;

    if (path.endsWithChar ('/'))
        return target.createDirectory().wasOk();

    // An archive may list a file without an entry for its folder, so the folder is created here.
    if (!target.getParentDirectory().createDirectory().wasOk())
        return false;

    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));
    if (in == nullptr)
        return false;

    // Every early return below destroys this object, which deletes the temporary file.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (out.failedToOpen() || !copyEntry (*in, out, entry.uncompressedSize, shouldStop))
            return false;

        // Flushing first brings out a write error that buffering would still hide from the status.
        // The scope then closes the file before it replaces the target.
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

CheckedZipUnpacker::Outcome CheckedZipUnpacker::unpack (const juce::File& archive, const juce::File& targetFolder,
                                                        const std::function<bool()>& shouldStop)
{
    // A FIFO or a device would block the read, or never end.
    if (!SafeXml::isRegularFile (archive))
        return Outcome::unreadable;

    juce::ZipFile zip (archive);
    if (zip.getNumEntries() == 0)
        return Outcome::unreadable;

    if (!isAcceptable (archive, zip, targetFolder))
        return Outcome::refused;

    if (!targetFolder.createDirectory().wasOk())
        return Outcome::failed;

    // A requested stop arrives here as a failed entry, so the caller has to ask its own stop
    // condition to tell the two apart.
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (!unpackEntry (zip, i, targetFolder, shouldStop))
            return Outcome::failed;

    return Outcome::unpacked;
}
