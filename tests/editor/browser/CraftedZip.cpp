/*
 * Builds the archive in one pass over the entries: header, name and data go to the output, while
 * the matching directory record goes to a second stream that is appended at the end. The optional
 * zip64 records and the end record follow and point back by byte offset, so the order of the
 * writes is part of the format. Nothing is checked for consistency, which is what lets a test
 * state false sizes and counts.
 */
#include "tests/editor/browser/CraftedZip.h"

namespace
{
// The upper 16 bits of an entry's external attributes hold its Unix mode, file type included.
constexpr juce::uint32 unixRegularFile = 0100644u << 16;
constexpr juce::uint32 unixSymbolicLink = 0120777u << 16;
// The high byte of the "made by" field; 3 stands for Unix and tells readers that the mode above
// applies.
constexpr int madeOnUnix = 3 << 8;

// The CRC-32 that zip uses, computed bit by bit. Empty data gives 0, the inverse of the starting
// value.
juce::uint32 crcOf (const juce::MemoryBlock& data)
{
    juce::uint32 crc = 0xffffffffu;
    for (size_t i = 0; i < data.getSize(); ++i)
    {
        crc ^= (juce::uint8) data[i];
        // 0u - (crc & 1u) is all ones when the lowest bit is set and 0 otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
} // namespace

CraftedZip& CraftedZip::add (const juce::String& path, const juce::String& text)
{
    // The length is in UTF-8 bytes, not characters, and no terminator is stored.
    entries.push_back ({path, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), false, -1});
    return *this;
}

CraftedZip& CraftedZip::addLink (const juce::String& path, const juce::String& target)
{
    // A symbolic link's data is the path it points to.
    entries.push_back ({path, juce::MemoryBlock (target.toRawUTF8(), target.getNumBytesAsUTF8()), true, -1});
    return *this;
}

CraftedZip& CraftedZip::addWithStatedSize (const juce::String& path, const juce::String& text, juce::int64 statedSize)
{
    entries.push_back ({path, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), false, statedSize});
    return *this;
}

juce::MemoryBlock CraftedZip::toMemory() const
{
    juce::MemoryOutputStream out;
    juce::MemoryOutputStream directory;

    for (const auto& entry : entries)
    {
        const auto name = entry.path.toStdString();
        const auto crc = crcOf (entry.data);
        const auto size = (juce::uint32) entry.data.getSize();
        // Only the unpacked size can be made to lie; the packed size stays true, so a reader still
        // finds the next entry. With 20 bytes stated as 40, the headers say 20 packed and 40
        // unpacked.
        const auto stated = (juce::uint32) (entry.statedSize < 0 ? (juce::int64) size : entry.statedSize);
        // Taken before the header is written, as the directory must point at its first byte.
        const auto offset = (juce::uint32) out.getPosition();

        out.writeInt (0x04034b50);
        out.writeShort (20);
        out.writeShort (0);
        out.writeShort (0); // stored
        out.writeShort (0);
        out.writeShort (0x21);
        out.writeInt ((int) crc);
        out.writeInt ((int) size);
        out.writeInt ((int) stated);
        out.writeShort ((short) name.size());
        out.writeShort (0);
        out.write (name.data(), name.size());
        out.write (entry.data.getData(), entry.data.getSize());

        directory.writeInt (0x02014b50);
        directory.writeShort ((short) (madeOnUnix | 20));
        directory.writeShort (20);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0x21);
        directory.writeInt ((int) crc);
        directory.writeInt ((int) size);
        directory.writeInt ((int) stated);
        directory.writeShort ((short) name.size());
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeInt ((int) (entry.symbolicLink ? unixSymbolicLink : unixRegularFile));
        directory.writeInt ((int) offset);
        directory.write (name.data(), name.size());
    }

    const auto directoryOffset = (juce::uint32) out.getPosition();
    out << directory.getMemoryBlock();

    const auto count = statedEntryCount < 0 ? (juce::int64) entries.size() : (juce::int64) statedEntryCount;

    if (zip64)
    {
        const auto recordOffset = out.getPosition();
        out.writeInt (0x06064b50);
        // Counts what follows this field: 2 + 2 + 4 + 4 + 4 * 8 = 44 bytes.
        out.writeInt64 (44); // the size of the rest of the record
        out.writeShort (45);
        out.writeShort (45);
        out.writeInt (0);
        out.writeInt (0);
        out.writeInt64 (count);
        out.writeInt64 (count);
        out.writeInt64 ((juce::int64) directory.getDataSize());
        out.writeInt64 ((juce::int64) directoryOffset);

        out.writeInt (0x07064b50);
        out.writeInt (0);
        // The locator leads a reader from the end of the file back to the zip64 record.
        out.writeInt64 (recordOffset);
        out.writeInt (1);
    }

    // The cast keeps the lower 16 bits, so 65537 entries are stated as 1. With zip64, 0xffff sends
    // the reader to the 64-bit count instead.
    const auto statedInEndRecord = (short) (zip64 ? 0xffff : count);
    out.writeInt (0x06054b50);
    out.writeShort (0);
    out.writeShort (0);
    out.writeShort (statedInEndRecord);
    out.writeShort (statedInEndRecord);
    out.writeInt ((int) directory.getDataSize());
    out.writeInt ((int) directoryOffset);
    out.writeShort (0);

    return out.getMemoryBlock();
}

juce::File CraftedZip::writeTo (const juce::File& file) const
{
    file.getParentDirectory().createDirectory();
    const auto bytes = toMemory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}
