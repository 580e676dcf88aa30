/*
 * Checks what unpacking an archive leaves on disk along with the outcome it reports. Each test
 * crafts an archive, unpacks it into the target and then looks at both. The outcomes differ in
 * what they leave behind: refused and unreadable archives write nothing, not even the target
 * folder, whereas failed means that unpacking stopped on the way and earlier entries may remain.
 */
#include "editor/browser/CheckedZipUnpacker.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/editor/browser/CraftedZip.h"
#include "tests/support/FifoFiles.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
using Outcome = CheckedZipUnpacker::Outcome;

class CheckedZipUnpackerTest : public ::testing::Test
{
protected:
    // Two levels down, so that a path climbing one level out of the target still lands inside the
    // temporary folder, where the test can look for it. The folder is only named here, not
    // created.
    juce::File target() const { return folder.getFile().getChildFile ("Library/Target"); }
    juce::File archive() const { return folder.getFile().getChildFile ("in.zip"); }

    static CraftedZip withEntries (int count)
    {
        CraftedZip zip;
        // The number makes each name unique, so no entry overwrites another and the files on disk
        // can be counted against the entries.
        for (int i = 0; i < count; ++i)
            zip.add ("Preset " + juce::String (i) + ".kvpreset", "p");
        return zip;
    }

    TemporaryDataFolder folder;
};
} // namespace

TEST_F (CheckedZipUnpackerTest, UnpacksEntriesUnderTheirPathsAndReplacesExistingFiles)
{
    target().getChildFile ("Pads/Air.kvpreset").create();
    target().getChildFile ("Pads/Air.kvpreset").replaceWithText ("old");

    // "Pads/" is a folder entry without data. The backslash in the last name counts as a
    // separator, so that file lands in a folder Keys.
    CraftedZip()
        .add ("Pads/", "")
        .add ("Pads/Air.kvpreset", "air")
        .add ("Keys\\Tine.kvpreset", "tine")
        .writeTo (archive());

    EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::unpacked);
    EXPECT_EQ (target().getChildFile ("Pads/Air.kvpreset").loadFileAsString(), "air");
    EXPECT_EQ (target().getChildFile ("Keys/Tine.kvpreset").loadFileAsString(), "tine");
    EXPECT_EQ (filesBelow (target()), (juce::StringArray{"Keys/Tine.kvpreset", "Pads/Air.kvpreset"}));
}

TEST_F (CheckedZipUnpackerTest, HostileArchivesAreRefusedWholeAndWriteNothing)
{
    struct Case
    {
        const char* what;
        CraftedZip zip;
    };

    // Both "../escaped.txt" and "a/../../escaped.txt" lead here from Library/Target.
    const auto outside = folder.getFile().getChildFile ("Library/escaped.txt");
    const auto absolute = folder.getFile().getChildFile ("absolute.txt");

    // Two entries stated as 1, then one entry stated as 2: the count must agree in both
    // directions.
    auto wrappedCount = CraftedZip().add ("good.kvpreset", "g").add ("unread.kvpreset", "u");
    wrappedCount.statedEntryCount = 1;
    auto cutShort = CraftedZip().add ("good.kvpreset", "g");
    cutShort.statedEntryCount = 2;

    // Many cases start with a good entry, so checking entry by entry while writing would leave
    // that file behind and fail the test. In the size case it also tips the sum: its one byte
    // comes on top of an entry stated at exactly the cap.
    Case cases[] = {
        {"climbs out", CraftedZip().add ("good.kvpreset", "g").add ("../escaped.txt", "x")},
        {"climbs out midway", CraftedZip().add ("a/../../escaped.txt", "x")},
        {"climbs out after ./", CraftedZip().add ("./", "").add ("./../escaped.txt", "x")},
        {"absolute path", CraftedZip().add ("good.kvpreset", "g").add (absolute.getFullPathName(), "x")},
        {"the target itself", CraftedZip().add ("a/..", "x")},
        {"symbolic link", CraftedZip().add ("good.kvpreset", "g").addLink ("link", "/etc/passwd")},
        {"over the size cap", CraftedZip()
                                  .add ("good.kvpreset", "g")
                                  .addWithStatedSize ("big.wav", "small", CheckedZipUnpacker::maximumUnpackedBytes)},
        {"over the entry cap", withEntries (CheckedZipUnpacker::maximumEntries + 1)},
        {"more entries than the directory states", wrappedCount},
        {"fewer entries than the directory states", cutShort},
    };

    for (auto& c : cases)
    {
        c.zip.writeTo (archive());
        EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::refused) << c.what;
        // As no case may create the target, the loop needs no tidying between rounds.
        EXPECT_FALSE (target().exists()) << c.what;
        EXPECT_FALSE (outside.exists()) << c.what;
        EXPECT_FALSE (absolute.exists()) << c.what;
    }
}

TEST_F (CheckedZipUnpackerTest, EntriesWhoseDataDisagreesWithTheirSizeStopTheUnpacking)
{
    // The text is 20 bytes long, so a stated size of 2 is too small and one of 40 too large.
    for (const juce::int64 stated : {2, 40})
    {
        // Removes what the round before left, since first.kvpreset stays after a failure.
        target().deleteRecursively();
        CraftedZip()
            .add ("first.kvpreset", "first")
            .addWithStatedSize ("liar.kvpreset", "twenty bytes of text", stated)
            .add ("last.kvpreset", "last")
            .writeTo (archive());

        EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::failed) << stated;
        // What came before stays; the failing entry leaves no partial file, hidden or not.
        EXPECT_EQ (target().getChildFile ("first.kvpreset").loadFileAsString(), "first");
        // This search includes hidden files, so a count of 1 rules out a partial file as well as
        // last.kvpreset.
        EXPECT_EQ (target().findChildFiles (juce::File::findFiles, true, "*").size(), 1) << stated;
    }
}

TEST_F (CheckedZipUnpackerTest, WritesNeverFollowALinkInsideTheTarget)
{
    const auto elsewhere = folder.getFile().getChildFile ("Elsewhere");
    elsewhere.createDirectory();
    target().createDirectory();
    // The entry's path is harmless as text, and only the link on disk leads out of the target. The
    // archive is therefore not refused beforehand; the unpacking fails when it comes to write.
    ASSERT_TRUE (elsewhere.createSymbolicLink (target().getChildFile ("Pads"), true));

    CraftedZip().add ("Pads/Air.kvpreset", "air").writeTo (archive());

    EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::failed);
    EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (CheckedZipUnpackerTest, WhatIsNoArchiveIsUnreadable)
{
    archive().replaceWithText ("not a zip at all");
    EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::unreadable);
    EXPECT_EQ (CheckedZipUnpacker::unpack (folder.getFile().getChildFile ("missing.zip"), target()),
               Outcome::unreadable);
    EXPECT_FALSE (target().exists());
}

TEST_F (CheckedZipUnpackerTest, AnArchiveAtTheEntryCapUnpacksWhole)
{
    // Exactly at the cap, where the refused case has one entry more: the limit is inclusive.
    withEntries (CheckedZipUnpacker::maximumEntries).writeTo (archive());

    EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::unpacked);
    EXPECT_EQ (filesBelow (target()).size(), CheckedZipUnpacker::maximumEntries);
}

TEST_F (CheckedZipUnpackerTest, TheEntryNamingTheTargetItselfIsSkipped)
{
    // As bsdtar (the tar of macOS and Windows) writes an archive of a folder's contents.
    CraftedZip()
        .add ("./", "")
        .add ("./Pads/", "")
        .add ("./Pads/Air.kvpreset", "air")
        .add ("./Lead.kvpreset", "lead")
        .writeTo (archive());

    // "./" names the target and is passed over, while "a/..", which resolves to the same folder,
    // is refused in the test of hostile archives.
    EXPECT_EQ (CheckedZipUnpacker::unpack (archive(), target()), Outcome::unpacked);
    EXPECT_EQ (filesBelow (target()), (juce::StringArray{"Lead.kvpreset", "Pads/Air.kvpreset"}));
}

TEST_F (CheckedZipUnpackerTest, AFifoIsNotReadAsAnArchive)
{
    const auto fifo = makeFifo (folder.getFile().getChildFile ("Pipe.zip"));
    // Starts as a value the call must not give, so the check below also fails if the call never
    // sets it.
    auto outcome = Outcome::unpacked;

    // Opening a FIFO for reading normally blocks until someone opens it for writing, so merely
    // trying to read it as an archive could hang.
    EXPECT_TRUE (finishesWithoutWaitingOn (fifo, [&] { outcome = CheckedZipUnpacker::unpack (fifo, target()); }));
    EXPECT_EQ (outcome, Outcome::unreadable);
    EXPECT_FALSE (target().exists());
}
