/*
 * Feeds tuning text straight from memory to the parser and checks the result code, the name and
 * the table of frequencies. Most expectations are in cents above note 0 of equal temperament, so
 * they can be compared directly with the numbers written in the text.
 */
#include <gtest/gtest.h>

#include "engine/tuning/AnaMarkFileReader.h"

#include <cmath>
#include <string>

namespace
{
// The length is passed along with the pointer, so the parser gets the exact extent of the text.
TUN::TuningFileData parse (const std::string& text)
{
    return TUN::AnaMarkFileReader::parse (text.data(), text.size());
}

// Turns a table frequency back into cents above 440 * 2^(-69/12), about 8.1758 Hz: 440 Hz gives
// 6900. The frequency must be positive for the logarithm.
double cents (const TUN::TuningFileData& data, int note)
{
    return 1200.0 * std::log2 (data.frequencies[(size_t) note] / (440.0 * std::pow (2.0, -69.0 / 12.0)));
}
} // namespace

TEST (AnaMarkFileReader, CommentsCaseAndSpacingDoNotMatter)
{
    const auto data = parse ("; a tuning\n"
                             "  [ tuning ]  ; section\n"
                             "NOTE 1 = 150 ; a wide semitone\n"
                             "\tnote\t2\t=\t+250.5\t\n"
                             ";note 3=399\n"
                             "[EXACT TUNING]\n"
                             "basefreq = 8.1757989156437\n"
                             "Note 4=410\n");
    ASSERT_EQ (data.result, TUN::tuningRead);
    EXPECT_NEAR (cents (data, 1), 150.0, 1e-9);
    EXPECT_NEAR (cents (data, 2), 250.5, 1e-9);
    // The line for note 3 is commented out, so the note keeps its default of 300 cents and not
    // 399.
    EXPECT_NEAR (cents (data, 3), 300.0, 1e-9);
    EXPECT_NEAR (cents (data, 4), 410.0, 1e-9);
}

TEST (AnaMarkFileReader, LineEndingsOfEveryKind)
{
    for (const char* ending : {"\n", "\r\n", "\r"})
    {
        const std::string e (ending);
        // The text ends without a line ending, so the last entry must be read at the end of the
        // input too.
        const auto data = parse ("[Tuning]" + e + "note 0=0" + e + "note 1=90" + e + "note 2=180");
        ASSERT_EQ (data.result, TUN::tuningRead);
        EXPECT_NEAR (cents (data, 2), 180.0, 1e-9);
        EXPECT_NEAR (cents (data, 3), 270.0, 1e-9); // the period of note 2 goes on
    }
}

TEST (AnaMarkFileReader, NameFromTheInfoSection)
{
    struct Case
    {
        std::string text;
        juce::String name;
    };
    // A semicolon inside quotes belongs to the name, but starts a comment outside them. The
    // accented name is expected to read the same from UTF-8 with a byte order mark and from a
    // single Latin-1 byte, and a name outside the Info section is ignored.
    const Case cases[] = {
        {"[Info]\nName = \"Werckmeister; III\"\n[Tuning]\nnote 0=0\n", "Werckmeister; III"},
        {"[Info]\nName=plain words ; a comment\n[Tuning]\nnote 0=0\n", "plain words"},
        {"\xEF\xBB\xBF[Info]\nName=\"Gamme \xC3\xA9gale\"\n[Tuning]\nnote 0=0\n",
         juce::CharPointer_UTF8 ("Gamme \xc3\xa9gale")},
        {"[Info]\nName=\"Gamme \xE9gale\"\n[Tuning]\nnote 0=0\n", juce::CharPointer_UTF8 ("Gamme \xc3\xa9gale")},
        {"[Tuning]\nName=not here\nnote 0=0\n", ""},
    };

    for (const auto& c : cases)
    {
        const auto data = parse (c.text);
        ASSERT_EQ (data.result, TUN::tuningRead);
        EXPECT_EQ (data.name, c.name);
    }
}

TEST (AnaMarkFileReader, OnlyTheFirstScaleIsRead)
{
    const auto data = parse ("[Scale Begin]\n[Tuning]\nnote 1=120\n[Scale End]\n"
                             "[Scale Begin]\n[Tuning]\nnote 1=80\nnote 2=333\n[Scale End]\n");
    ASSERT_EQ (data.result, TUN::tuningRead);
    EXPECT_NEAR (cents (data, 1), 120.0, 1e-9);
    // Note 2 follows from the first scale's period, 2 * 120 = 240; the 333 of the second scale
    // must not show through.
    EXPECT_NEAR (cents (data, 2), 240.0, 1e-9);
}

TEST (AnaMarkFileReader, EveryTableFrequencyIsFiniteAndPositive)
{
    // Repeating a period multiplies large entries: with note 1 at 999999 cents, note 127 would lie
    // 127 times as high, over 100000 octaves up, far beyond what a double can hold.
    const std::string texts[] = {
        "[Exact Tuning]\nnote 0=-1000000\nnote 127=1000000\n",
        "[Exact Tuning]\nnote 0=1000000\nnote 1=-1000000\n",
        "[Exact Tuning]\nBaseFreq=1000000\nnote 1=999999\n",
        "[Exact Tuning]\nBaseFreq=0.001\nnote 0=-999999\nnote 1=0\n",
        "[Tuning]\nnote 0=999999\nnote 64=-999999\n",
    };

    for (const auto& text : texts)
    {
        const auto data = parse (text);
        ASSERT_EQ (data.result, TUN::tuningRead) << text;
        for (double f : data.frequencies)
        {
            ASSERT_TRUE (std::isfinite (f)) << text;
            ASSERT_GE (f, TUN::lowestTableFrequency) << text;
            ASSERT_LE (f, TUN::highestTableFrequency) << text;
        }
    }
}
