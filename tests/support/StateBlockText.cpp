/*
 * Wraps text in the framework's binary state layout without parsing it, so malformed documents
 * pass through unchanged.
 */
#include "tests/support/StateBlockText.h"

juce::MemoryBlock stateBlockAroundText (const juce::String& text)
{
    // Counts UTF-8 bytes, not characters, and leaves out the final zero; 300 is stored low byte
    // first as 2c 01 00 00.
    const auto length = (juce::uint32) text.getNumBytesAsUTF8();
    const juce::uint8 header[8] = {'V',
                                   'C',
                                   '2',
                                   '!',
                                   (juce::uint8) length,
                                   (juce::uint8) (length >> 8),
                                   (juce::uint8) (length >> 16),
                                   (juce::uint8) (length >> 24)};
    juce::MemoryBlock bytes (header, sizeof (header));
    bytes.append (text.toRawUTF8(), length);
    bytes.append ("", 1);
    return bytes;
}
