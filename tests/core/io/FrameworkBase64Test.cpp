/*
 * Checks a Base64 codec against the text form of JUCE's MemoryBlock: the byte count in decimal, a
 * dot, then the encoded characters. Each direction is paired with the framework's own opposite, so
 * an error shared by encode and decode cannot cancel out. A text in any other form, or a block
 * above the caller's size limit, must give no value.
 */
#include <gtest/gtest.h>
#include "core/io/FrameworkBase64.h"

namespace
{
juce::MemoryBlock randomBytes (size_t size, juce::Random& random)
{
    juce::MemoryBlock bytes (size);
    random.fillBitsRandomly (bytes.getData(), bytes.getSize());
    return bytes;
}

// The framework's own comparison hands memcmp a null pointer for empty blocks.
bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() && (a.getSize() == 0 || a == b);
}
} // namespace

TEST (FrameworkBase64, DecodesWhatTheFrameworkEncodes)
{
    // A fixed seed gives the same bytes on every run, so a failing size can be reproduced.
    juce::Random random (7);

    // A character holds six bits, so the sizes cover every way a block can end: one byte leaves 2
    // bits over, two leave 4, three leave none. Size 0 covers the empty block.
    for (size_t size = 0; size < 70; ++size)
    {
        const auto bytes = randomBytes (size, random);
        const auto decoded = FrameworkBase64::decode (bytes.toBase64Encoding(), 1024);

        ASSERT_TRUE (decoded.has_value()) << size;
        EXPECT_TRUE (sameBytes (*decoded, bytes)) << size;

        juce::MemoryBlock frameworkDecoded;
        ASSERT_TRUE (frameworkDecoded.fromBase64Encoding (FrameworkBase64::encode (bytes)));
        EXPECT_TRUE (sameBytes (frameworkDecoded, bytes)) << size;
    }
}

// Older framework versions wrote one character more whenever the bits filled the last one.
TEST (FrameworkBase64, AcceptsTheSpareCharacterOfOlderWriters)
{
    // Three bytes are 24 bits and fill four characters exactly, the case in which the spare one
    // appears.
    const juce::MemoryBlock bytes ("abc", 3);
    const auto text = bytes.toBase64Encoding();

    const auto decoded = FrameworkBase64::decode (text + ".", 1024);
    ASSERT_TRUE (decoded.has_value());
    EXPECT_TRUE (sameBytes (*decoded, bytes));
}

TEST (FrameworkBase64, RefusesTextsThatAreNotInTheFrameworksForm)
{
    const auto valid = juce::MemoryBlock ("some bytes", 10).toBase64Encoding();
    const auto characters = valid.fromFirstOccurrenceOf (".", false, false);

    // Ten bytes are 80 bits and take 14 characters. A count of 11 would need 15 and a count of 7
    // only 10, so neither fits. 1099511627776 is 2 to the power 40, which would become 0 if cut to
    // 32 bits.
    const juce::String cases[] = {
        "",
        "no dot at all",
        "." + characters,
        "-10." + characters,
        " 10." + characters,
        "+10." + characters,
        "1e1." + characters,
        "11." + characters,
        "7." + characters,
        "10." + characters.dropLastCharacters (1),
        "10." + characters + "AB",
        "10." + characters.substring (0, 2) + "=" + characters.substring (3),
        "10." + characters.substring (0, 5) + " " + characters.substring (6),
        "99999999999999999999999999." + characters,
        "1099511627776." + characters,
    };

    for (const auto& text : cases)
        EXPECT_FALSE (FrameworkBase64::decode (text, 1024).has_value()) << text;

    EXPECT_TRUE (FrameworkBase64::decode (valid, 10).has_value());
    // The limit is inclusive: ten bytes pass at 10 and fail at 9.
    EXPECT_FALSE (FrameworkBase64::decode (valid, 9).has_value());
}
