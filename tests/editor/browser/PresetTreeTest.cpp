/*
 * Builds small folders on disk, scans them with PresetTree and checks the resulting tree. The scan
 * turns folders and presets into nodes with a name, a path and an index, and reports the number of
 * presets through a reference. That index is the number findPresetPath() looks up, so the order of
 * the scan decides which preset a number means.
 */
#include "editor/browser/PresetTree.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetTreeTest : public ::testing::Test
{
protected:
    // The content is not a preset at all: the scan goes by file names and does not need readable
    // files.
    juce::File write (const juce::String& relativePath)
    {
        const auto file = folder.getFile().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
        return file;
    }

    juce::ValueTree scan() { return PresetTree::scanLibrary (folder.getFile(), count); }

    static juce::StringArray names (const juce::ValueTree& node)
    {
        juce::StringArray result;
        for (const auto& child : node)
            result.add (child[PresetTree::nameProperty].toString());
        return result;
    }

    TemporaryDataFolder folder;
    // Starts at a value no scan reports, so a count left unset cannot pass for zero.
    int count = -1;
};
} // namespace

TEST_F (PresetTreeTest, ReadsThreeLevelsAndLeavesOutHiddenAndForeignFiles)
{
    // Factory, Bass and Sub are the three levels, so x.kvpreset lies on the fourth and is not
    // read. That leaves Deep as the one preset counted.
    write ("Factory/Bass/Sub/x.kvpreset");
    write ("Factory/Bass/Deep.kvpreset");
    write ("Factory/.hidden.kvpreset");
    write ("Factory/notes.txt");
    folder.getFile().getChildFile ("User").createDirectory();
    folder.getFile().getChildFile (".secret").createDirectory();
    write ("globals.cont");

    const auto root = scan();

    EXPECT_TRUE (root.hasType ("Root"));
    EXPECT_EQ (root[PresetTree::nameProperty].toString(), "Presets");
    EXPECT_EQ (root[PresetTree::pathProperty].toString(), "");
    EXPECT_EQ ((int) root[PresetTree::indexProperty], -1);
    EXPECT_EQ (names (root), (juce::StringArray{"Factory", "User"}));

    const auto bass = root.getChild (0).getChild (0);
    EXPECT_EQ (names (root.getChild (0)), (juce::StringArray{"Bass"}));
    EXPECT_EQ (names (bass), (juce::StringArray{"Deep", "Sub"}));

    const auto sub = bass.getChild (1);
    EXPECT_TRUE (sub.hasType ("Folder"));
    EXPECT_EQ (sub.getNumChildren(), 0); // below the third level nothing is read
    EXPECT_EQ (sub[PresetTree::pathProperty].toString(),
               folder.getFile().getChildFile ("Factory/Bass/Sub").getFullPathName());
    EXPECT_EQ (count, 1);

    // Every node carries exactly its three properties, in order.
    const auto deep = bass.getChild (0);
    ASSERT_EQ (deep.getNumProperties(), 3);
    EXPECT_EQ (deep.getPropertyName (0), PresetTree::nameProperty);
    EXPECT_EQ (deep.getPropertyName (1), PresetTree::pathProperty);
    EXPECT_EQ (deep.getPropertyName (2), PresetTree::indexProperty);
}

TEST_F (PresetTreeTest, SortsByNameIgnoringCaseAndNumbersDepthFirst)
{
    write ("b.kvpreset");
    write ("A.KVPRESET");
    write ("a/inner 2.kvpreset");
    write ("a/inner.kvpreset");
    write ("A B.kvpreset");

    const auto root = scan();

    // The order is that of the full file names with their extensions: "A B.kvpreset" comes before
    // "A.KVPRESET" because a space sorts before a dot. For the same reason "inner 2" precedes
    // "inner".
    EXPECT_EQ (names (root), (juce::StringArray{"a", "A B", "A", "b"}));
    EXPECT_EQ (names (root.getChild (0)), (juce::StringArray{"inner 2", "inner"}));
    // A folder's presets are numbered before the siblings that follow it: the two in "a" take 0
    // and 1, so "A B" gets 2.
    EXPECT_EQ ((int) root.getChild (0).getChild (0)[PresetTree::indexProperty], 0);
    EXPECT_EQ ((int) root.getChild (0).getChild (1)[PresetTree::indexProperty], 1);
    EXPECT_EQ ((int) root.getChild (1)[PresetTree::indexProperty], 2);
    EXPECT_EQ ((int) root.getChild (2)[PresetTree::indexProperty], 3);
    EXPECT_EQ ((int) root.getChild (3)[PresetTree::indexProperty], 4);
    EXPECT_EQ (count, 5);
}

TEST_F (PresetTreeTest, NamesKeepTheirInnerDots)
{
    write ("Pad.Soft.kvpreset");
    folder.getFile().getChildFile ("Pads.old").createDirectory();

    // A preset loses its last extension, while a folder keeps its whole name, since ".old" is no
    // extension there.
    EXPECT_EQ (names (scan()), (juce::StringArray{"Pad.Soft", "Pads.old"}));
}

TEST_F (PresetTreeTest, MissingFolderGivesAnEmptyTree)
{
    int presets = -1;
    const auto root = PresetTree::scanLibrary (folder.getFile().getChildFile ("nowhere"), presets);
    EXPECT_EQ (root.getNumChildren(), 0);
    // The count is set to 0 even though there was nothing to scan.
    EXPECT_EQ (presets, 0);
}

TEST_F (PresetTreeTest, FindsPresetPathsByNumber)
{
    const auto first = write ("Pads/one.kvpreset");
    const auto second = write ("two.kvpreset");
    const auto root = scan();

    struct Case
    {
        int index;
        juce::String expected;
        bool found;
    };
    const Case cases[] = {
        {0, first.getFullPathName(), true},
        {1, second.getFullPathName(), true},
        {2, "untouched", false},
        // Folders carry -1: a lookup of -1 finds the first folder.
        {-1, folder.getFile().getChildFile ("Pads").getFullPathName(), true},
    };

    for (const auto& c : cases)
    {
        // Set anew for each case, so a path found before cannot pass for the result of a lookup
        // that found nothing.
        juce::String path = "untouched";
        EXPECT_EQ (PresetTree::findPresetPath (root, c.index, path), c.found) << c.index;
        EXPECT_EQ (path, c.expected) << c.index;
    }
}
