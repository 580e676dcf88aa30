/*
 * Turns the bytes of a tuning file into a table of 128 frequencies and a name. Reading from disk
 * only loads the bytes, within a size limit, and hands them to the parser, which works in two
 * stages. First it walks the text once, line by line, with the last section header deciding what
 * an entry means, and collects cents per note in two separate tables. Only after the last line
 * does it merge those tables, extend the pattern upwards and convert cents to hertz, so the order
 * of sections in the file does not matter.
 */
#include "engine/tuning/AnaMarkFileReader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace TUN
{

namespace
{
// At this bound 2^(cents / 1200) is about 2^833, which a double still holds.
constexpr double maxAbsCents = 1.0e6;

enum class Section
{
    none,
    tuning,
    exactTuning,
    info,
    other
};

bool isBlank (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim (std::string_view s)
{
    while (!s.empty() && isBlank (s.front()))
        s.remove_prefix (1);
    while (!s.empty() && isBlank (s.back()))
        s.remove_suffix (1);
    return s;
}

std::string lowerCase (std::string_view s)
{
    std::string result (s);
    for (auto& c : result)
        if (c >= 'A' && c <= 'Z')
            c = (char) (c - 'A' + 'a');
    return result;
}

// Quote state starts afresh with each line, so an unclosed quote keeps a later ';' on its own line
// only.
std::string_view withoutComment (std::string_view line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ';' && !quoted)
            return line.substr (0, i);
    }
    return line;
}

std::string_view withoutQuotes (std::string_view s)
{
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr (1, s.size() - 2);
    return s;
}

// A whole decimal number, nothing else; the C++ parser ignores the locale.
std::optional<double> parseNumber (std::string_view s)
{
    // std::from_chars accepts a leading minus but not a plus.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix (1);

    double value = 0.0;
    const auto [end, error] = std::from_chars (s.data(), s.data() + s.size(), value);
    // Checking the end rejects trailing text such as "100 cents"; the finite check is needed
    // because from_chars also accepts "inf" and "nan".
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || !std::isfinite (value))
        return std::nullopt;
    return value;
}

// "note N" with N in 0..127.
std::optional<int> parseNoteKey (std::string_view key)
{
    // The prefix is matched in lower case, so the caller must lower the key first. Blanks before
    // the number are optional: "note60" and "note 60" both give 60.
    constexpr std::string_view prefix = "note";
    if (key.substr (0, prefix.size()) != prefix)
        return std::nullopt;

    const auto digits = trim (key.substr (prefix.size()));
    int note = -1;
    const auto [end, error] = std::from_chars (digits.data(), digits.data() + digits.size(), note);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !juce::isPositiveAndBelow (note, numTableNotes))
        return std::nullopt;
    return note;
}

// Names are UTF-8 or, in older files, Latin-1.
juce::String textFromBytes (std::string_view bytes)
{
    if (juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()))
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());

    std::string utf8;
    utf8.reserve (bytes.size() * 2);
    for (char c : bytes)
    {
        const auto byte = (unsigned char) c;
        if (byte < 0x80)
        {
            utf8 += c;
        }
        else
        {
            // A Latin-1 byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
            utf8 += (char) (0xC0 | (byte >> 6));
            utf8 += (char) (0x80 | (byte & 0x3F));
        }
    }
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

Section sectionNamed (const std::string& title)
{
    if (title == "tuning")
        return Section::tuning;
    if (title == "exact tuning")
        return Section::exactTuning;
    if (title == "info")
        return Section::info;
    return Section::other;
}

// Also catches an infinite or zero result, which repeating a very large period can produce.
double tableFrequency (double frequency)
{
    return juce::jlimit (lowestTableFrequency, highestTableFrequency, frequency);
}
} // namespace

TuningFileData AnaMarkFileReader::readFile (const juce::File& file)
{
    if (!file.existsAsFile())
        return {};

    juce::FileInputStream stream (file);
    if (!stream.openedOk() || stream.getTotalLength() > maxFileSize)
        return {};

    juce::MemoryBlock bytes;
    // Asks for one byte more than the limit, so that a file that yields too much can be told from
    // one exactly at the limit.
    stream.readIntoMemoryBlock (bytes, (ssize_t) maxFileSize + 1);
    if ((juce::int64) bytes.getSize() > maxFileSize)
        return {};

    return parse (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

TuningFileData AnaMarkFileReader::parse (const char* data, size_t size)
{
    std::string_view text (data, size);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would hide the '[' of a header on the first line.
    if (text.substr (0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix (byteOrderMark.size());

    std::array<std::optional<double>, numTableNotes> tuningCents, exactCents;
    std::optional<double> baseFrequency;
    juce::String name;
    bool hasTuningSection = false;
    auto section = Section::none;

    while (!text.empty())
    {
        const auto lineEnd = text.find_first_of ("\r\n");
        const auto line = trim (withoutComment (text.substr (0, lineEnd)));
        // With no line end left, npos + 1 would wrap to 0 and the loop would never finish. A CR LF
        // pair just yields an extra empty line.
        text.remove_prefix (lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);

        if (line.empty())
            continue;

        if (line.front() == '[')
        {
            // A header without its ']' gets an empty title and counts as an unknown section, so
            // the entries below it are not credited to the section before.
            const auto title = line.back() == ']' ? lowerCase (trim (line.substr (1, line.size() - 2))) : std::string();
            if (title == "scale end")
                break;
            section = sectionNamed (title);
            hasTuningSection = hasTuningSection || section == Section::tuning || section == Section::exactTuning;
            continue;
        }

        const auto equals = line.find ('=');
        if (equals == std::string_view::npos)
            continue;

        const auto key = lowerCase (trim (line.substr (0, equals)));
        const auto value = trim (line.substr (equals + 1));

        if (section == Section::tuning || section == Section::exactTuning)
        {
            if (const auto note = parseNoteKey (key))
            {
                const auto cents = parseNumber (value);
                // A later valid entry for the same note replaces the earlier one; an invalid one
                // leaves it alone.
                if (cents && std::abs (*cents) <= maxAbsCents)
                    (section == Section::tuning ? tuningCents : exactCents)[(size_t) *note] = cents;
            }
            else if (section == Section::exactTuning && key == "basefreq")
            {
                const auto frequency = parseNumber (value);
                if (frequency && *frequency >= lowestTableFrequency && *frequency <= highestTableFrequency)
                    baseFrequency = frequency;
            }
        }
        else if (section == Section::info && key == "name")
        {
            name = textFromBytes (withoutQuotes (value));
        }
    }

    if (!hasTuningSection)
        return {};

    std::array<double, numTableNotes> cents{};
    int highestGiven = -1;
    for (int n = 0; n < numTableNotes; ++n)
    {
        const auto& given = exactCents[(size_t) n] ? exactCents[(size_t) n] : tuningCents[(size_t) n];
        cents[(size_t) n] = given.value_or (100.0 * n);
        if (given)
            highestGiven = n;
    }

    // A base frequency alone is enough: it gives equal steps of 100 cents from that base.
    if (highestGiven < 0 && !baseFrequency)
        return {noUsableTuning, {}, {}};

    // With only note 0 given there is no period to repeat.
    if (highestGiven >= 1)
    {
        const double period = cents[(size_t) highestGiven] - cents[0];
        // Must run upwards, since it reads entries it has already filled. With note 12 as the
        // highest at 1200 cents and note 0 at 0, note 13 is note 1 + 1200 and note 25 is note 13 +
        // 1200.
        for (int n = highestGiven + 1; n < numTableNotes; ++n)
            cents[(size_t) n] = cents[(size_t) (n - highestGiven)] + period;
    }

    TuningFileData tuning{tuningRead, {}, name};
    const double base = baseFrequency.value_or (440.0 * std::pow (2.0, -69.0 / 12.0));
    for (int n = 0; n < numTableNotes; ++n)
        tuning.frequencies[(size_t) n] = tableFrequency (base * std::pow (2.0, cents[(size_t) n] / 1200.0));
    return tuning;
}

} // namespace TUN
