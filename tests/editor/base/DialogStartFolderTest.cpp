/*
 * Checks which folder a file dialog opens in: the one last remembered while it exists, else the
 * first fitting folder that exists, else the user's home. The folders are real ones inside a
 * temporary data folder, because the answer depends on what is on disk at the moment of asking.
 * The second test drives one object through a sequence, so each of its steps builds on the ones
 * before.
 */
#include "editor/base/DialogStartFolder.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
const juce::File home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

class DialogStartFolderTest : public ::testing::Test
{
protected:
    TemporaryDataFolder root;

    // Creates the folder on disk, whereas missing() only names one that these tests never make.
    juce::File folder (const juce::String& name) const
    {
        const auto made = root.getFile().getChildFile (name);
        made.createDirectory();
        return made;
    }

    juce::File missing() const { return root.getFile().getChildFile ("Documents"); }
};
} // namespace

TEST_F (DialogStartFolderTest, NeverUnusedOpensTheFirstFittingFolderThatExistsElseHome)
{
    const auto samples = folder ("Samples");
    const auto presets = folder ("Presets");

    struct Case
    {
        const char* what;
        std::initializer_list<juce::File> fitting;
        juce::File expected;
    };

    for (const auto& c :
         {Case{"the fitting folder", {samples}, samples}, Case{"the first of two", {presets, samples}, presets},
          Case{"a missing folder is passed over", {missing(), samples}, samples},
          Case{"a file is not a folder", {root.getFile().getChildFile ("x.wav"), samples}, samples},
          Case{"no folder fits", {}, home}, Case{"none given", {juce::File()}, home},
          Case{"only a missing folder fits", {missing()}, home}})
        EXPECT_EQ (DialogStartFolder().choose (c.fitting), c.expected) << c.what;
}

TEST_F (DialogStartFolderTest, OpensWhereItWasLastUsedWhileThatFolderExists)
{
    const auto samples = folder ("Samples");
    const auto elsewhere = folder ("Elsewhere");
    DialogStartFolder start;

    start.remember (elsewhere.getChildFile ("kick.wav"));
    EXPECT_EQ (start.choose ({samples}), elsewhere) << "a chosen file: its folder";

    // An empty File is what a cancelled dialog reports; the folder remembered before it still
    // stands.
    start.remember (juce::File());
    EXPECT_EQ (start.choose ({samples}), elsewhere) << "a cancelled dialog forgets nothing";

    start.remember (samples);
    EXPECT_EQ (start.choose ({elsewhere}), samples) << "a chosen folder: the folder itself";

    // Nothing tells the object about the deletion, so it has to look at the disk on each choice.
    samples.deleteRecursively();
    EXPECT_EQ (start.choose ({elsewhere}), elsewhere) << "a folder gone since: the fitting one";
    EXPECT_EQ (start.choose ({}), home);
}
