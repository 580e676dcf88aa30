/*
 * Checks the binary block that carries the plug-in's XML document to and from the host: four magic
 * bytes, a little-endian length, the text and a closing zero. Writing is compared byte for byte
 * with JUCE's own function, so blocks from either are interchangeable. The reading tests build
 * blocks by hand to vary the magic, the length and the text separately, and expect a null pointer
 * where a block is refused.
 */
#include <gtest/gtest.h>
#include "core/state/HostStateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
juce::XmlElement makeDocument()
{
    juce::XmlElement document ("TessamPresetFile");
    auto* child = document.createNewChildElement ("PluginState");
    // Each accented letter takes two bytes in UTF-8, so a length counted in characters would come
    // out two too small in the written block.
    child->setAttribute ("PresetName", juce::String::fromUTF8 ("Pad \xc3\xa9t\xc3\xa9"));
    document.createNewChildElement ("Reload")->setAttribute ("uiWidth", 800);
    return document;
}

juce::MemoryBlock blockOf (const std::string& bytes)
{
    return juce::MemoryBlock (bytes.data(), bytes.size());
}

// A header with the given magic and stated length, followed by the text.
juce::MemoryBlock blockWith (const char* magic, juce::uint32 statedLength, const std::string& text)
{
    juce::MemoryBlock block (magic, 4);
    // The lowest byte goes first: a length of 1000, or 0x3E8, becomes E8 03 00 00.
    const juce::uint8 length[4] = {(juce::uint8) statedLength, (juce::uint8) (statedLength >> 8),
                                   (juce::uint8) (statedLength >> 16), (juce::uint8) (statedLength >> 24)};
    block.append (length, 4);
    // No closing zero is added, unlike in a written block, so a reader must stop at the block's
    // size.
    block.append (text.data(), text.size());
    return block;
}

std::unique_ptr<juce::XmlElement> readBlock (const juce::MemoryBlock& block)
{
    return HostStateBlock::read (block.getData(), (int) block.getSize());
}
} // namespace

TEST (HostStateBlock, WritesTheFrameworksBlockByteForByte)
{
    const auto document = makeDocument();

    juce::MemoryBlock ours, frameworks;
    // The old content must be gone afterwards; if write appended to the block, the comparison
    // would fail.
    ours.append ("stale", 5);
    HostStateBlock::write (document, ours);
    juce::AudioProcessor::copyXmlToBinary (document, frameworks);

    EXPECT_EQ (ours, frameworks);

    const auto* bytes = static_cast<const char*> (ours.getData());
    EXPECT_EQ (std::string (bytes, 4), "VC2!");
    // The 9 bytes are the magic (4), the length field (4) and the closing zero (1), which the
    // stated length leaves out.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) ours.getSize() - 9);
    EXPECT_EQ (bytes[ours.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
}

TEST (HostStateBlock, ReadsBackWhatItWrote)
{
    const auto document = makeDocument();
    juce::MemoryBlock block;
    HostStateBlock::write (document, block);

    const auto read = readBlock (block);
    ASSERT_NE (read, nullptr);
    // Passing false makes the order of attributes count in the comparison.
    EXPECT_TRUE (read->isEquivalentTo (&document, false));

    // A stated length beyond the block reads what the block holds.
    const std::string text = document.toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
    const auto longer = readBlock (blockWith ("VC2!", (juce::uint32) text.size() + 1000, text));
    ASSERT_NE (longer, nullptr);
    EXPECT_TRUE (longer->isEquivalentTo (&document, false));
}

TEST (HostStateBlock, RefusesMalformedBlocks)
{
    const std::string text = "<TessamPresetFile><PluginState PresetName=\"x\"/></TessamPresetFile>";
    const auto length = (juce::uint32) text.size();

    struct Case
    {
        const char* what;
        juce::MemoryBlock block;
    };
    // Most cases spoil one thing in an otherwise readable block. With the top bit set, the length
    // is negative as a signed int. Half the length cuts the text before its closing tag although
    // the remaining bytes are there. The doctype and entity cases state 200 bytes, more than they
    // hold, which is no ground for refusal by itself.
    const Case cases[] = {
        {"empty", {}},
        {"header only", blockWith ("VC2!", length, "")},
        {"wrong magic", blockWith ("VC3!", length, text)},
        {"lower-case magic", blockWith ("vc2!", length, text)},
        {"zero length", blockWith ("VC2!", 0, text)},
        {"length with the top bit", blockWith ("VC2!", 0x80000000u | length, text)},
        {"length cutting the document", blockWith ("VC2!", length / 2, text)},
        {"not XML", blockWith ("VC2!", 9, "plain text")},
        {"doctype", blockWith ("VC2!", 200, "<!DOCTYPE T [<!ENTITY e \"x\">]><TessamPresetFile/>")},
        {"entity", blockWith ("VC2!", 200, "<TessamPresetFile><!ENTITY e SYSTEM \"/etc/passwd\"></TessamPresetFile>")},
        {"short raw bytes", blockOf ("VC2!\x01\x00\x00")},
    };

    for (const auto& c : cases)
        EXPECT_EQ (readBlock (c.block), nullptr) << c.what;

    EXPECT_EQ (HostStateBlock::read (nullptr, 100), nullptr);
}

TEST (HostStateBlock, SurvivesCharactersCutAtTheBlocksEnd)
{
    // A lead byte of a four-byte character as the very last byte, with no terminating zero.
    for (const std::string tail : {"\xf0", "\xf0\x9f", "\xe2\x82", "\xff\xfe"})
    {
        const std::string text = "<A/>" + tail;
        const auto block = blockWith ("VC2!", (juce::uint32) text.size(), text);
        const auto read = readBlock (block);

        // Refusing the block and reading the element are both accepted. What matters is that
        // decoding does not run past the last byte, and that a returned document has the right
        // root.
        if (read != nullptr)
        {
            EXPECT_EQ (read->getTagName(), "A");
        }
    }
}
