/*
 * Tests the scale object through real files: what a successful read puts in the table, what a
 * refused one leaves alone, and how notes and frequencies are limited. Most tests share a fixture
 * that first loads a quarter-tone table, so anything left over from it, or wrongly replaced, is
 * visible. The last test looks notes up on a second thread while the table is being reloaded.
 */
#include <gtest/gtest.h>

#include "engine/tuning/CSingleScale.h"
#include "tests/support/TuningFileWriter.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Note 0 of equal temperament around A440, about 8.1758 Hz, from which the cents in these tests
// are counted.
const double noteZero = 440.0 * std::pow (2.0, -69.0 / 12.0);

// 1200 cents double the base: 6900 cents above note zero give 440 Hz.
double centsToFrequency (double cents, double base = noteZero)
{
    return base * std::pow (2.0, cents / 1200.0);
}

// The tolerance scales with the expected value, so low and high notes are held to the same
// relative precision: 4.4e-7 Hz at 440 Hz.
void expectFrequency (const TUN::CSingleScale& scale, int note, double expected)
{
    EXPECT_NEAR (scale.getFrequency (note), expected, expected * 1e-9) << "note " << note;
}

// A scale holding a known, non-default table, to show that a failed read leaves it alone.
struct LoadedScale : testing::Test
{
    void SetUp() override
    {
        // Each note lies 50 cents above the one before, half a semitone, so apart from note 0 no
        // entry matches the default table.
        known.section ("Info").line ("Name=\"Quarter tones\"").section ("Tuning").notes (0, 127, 50.0);
        ASSERT_EQ (scale.read (known.write()), TUN::tuningRead);
    }

    // Looks at the name and all 128 notes, so a read that fails after changing just part of the
    // table is noticed.
    void expectKnownTable() const
    {
        EXPECT_EQ (scale.getName(), "Quarter tones");
        for (int n = 0; n < 128; ++n)
            expectFrequency (scale, n, centsToFrequency (50.0 * n));
    }

    TUN::CSingleScale scale;
    TuningFileWriter known;
};
} // namespace

TEST (TuningScale, StartsInEqualTemperamentAroundA440)
{
    const TUN::CSingleScale scale;
    expectFrequency (scale, 69, 440.0);
    expectFrequency (scale, 81, 880.0);
    expectFrequency (scale, 57, 220.0);
    expectFrequency (scale, 0, noteZero);
    EXPECT_TRUE (scale.getName().isEmpty());

    // A new scale maps each note to itself, with numbers outside 0..127 held at the nearer end.
    EXPECT_EQ (scale.mapNote (60), 60);
    EXPECT_EQ (scale.mapNote (-5), 0);
    EXPECT_EQ (scale.mapNote (300), 127);
    EXPECT_DOUBLE_EQ (scale.getFrequency (500), scale.getFrequency (127));
}

TEST (TuningScale, EqualTemperamentFollowsTheBaseFrequency)
{
    TUN::CSingleScale scale;
    scale.setEqualTemperament (69, 432.0);
    expectFrequency (scale, 69, 432.0);
    expectFrequency (scale, 81, 864.0);

    // Zero, negative, NaN and infinite bases are ignored, and the table set from 432 Hz stays in
    // place.
    for (double bad : {0.0, -440.0, std::nan (""), HUGE_VAL})
        scale.setEqualTemperament (69, bad);
    expectFrequency (scale, 69, 432.0);

    scale.setEqualTemperament (69, 1.0e300); // extreme, yet every frequency stays in range
    for (int n = 0; n < 128; ++n)
        EXPECT_LE (scale.getFrequency (n), TUN::highestTableFrequency);
}

TEST (TuningScale, NoteLookupStaysBelowTheGivenLimit)
{
    TUN::CSingleScale scale;
    // Note 127 is about 12544 Hz here: a limit of 20000 leaves it alone and a limit of 10000
    // replaces it. A limit of 0 does not limit at all, as the last check shows.
    EXPECT_DOUBLE_EQ (scale.getNoteFrequency (127, 20000.0), scale.getFrequency (127));
    EXPECT_DOUBLE_EQ (scale.getNoteFrequency (127, 10000.0), 10000.0);
    EXPECT_DOUBLE_EQ (scale.getNoteFrequency (69, 0.0), 440.0);
}

TEST_F (LoadedScale, ValidFileReplacesTableAndName)
{
    expectKnownTable();
    EXPECT_NEAR (scale.getFrequency (scale.mapNote (69)), centsToFrequency (3450.0), 1e-9);
}

TEST_F (LoadedScale, ExactTuningWithBaseFrequency)
{
    TuningFileWriter file;
    file.section ("Exact Tuning").line ("BaseFreq=10.5").notes (0, 127, 100.0);
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);
    // The base takes the place of note zero's usual frequency, so note 0 is 10.5 Hz and note 12,
    // 1200 cents higher, is 21 Hz.
    for (int n : {0, 12, 69, 127})
        expectFrequency (scale, n, 10.5 * std::pow (2.0, n / 12.0));
    // This file has no name, so the one loaded before must be cleared and not carried over.
    EXPECT_TRUE (scale.getName().isEmpty());
}

TEST_F (LoadedScale, ExactTuningWinsOverTuning)
{
    TuningFileWriter file;
    // The exact section sets just notes 60 and 61; their neighbours 59 and 62 must keep the values
    // of the plain section.
    file.section ("Tuning").notes (0, 127, 100.0).section ("Exact Tuning").note (60, 6012.5).note (61, 6090.25);
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);
    expectFrequency (scale, 59, centsToFrequency (5900.0));
    expectFrequency (scale, 60, centsToFrequency (6012.5));
    expectFrequency (scale, 61, centsToFrequency (6090.25));
    expectFrequency (scale, 62, centsToFrequency (6200.0));
}

TEST_F (LoadedScale, BaseFrequencyAloneShiftsEqualTemperament)
{
    TuningFileWriter file;
    // Without note entries the default 100-cent steps remain and start from the new base: note 12
    // would be at 16 Hz.
    file.section ("Exact Tuning").line ("BaseFreq=8");
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);
    expectFrequency (scale, 69, 8.0 * std::pow (2.0, 69.0 / 12.0));
}

TEST_F (LoadedScale, MissingNotesRepeatTheGivenPeriod)
{
    // One octave of a just scale fills the keyboard, octave after octave.
    const double just[] = {0,      111.73, 203.91, 315.64, 386.31,  498.04, 590.22,
                           701.96, 813.69, 884.36, 1017.6, 1088.27, 1200};
    TuningFileWriter file;
    file.section ("Exact Tuning").line ("BaseFreq=16.35");
    // The entry for note 12 matters most: as the highest one given, its 1200 cents become the
    // period for all notes above.
    for (int n = 0; n <= 12; ++n)
        file.note (n, just[n]);
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);

    // Note 31 is 7 in the third octave: 701.96 + 2 * 1200 = 3101.96 cents above 16.35 Hz.
    for (int n : {0, 7, 12, 13, 31, 60, 127})
        expectFrequency (scale, n, centsToFrequency (just[n % 12] + 1200.0 * (n / 12), 16.35));
}

TEST_F (LoadedScale, NotesMissingBelowTheHighestKeepSemitoneSteps)
{
    TuningFileWriter file;
    // Only notes above the highest entry use its 6050 cents as the period. Note 30 is not
    // interpolated and stays at 3000, while 61 is note 1 plus a period, 100 + 6050.
    file.section ("Tuning").note (0, 0.0).note (60, 6050.0);
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);
    expectFrequency (scale, 30, centsToFrequency (3000.0));
    expectFrequency (scale, 60, centsToFrequency (6050.0));
    expectFrequency (scale, 61, centsToFrequency (100.0 + 6050.0));
    expectFrequency (scale, 120, centsToFrequency (2 * 6050.0));
}

TEST_F (LoadedScale, BrokenFilesLeaveTheTableUntouched)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int result;
    };
    // noTuningRead is expected where no tuning section is found, noUsableTuning where there is one
    // but none of its entries can be used. The binary case states its length because it contains
    // zero bytes, which would otherwise end the string early.
    const Case cases[] = {
        {"empty file", "", TUN::noTuningRead},
        {"text without sections", "note 0=0\r\nnote 1=100\r\n", TUN::noTuningRead},
        {"other sections only", "[Info]\r\nName=x\r\n[Mapping]\r\n", TUN::noTuningRead},
        {"binary", std::string ("\x00\xff\x13[\x00]\xfe\x01\x02", 9), TUN::noTuningRead},
        {"tuning after the scale end", "[Scale End]\r\n[Tuning]\r\nnote 0=0\r\n", TUN::noTuningRead},
        {"unterminated section", "[Tuning\r\nnote 0=0\r\n", TUN::noTuningRead},
        {"tuning without entries", "[Tuning]\r\n; nothing here\r\n", TUN::noUsableTuning},
        {"only unreadable entries", "[Exact Tuning]\r\nnote 0=abc\r\nnote x=1\r\nBaseFreq=-3\r\n", TUN::noUsableTuning},
    };

    for (const auto& c : cases)
    {
        // Names the case in any failure message, including those raised inside expectKnownTable().
        SCOPED_TRACE (c.what);
        TuningFileWriter file;
        EXPECT_EQ (scale.read (file.writeBytes (c.bytes.data(), c.bytes.size())), c.result);
        expectKnownTable();
    }
}

TEST_F (LoadedScale, UnreadableFilesLeaveTheTableUntouched)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    EXPECT_EQ (scale.read (folder), TUN::noTuningRead);
    EXPECT_EQ (scale.read (folder.getChildFile ("no such tuning file.tun")), TUN::noTuningRead);

    // A valid file just over the size cap is refused whole.
    TuningFileWriter large;
    large.section ("Tuning").notes (0, 127, 100.0);
    // 256 lines of 4097 characters make 1048832 even before line endings. They are comments, so
    // the size is the one reason to refuse the file.
    for (int i = 0; i < 256; ++i)
        large.line (";" + juce::String::repeatedString ("x", 4096));
    // Without this check a higher cap would leave the refusal below failing for no visible reason.
    ASSERT_GT (large.write().getSize(), TUN::AnaMarkFileReader::maxFileSize);
    EXPECT_EQ (scale.read (large.getFile()), TUN::noTuningRead);
    expectKnownTable();
}

TEST_F (LoadedScale, OutOfRangeEntriesAreSkippedAndFrequenciesKeptInRange)
{
    TuningFileWriter file;
    // Two kinds of entry are mixed here. Notes 1 to 5 and the bases cannot be read or are out of
    // range, so they are skipped and the defaults stay; "12abc" is not taken as 12. Notes 6 and 7
    // are accepted as cents, but their frequencies are held at the ends of the table's range.
    file.section ("Exact Tuning")
        .line ("BaseFreq=0")
        .line ("BaseFreq=-5")
        .line ("BaseFreq=1e12")
        .line ("BaseFreq=nan")
        .note (128, 5.0)
        .line ("note -1=5")
        .line ("note 99999999999=5")
        .line ("note 1=1e9")
        .line ("note 2=inf")
        .line ("note 3=nan")
        .line ("note 4=12abc")
        .line ("note 5=")
        .note (6, 40000.0)
        .note (7, -900000.0)
        .note (8, 800.0);
    ASSERT_EQ (scale.read (file.write()), TUN::tuningRead);

    for (int n = 1; n <= 5; ++n)
        expectFrequency (scale, n, centsToFrequency (100.0 * n));
    EXPECT_DOUBLE_EQ (scale.getFrequency (6), TUN::highestTableFrequency);
    EXPECT_DOUBLE_EQ (scale.getFrequency (7), TUN::lowestTableFrequency);
    expectFrequency (scale, 8, centsToFrequency (800.0));
    for (int n = 0; n < 128; ++n)
    {
        const double f = scale.getFrequency (n);
        EXPECT_TRUE (std::isfinite (f) && f > 0.0) << "note " << n;
    }
}

TEST_F (LoadedScale, LookupsDuringReloadsSeeOneWholeTable)
{
    TuningFileWriter file;
    // Written before the thread starts, so the loop only reads the files.
    file.section ("Tuning").notes (0, 127, 200.0).write();
    // Note 60 in each of the three tables: 3000 cents, 12000 cents and about 261.6 Hz. The
    // highest, near 8372 Hz, is well below the lookup limit of 1.0e5, so the limit cannot alter a
    // result.
    const double either[] = {centsToFrequency (50.0 * 60), centsToFrequency (200.0 * 60),
                             440.0 * std::pow (2.0, -9.0 / 12.0)};

    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread voice (
        [&]
        {
            while (!done)
            {
                const double f = scale.getNoteFrequency (60, 1.0e5);
                if (std::abs (f - either[0]) > 1e-6 && std::abs (f - either[1]) > 1e-6 &&
                    std::abs (f - either[2]) > 1e-6)
                    ++wrong;
            }
        });

    // Takes the three tables in turn, so each pass after the first puts in a different one. The
    // checks are EXPECT because an ASSERT would return while the thread is still joinable, and
    // destroying it then ends the program.
    for (int i = 0; i < 300; ++i)
    {
        if (i % 3 == 0)
            scale.setEqualTemperament (69, 440.0);
        else
            EXPECT_EQ (scale.read (i % 3 == 1 ? known.getFile() : file.getFile()), TUN::tuningRead);
    }
    done = true;
    // Joining first ensures that the last lookup has been counted before the total is read.
    voice.join();
    EXPECT_EQ (wrong.load(), 0);
}
