#include "editor/browser/PresetExporter.h"

#include "core/io/SafeXml.h"

namespace
{
bool isPlainFile (const juce::File& file)
{
    return !file.isSymbolicLink() && SafeXml::isRegularFile (file);
}

bool writeArchive (const juce::File& folder, const juce::File& file)
{
    juce::ZipFile::Builder builder;

    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles, juce::File::FollowSymlinks::no))
    {
        const auto item = entry.getFile();
        if (isPlainFile (item))
            builder.addFile (item, 0, item.getRelativePathFrom (folder).replaceCharacter ('\\', '/'));
    }

    juce::FileOutputStream out (file, 16384);
    if (out.failedToOpen() || !builder.writeToStream (out, nullptr))
        return false;

    out.flush();
    return out.getStatus().wasOk();
}

bool copyFile (const juce::File& source, const juce::File& file)
{
    juce::FileInputStream in (source);
    juce::FileOutputStream out (file);
    if (in.failedToOpen() || out.failedToOpen())
        return false;

    if (out.writeFromInputStream (in, -1) != in.getTotalLength())
        return false;

    out.flush();
    return out.getStatus().wasOk();
}
} // namespace

namespace PresetExporter
{
juce::String exportedName (const juce::File& source)
{
    return source.isDirectory() ? source.getFileName() + ".zip" : source.getFileName();
}

bool exportTo (const juce::File& source, const juce::File& destinationFolder)
{
    if (!destinationFolder.isDirectory() || !(source.isDirectory() || SafeXml::isRegularFile (source)))
        return false;

    const auto destination = destinationFolder.getChildFile (exportedName (source));
    juce::TemporaryFile temporary (destination, juce::TemporaryFile::useHiddenFile);

    const bool written =
        source.isDirectory() ? writeArchive (source, temporary.getFile()) : copyFile (source, temporary.getFile());

    return written && temporary.overwriteTargetFileWithTemporary();
}
} // namespace PresetExporter
