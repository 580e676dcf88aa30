/*
 * Walks an archive's central directory independently of the zip reader and compares it with the
 * entries the reader returned. The end record, searched for in the file's tail, supplies the
 * stated count and the start of the directory. From there each header's own lengths lead to the
 * next one. A failed read or a mismatch on the way gives false.
 */
#include "editor/browser/ZipDirectoryCheck.h"

#include <optional>

namespace
{
constexpr juce::uint32 endRecordSignature = 0x06054b50;
constexpr juce::uint32 headerSignature = 0x02014b50;
constexpr int endRecordBytes = 22;
constexpr int headerBytes = 46;
constexpr int longestComment = 65535;

struct EndRecord
{
    int statedEntries = 0;
    juce::int64 directoryOffset = 0;
};

juce::uint16 read16 (const juce::uint8* bytes)
{
    return juce::ByteOrder::littleEndianShort (bytes);
}

juce::uint32 read32 (const juce::uint8* bytes)
{
    return juce::ByteOrder::littleEndianInt (bytes);
}

// The record nearest the end of the file; it can only be followed by its comment.
std::optional<EndRecord> findEndRecord (juce::FileInputStream& in)
{
    const auto length = in.getTotalLength();
    // The record lies within the last 22 + 65535 = 65557 bytes, since its comment can be no
    // longer; a shorter file is read from its start.
    const auto tailStart = juce::jmax ((juce::int64) 0, length - endRecordBytes - longestComment);

    juce::MemoryBlock tail;
    if (!in.setPosition (tailStart) ||
        (juce::int64) in.readIntoMemoryBlock (tail, length - tailStart) != length - tailStart)
        return std::nullopt;

    const auto* bytes = static_cast<const juce::uint8*> (tail.getData());
    // The search starts at the last place where a whole record fits. With fewer than 22 bytes i
    // starts negative and no record is found.
    for (auto i = (juce::int64) tail.getSize() - endRecordBytes; i >= 0; --i)
        if (read32 (bytes + i) == endRecordSignature)
            return EndRecord{read16 (bytes + i + 10), (juce::int64) read32 (bytes + i + 16)};

    return std::nullopt;
}

bool headerStartsAt (juce::FileInputStream& in, juce::int64 position)
{
    juce::uint8 signature[4];
    return in.setPosition (position) && in.read (signature, 4) == 4 && read32 (signature) == headerSignature;
}
} // namespace

namespace ZipDirectoryCheck
{
bool holdsExactly (const juce::File& archive, const juce::ZipFile& zip)
{
    juce::FileInputStream in (archive);
    if (!in.openedOk())
        return false;

    const auto end = findEndRecord (in);
    // The stated count has 16 bits, so agreement here is not enough: 65537 entries can be stated
    // as 1, and a reader holding that 1 entry passes. The test after the loop catches it.
    if (!end || end->statedEntries != zip.getNumEntries())
        return false;

    // Some writers store the offset just past the first signature; the reader allows for that.
    auto position = end->directoryOffset;
    if (!headerStartsAt (in, position) && position >= 4 && headerStartsAt (in, position - 4))
        position -= 4;

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        juce::uint8 header[headerBytes];
        if (!in.setPosition (position) || in.read (header, headerBytes) != headerBytes ||
            read32 (header) != headerSignature)
            return false;

        const int nameBytes = read16 (header + 28);
        juce::MemoryBlock name;
        // Names are compared by index, so zip must still hold its entries in directory order;
        // sorting them beforehand would make this fail.
        if ((int) in.readIntoMemoryBlock (name, nameBytes) != nameBytes ||
            juce::String::fromUTF8 (static_cast<const char*> (name.getData()), nameBytes) != zip.getEntry (i)->filename)
            return false;

        // Name, extra field and comment follow the fixed 46 bytes. A name of 8 bytes with 4 extra
        // bytes and no comment puts the next header 58 bytes on.
        position += headerBytes + nameBytes + read16 (header + 30) + read16 (header + 32);
    }

    // After the last expected entry another header signature means that the reader missed entries;
    // other bytes, or the end of the file, mean that the directory is complete.
    return !headerStartsAt (in, position);
}
} // namespace ZipDirectoryCheck
