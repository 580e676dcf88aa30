#include "core/io/XmlStructureScan.h"

#include <cstring>

namespace
{
// Names are read in ASCII only; the parser would take other letters too, so a name that holds
// one is refused.
bool isNameCharacter (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

bool isSpace (char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDecimalDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool isHexDigit (char c) noexcept
{
    return isDecimalDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The parser steps through the text one UTF-8 sequence at a time, trusting each lead byte: in a
// broken sequence it would step over bytes that this scan reads as structure.
bool isWellFormedUtf8 (const char* text) noexcept
{
    for (auto* p = reinterpret_cast<const unsigned char*> (text); *p != 0;)
    {
        const unsigned char lead = *p++;
        int continuationBytes = 0;

        if (lead < 0x80)
            continue;

        if ((lead & 0xe0) == 0xc0)
            continuationBytes = 1;
        else if ((lead & 0xf0) == 0xe0)
            continuationBytes = 2;
        else if ((lead & 0xf8) == 0xf0)
            continuationBytes = 3;
        else
            return false;

        for (; continuationBytes > 0; --continuationBytes, ++p)
            if ((*p & 0xc0) != 0x80)
                return false;
    }

    return true;
}

// One character: the parser steps over a lead byte and its continuation bytes.
const char* nextCharacter (const char* p) noexcept
{
    ++p;

    while ((*p & 0xc0) == 0x80)
        ++p;

    return p;
}
} // namespace

bool XmlStructureScan::staysWithin (const juce::String& text, const Limits& limits)
{
    const char* utf8 = text.toRawUTF8();
    return isWellFormedUtf8 (utf8) && XmlStructureScan (utf8, limits).scanDocument();
}

XmlStructureScan::XmlStructureScan (const char* text, const Limits& limitsToKeep) noexcept
    : position (text)
    , limits (limitsToKeep)
{
}

bool XmlStructureScan::scanDocument()
{
    if (!skipSpaceCommentsAndInstructions() || *position != '<')
        return false;

    int depth = 0;

    for (;;)
    {
        // At the '<' of a start tag.
        if (++depth > limits.maximumDepth || !countElement())
            return false;

        bool opened = false;

        if (!scanStartTag (opened))
            return false;

        if (!opened && --depth == 0)
            return true;

        // The content up to the next start tag, closing the elements that end on the way.
        for (;;)
        {
            if (!skipSpaceCommentsAndInstructions() || *position == 0)
                return false;

            if (*position != '<')
            {
                if (!countElement() || !scanText())
                    return false;
            }
            else if (position[1] == '/')
            {
                // The parser closes the open element at any end tag, whatever its name. Without a
                // '>' it would read the rest of the text once for every open element.
                if (!skipPast (">"))
                    return false;

                if (--depth == 0)
                    return true;
            }
            else if (startsWith ("<![CDATA["))
            {
                position += 9;

                if (!countElement() || !skipPast ("]]>"))
                    return false;
            }
            else
            {
                break;
            }
        }
    }
}

bool XmlStructureScan::countElement() noexcept
{
    return ++elements <= limits.maximumElements;
}

// Comments and processing instructions may also stand between the bracket, the name and the
// attributes; the parser skips them there.
bool XmlStructureScan::scanStartTag (bool& opened)
{
    ++position;

    if (!isNameCharacter (*position) && !skipSpaceCommentsAndInstructions())
        return false;

    if (!scanName())
        return false;

    for (;;)
    {
        if (!skipSpaceCommentsAndInstructions())
            return false;

        if (startsWith ("/>"))
        {
            position += 2;
            opened = false;
            return true;
        }

        if (*position == '>')
        {
            ++position;
            opened = true;
            return true;
        }

        if (!scanName() || ++attributes > limits.maximumAttributes || !skipSpaceCommentsAndInstructions() ||
            *position != '=')
            return false;

        ++position;

        if (!skipSpaceCommentsAndInstructions() || !scanQuotedValue())
            return false;
    }
}

bool XmlStructureScan::scanQuotedValue()
{
    const char quote = *position;

    if (quote != '"' && quote != '\'')
        return false;

    const char* valueStart = ++position;

    for (;;)
    {
        const char c = *position;

        if (c == 0)
            return false;

        if (c == quote)
        {
            ++position;
            return true;
        }

        if (c == '&')
        {
            attributeBytesBeforeReferences += position - valueStart;

            if (attributeBytesBeforeReferences > limits.maximumAttributeBytesBeforeReferences ||
                !scanEntity (Context::attributeValue))
                return false;
        }
        else
        {
            ++position;
        }
    }
}

// A run of text up to the next tag, with the comments inside it.
bool XmlStructureScan::scanText()
{
    for (;;)
    {
        const char c = *position;

        if (c == 0)
            return false;

        if (c == '<')
        {
            if (!startsWith ("<!--"))
                return true;

            position += 4;

            if (!skipPast ("-->"))
                return false;
        }
        else if (c == '&')
        {
            if (!scanEntity (Context::text))
                return false;
        }
        else
        {
            ++position;
        }
    }
}

// A name, known or not, ends at the next ';', wherever that lies: the parser takes everything up
// to there as the name and carries on after it.
bool XmlStructureScan::scanEntity (Context context)
{
    if (++entityReferences > limits.maximumEntityReferences)
        return false;

    ++position;

    if (*position == '#')
        return scanNumericEntity();

    const char* semicolon = std::strchr (position, ';');

    if (semicolon == nullptr)
        return false;

    // In text, the parser reads an unknown entity's name as elements when it starts with '<'.
    if (context == Context::text && *position == '<' && semicolon - position > 1)
        return false;

    position = semicolon + 1;
    return true;
}

// After "&#": a hexadecimal number ends at its ninth digit or the first character that is not
// one, a decimal one at its thirteenth character or the first ';'; the parser steps over that
// character too, whatever it is.
bool XmlStructureScan::scanNumericEntity()
{
    ++position;
    int characters = 0;

    if (*position == 'x' || *position == 'X')
    {
        ++position;

        while (*position != ';' && isHexDigit (*position) && ++characters <= 8)
            ++position;
    }
    else if (isDecimalDigit (*position))
    {
        while (*position != 0 && *position != ';' && ++characters <= 12)
            position = nextCharacter (position);
    }
    else
    {
        return true; // read as a bare '&'; the parser carries on after the '#'
    }

    // At the end of the text the parser would step past it.
    if (*position == 0)
        return false;

    position = nextCharacter (position);
    return true;
}

bool XmlStructureScan::skipSpaceCommentsAndInstructions()
{
    for (;;)
    {
        while (isSpace (*position))
            ++position;

        if (startsWith ("<!--"))
        {
            position += 4;

            if (!skipPast ("-->"))
                return false;
        }
        else if (startsWith ("<?"))
        {
            position += 2;

            if (!skipPast ("?>"))
                return false;
        }
        else
        {
            return true;
        }
    }
}

bool XmlStructureScan::scanName()
{
    const char* start = position;

    while (isNameCharacter (*position))
        ++position;

    // The parser would read a letter beyond ASCII as part of the name.
    if (position == start || (*position & 0x80) != 0)
        return false;

    names.emplace (start, (size_t) (position - start));
    return (int) names.size() <= limits.maximumDistinctNames;
}

bool XmlStructureScan::skipPast (const char* terminator)
{
    const char* found = std::strstr (position, terminator);

    if (found == nullptr)
        return false;

    position = found + std::strlen (terminator);
    return true;
}

bool XmlStructureScan::startsWith (const char* prefix) const noexcept
{
    return std::strncmp (position, prefix, std::strlen (prefix)) == 0;
}
