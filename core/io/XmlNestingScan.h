#pragma once

#include <juce_core/juce_core.h>

// A linear scan of a document's element structure, made before the framework's parser sees it:
// that parser recurses once per level of nesting, so a deep enough document overflows the stack
// of whatever thread reads it.
//
// The scan reads tags, attributes, entities, comments, processing instructions and CDATA
// sections as that parser does, within the XML that the framework itself writes (and the
// comments, CDATA sections and UTF-8 text that people add by hand). Anything else it refuses,
// so that the depth it finds is never less than the depth the parser would reach.
class XmlNestingScan
{
public:
    // True when the text holds one root element that ends, with no element (the root counting
    // as level 1) deeper than maxDepth. What follows the root is not read, as the parser does not.
    static bool staysWithin (const juce::String& text, int maxDepth);

private:
    explicit XmlNestingScan (const char* text) noexcept;

    bool scanDocument (int maxDepth);
    bool skipSpaceCommentsAndInstructions();
    bool scanStartTag (bool& closedAtOnce);
    bool scanQuotedValue();
    bool scanEntity();
    bool skipName();
    bool skipPast (const char* terminator);
    void skipSpace() noexcept;
    bool startsWith (const char* prefix) const noexcept;

    const char* position;
};
