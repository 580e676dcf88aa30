#pragma once

#include <juce_core/juce_core.h>

#include <string_view>
#include <unordered_set>

// A linear scan of a document, made before the framework's parser sees it, that follows the
// text as that parser reads it and bounds what would make the parse deep, big or slow:
// - the parser recurses once per level of nesting, so a deep enough document overflows the
//   stack of whatever thread reads it;
// - every element and attribute becomes a node of the parsed tree, and their names go into a
//   global pool that is kept sorted by inserting each new name in place, so that many different
//   names take time quadratic in their number;
// - at every entity reference in an attribute value the parser copies the value read so far,
//   so that references in long values take time quadratic in their number.
//
// The scan reads tags, attributes, comments, processing instructions, CDATA sections, text and
// entity references (known or not, and a bare '&') where the parser does, and jumps where it
// jumps. A DOCTYPE or ENTITY declaration is refused like any other "<!" that opens neither a
// comment nor a CDATA section. What it cannot follow exactly it refuses too: names beyond ASCII,
// attribute values without quotes, text that is not UTF-8, an entity whose text the parser
// would read as elements ("&<a>...;" in text), a '&' with no ';' after it (where the parser
// stops reading) and an end tag without '>'.
class XmlStructureScan
{
public:
    struct Limits
    {
        int maximumDepth = 0;    // the root counts as level 1
        int maximumElements = 0; // start tags, CDATA sections and runs of text
        int maximumAttributes = 0;
        int maximumDistinctNames = 0; // of elements and attributes together
        int maximumEntityReferences = 0;

        // Summed over all references in attribute values: the bytes of the value before each.
        juce::int64 maximumAttributeBytesBeforeReferences = 0;
    };

    // True when the text holds one root element that ends, within the limits. What follows the
    // root is not read, as the parser does not read it.
    static bool staysWithin (const juce::String& text, const Limits& limits);

private:
    XmlStructureScan (const char* text, const Limits& limits) noexcept;

    enum class Context
    {
        attributeValue,
        text
    };

    bool scanDocument();
    bool countElement() noexcept;
    bool scanStartTag (bool& opened);
    bool scanQuotedValue();
    bool scanText();
    bool scanEntity (Context context);
    bool scanNumericEntity();
    bool skipSpaceCommentsAndInstructions();
    bool scanName();
    bool skipPast (const char* terminator);
    bool startsWith (const char* prefix) const noexcept;

    const char* position;
    const Limits& limits;
    int elements = 0;
    int attributes = 0;
    std::unordered_set<std::string_view> names;
    int entityReferences = 0;
    juce::int64 attributeBytesBeforeReferences = 0;
};
