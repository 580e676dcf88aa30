#include "core/io/XmlNestingScan.h"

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

bool startsWithIgnoringCase (const char* text, const char* prefix) noexcept
{
    for (; *prefix != 0; ++text, ++prefix)
        if (*text == 0 || (*text | 0x20) != (*prefix | 0x20))
            return false;

    return true;
}
} // namespace

bool XmlNestingScan::staysWithin (const juce::String& text, int maxDepth)
{
    const char* utf8 = text.toRawUTF8();
    return isWellFormedUtf8 (utf8) && XmlNestingScan (utf8).scanDocument (maxDepth);
}

XmlNestingScan::XmlNestingScan (const char* text) noexcept
    : position (text)
{
}

bool XmlNestingScan::scanDocument (int maxDepth)
{
    if (!skipSpaceCommentsAndInstructions() || *position != '<')
        return false;

    int depth = 0;

    for (;;)
    {
        // At the '<' of a start tag.
        if (++depth > maxDepth)
            return false;

        bool closedAtOnce = false;

        if (!scanStartTag (closedAtOnce))
            return false;

        if (closedAtOnce && --depth == 0)
            return true;

        // The content up to the next start tag, closing the elements that end on the way.
        for (;;)
        {
            const char c = *position;

            if (c == 0)
                return false;

            if (c == '&')
            {
                if (!scanEntity())
                    return false;
            }
            else if (c != '<')
            {
                ++position;
            }
            else if (startsWith ("<!--"))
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
            else if (startsWith ("<![CDATA["))
            {
                position += 9;

                if (!skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("</"))
            {
                // The parser closes the open element at any end tag, whatever its name.
                if (!skipPast (">"))
                    return false;

                if (--depth == 0)
                    return true;
            }
            else if (isNameCharacter (position[1]))
            {
                break;
            }
            else
            {
                return false;
            }
        }
    }
}

bool XmlNestingScan::skipSpaceCommentsAndInstructions()
{
    for (;;)
    {
        skipSpace();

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

// The parser would also skip comments between attributes and take a value without quotes as the
// end of the tag: both are refused here.
bool XmlNestingScan::scanStartTag (bool& closedAtOnce)
{
    ++position;

    if (!skipName())
        return false;

    for (;;)
    {
        skipSpace();

        if (startsWith ("/>"))
        {
            position += 2;
            closedAtOnce = true;
            return true;
        }

        if (*position == '>')
        {
            ++position;
            closedAtOnce = false;
            return true;
        }

        if (!skipName())
            return false;

        skipSpace();

        if (*position != '=')
            return false;

        ++position;
        skipSpace();

        if (!scanQuotedValue())
            return false;
    }
}

bool XmlNestingScan::scanQuotedValue()
{
    const char quote = *position;

    if (quote != '"' && quote != '\'')
        return false;

    ++position;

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
            if (!scanEntity())
                return false;
        }
        else
        {
            ++position;
        }
    }
}

// Only the entities the framework writes: the parser would read any other name up to the next
// semicolon, wherever that lies, and numbers that are not numbers.
bool XmlNestingScan::scanEntity()
{
    ++position;

    for (const char* name : {"amp;", "quot;", "apos;", "lt;", "gt;"})
    {
        if (startsWithIgnoringCase (position, name))
        {
            position += std::strlen (name);
            return true;
        }
    }

    if (*position != '#')
        return false;

    ++position;
    const bool hexadecimal = *position == 'x' || *position == 'X';

    if (hexadecimal)
        ++position;

    const int maximumDigits = hexadecimal ? 8 : 12;
    int digits = 0;

    while (hexadecimal ? isHexDigit (*position) : isDecimalDigit (*position))
    {
        if (++digits > maximumDigits)
            return false;

        ++position;
    }

    if (digits == 0 || *position != ';')
        return false;

    ++position;
    return true;
}

bool XmlNestingScan::skipName()
{
    if (!isNameCharacter (*position))
        return false;

    while (isNameCharacter (*position))
        ++position;

    return true;
}

bool XmlNestingScan::skipPast (const char* terminator)
{
    const char* found = std::strstr (position, terminator);

    if (found == nullptr)
        return false;

    position = found + std::strlen (terminator);
    return true;
}

void XmlNestingScan::skipSpace() noexcept
{
    while (isSpace (*position))
        ++position;
}

bool XmlNestingScan::startsWith (const char* prefix) const noexcept
{
    return std::strncmp (position, prefix, std::strlen (prefix)) == 0;
}
