/*
 * Builds the host's binary block around an XML text and takes it apart again. The writer puts the
 * text out first and fills in its length afterwards; the reader tests each header field before it
 * looks at the text.
 */
#include "core/state/HostStateBlock.h"

#include <cstring>

void HostStateBlock::write (const juce::XmlElement& document, juce::MemoryBlock& destination)
{
    destination.reset();

    {
        // The stream trims the block to the bytes written when it is destroyed, so the size taken
        // below is right only after this scope.
        juce::MemoryOutputStream out (destination, false);
        out.write (magic, sizeof (magic));
        out.writeInt (0);
        document.writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }

    // The terminating zero is not counted: a block of 109 bytes states 109 - 8 - 1 = 100.
    const auto textLength = (juce::uint32) (destination.getSize() - headerSize - 1);
    auto* lengthField = static_cast<juce::uint8*> (destination.getData()) + sizeof (magic);

    for (int i = 0; i < 4; ++i)
        lengthField[i] = (juce::uint8) (textLength >> (8 * i));
}

std::unique_ptr<juce::XmlElement> HostStateBlock::read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (std::memcmp (bytes, magic, sizeof (magic)) != 0)
        return nullptr;

    const auto length = juce::ByteOrder::littleEndianInt (bytes + sizeof (magic));

    if (length == 0 || (length & 0x80000000u) != 0)
        return nullptr;

    // A length beyond the block is cut to what arrived: 100 stated in a block of 50 bytes gives
    // 42.
    const auto textBytes = juce::jmin ((juce::int64) length, (juce::int64) sizeInBytes - headerSize);

    if (textBytes > maximumTextBytes)
        return nullptr;

    // The decoder may look up to three bytes beyond a truncated character: give it zeros to find.
    juce::MemoryBlock text ((size_t) textBytes + 4, true);
    text.copyFrom (bytes + headerSize, 0, (size_t) textBytes);

    return SafeXml::parse (juce::String::fromUTF8 (static_cast<const char*> (text.getData()), (int) textBytes));
}
