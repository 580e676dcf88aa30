/*
 * Gates XML on its way to the framework's parser. readFile checks the file's type and size, then
 * hands its contents to parse, which runs the structure scan first, so text from either route
 * meets the same limits.
 */
#include "core/io/SafeXml.h"

#include <sys/stat.h>

namespace SafeXml
{

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (text.isEmpty() || !XmlStructureScan::staysWithin (text, limits))
        return nullptr;

    juce::XmlDocument document (text);
    document.setEmptyTextElementsIgnored (true);
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> readFile (const juce::File& file, juce::int64 maxBytes)
{
    if (!isRegularFile (file) || file.getSize() > maxBytes)
        return nullptr;

    juce::FileInputStream stream (file);
    if (!stream.openedOk())
        return nullptr;

    juce::MemoryBlock bytes;
    // Asks for one byte more than allowed, so a file that grew after the size check is noticed and
    // refused instead of being cut short.
    if (stream.readIntoMemoryBlock (bytes, maxBytes + 1) > (size_t) maxBytes)
        return nullptr;

    return parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool isAbsoluteRegularFile (const juce::String& path)
{
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && isRegularFile (juce::File (path));
}

} // namespace SafeXml
