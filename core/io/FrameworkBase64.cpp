/*
 * Turns memory blocks into text through the framework's own encoder and back through a stricter
 * decoder. Decoding runs in a fixed order: parseCount reads the size, the text length is compared
 * with it, each character is looked up, and then the bytes are allocated and filled. The final
 * loop has no checks of its own and relies on those steps.
 */
#include "core/io/FrameworkBase64.h"

#include <array>
#include <new>

namespace FrameworkBase64
{

namespace
{
constexpr const char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// The 6-bit value of each character, -1 for one outside the alphabet.
std::array<int, 128> makeDecodingTable()
{
    std::array<int, 128> table{};
    table.fill (-1);

    // Stops before the string's terminating zero, which therefore keeps -1.
    for (int i = 0; i < 64; ++i)
        table[(size_t) alphabet[i]] = i;

    return table;
}

int valueOf (juce::juce_wchar c)
{
    static const auto table = makeDecodingTable();
    return c >= 0 && c < 128 ? table[(size_t) c] : -1;
}

std::optional<size_t> parseCount (juce::String::CharPointerType digits, juce::String::CharPointerType end,
                                  size_t maximumBytes)
{
    if (digits == end)
        return std::nullopt;

    size_t count = 0;

    for (auto p = digits; p != end; ++p)
    {
        const auto c = *p;

        if (c < '0' || c > '9')
            return std::nullopt;

        count = count * 10 + (size_t) (c - '0');

        // Checked after each digit, so a long run of digits ends early.
        if (count > maximumBytes)
            return std::nullopt;
    }

    return count;
}
} // namespace

juce::String encode (const juce::MemoryBlock& bytes)
{
    return bytes.toBase64Encoding();
}

std::optional<juce::MemoryBlock> decode (const juce::String& text, size_t maximumBytes)
{
    const auto start = text.getCharPointer();
    // The alphabet has a dot too: the first one is the separator, later ones are data.
    const int dotIndex = text.indexOfChar ('.');

    if (dotIndex < 0)
        return std::nullopt;

    const auto dot = start + dotIndex;
    const auto count = parseCount (start, dot, maximumBytes);

    if (!count)
        return std::nullopt;

    const auto characters = dot + 1;
    const size_t numCharacters = (size_t) text.length() - (size_t) dotIndex - 1;
    // Rounds up to whole characters: 2 bytes need 3. The upper bound below leaves room for a spare
    // only when the count is a multiple of 3: 3 bytes take 4 or 5.
    const size_t charactersNeeded = (*count * 8 + 5) / 6;

    if (numCharacters < charactersNeeded || numCharacters > *count * 8 / 6 + 1)
        return std::nullopt;

    for (auto p = characters; !p.isEmpty(); ++p)
        if (valueOf (*p) < 0)
            return std::nullopt;

    try
    {
        juce::MemoryBlock bytes (*count, false);
        auto* out = static_cast<juce::uint8*> (bytes.getData());
        size_t written = 0;
        juce::uint32 pending = 0;
        int pendingBits = 0;

        // Each character goes above the bits still waiting, and the low 8 leave as a byte.
        // Leftover bits and a spare character are ignored.
        for (auto p = characters; written < *count; ++p)
        {
            pending |= (juce::uint32) valueOf (*p) << pendingBits;
            pendingBits += 6;

            if (pendingBits >= 8)
            {
                out[written++] = (juce::uint8) (pending & 0xff);
                pending >>= 8;
                pendingBits -= 8;
            }
        }

        return bytes;
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}

} // namespace FrameworkBase64
