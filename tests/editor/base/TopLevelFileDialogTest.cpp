/*
 * Checks the framework's own file dialogs as a user meets them: separate desktop windows, filled
 * in through their text field and button, and answered through a callback. Each test opens a
 * dialog through a chooser, finds the browser component inside it and reads the folder it starts
 * in. Kind::framework is asked for throughout, because the tests need a dialog made of components
 * that they can search and drive.
 */
#include "editor/base/TessamFileChooser.h"
#include "editor/browser/NativePresetBrowserChoosers.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The framework's dialog, opened from a component shown in a window as the plug-in's are.
class TopLevelFileDialogTest : public ::testing::Test
{
protected:
    TemporaryDataFolder root;
    juce::Component opener;
    TestWindow window{opener, 400, 300};
    // Empty until the callback from record() runs. A test that answers two dialogs must reset it
    // in between, since typeNameAndConfirm() stops waiting as soon as it holds a value.
    std::optional<juce::File> answered;

    juce::File folder (const juce::String& name) const
    {
        const auto made = root.getFile().getChildFile (name);
        made.createDirectory();
        return made;
    }

    // The callback captures the fixture, so the chooser that holds it must not outlive the test.
    PresetBrowserChoosers::Answer record()
    {
        return [this] (const juce::File& chosen) { answered = chosen; };
    }

    static juce::FileBrowserComponent& browserIn (juce::Component& dialog)
    {
        auto* found = findChild<juce::FileBrowserComponent> (dialog);
        EXPECT_NE (found, nullptr);
        return *found;
    }

    // The user types a name into the file field and presses the dialog's OK button.
    void typeNameAndConfirm (juce::Component& dialog, const juce::String& name)
    {
        auto& browser = browserIn (dialog);
        auto* field = findChild<juce::TextEditor> (browser);
        ASSERT_NE (field, nullptr);
        // Passing true notifies the field's listeners, as typing would.
        field->setText (name, true);

        // The button is recognised by its caption, which equals the browser's action verb; this
        // keeps Cancel from being pressed.
        for (auto* button : findChildren<juce::TextButton> (dialog))
            if (button->getButtonText() == browser.getActionVerb())
                button->triggerClick();

        // triggerClick() only posts the click, so the answer arrives while messages are
        // dispatched. The wait ends with the answer or after 2000 ms, and a timeout is not
        // reported here: callers check answered themselves.
        const auto end = juce::Time::getMillisecondCounter() + 2000;
        while (!answered.has_value() && juce::Time::getMillisecondCounter() < end)
        {
            dispatchPendingMessages();
            juce::Thread::sleep (5);
        }
    }

    // The first match in the order of findChildren(), or null when nothing of that type lies below
    // parent.
    template <typename Type> static Type* findChild (juce::Component& parent)
    {
        auto all = findChildren<Type> (parent);
        return all.empty() ? nullptr : all.front();
    }

    // Searches depth first, listing a component before those inside it. The parent passed in is
    // not itself a candidate.
    template <typename Type> static std::vector<Type*> findChildren (juce::Component& parent)
    {
        std::vector<Type*> found;
        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<Type*> (child))
                found.push_back (typed);
            for (auto* below : findChildren<Type> (*child))
                found.push_back (below);
        }
        return found;
    }

    // A window of its own on the desktop, outside the window that opened it, in that window's look.
    void expectOwnWindow (juce::Component* dialog)
    {
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->isOnDesktop());
        EXPECT_EQ (dialog->getParentComponent(), nullptr);
        EXPECT_FALSE (window.getWindow().isParentOf (dialog));
        EXPECT_TRUE (dialog->isVisible());
        // Compares addresses: it must be the very same look-and-feel object.
        EXPECT_EQ (&dialog->getLookAndFeel(), &opener.getLookAndFeel());
    }
};
} // namespace

TEST_F (TopLevelFileDialogTest, SampleChooserOpensInAWindowOfItsOwnAndStartsWhereItWasLastUsed)
{
    const auto samples = folder ("Samples");
    const auto elsewhere = folder ("Elsewhere");
    // An open dialog accepts only a file that exists, so it is created beforehand.
    elsewhere.getChildFile ("kick.wav").create();
    TessamFileChooser chooser (TopLevelFileDialog::Kind::framework);

    chooser.chooseFileToOpen ({"Load Sample...", samples, "*.wav"}, opener, record());
    auto* dialog = chooser.getOpenFrameworkWindow();
    expectOwnWindow (dialog);
    EXPECT_EQ (browserIn (*dialog).getRoot(), samples);

    // A full path typed into the field picks a file outside the folder on view, and that file's
    // folder becomes the start of the next dialog.
    typeNameAndConfirm (*dialog, elsewhere.getChildFile ("kick.wav").getFullPathName());
    ASSERT_TRUE (answered.has_value());
    EXPECT_EQ (*answered, elsewhere.getChildFile ("kick.wav"));
    EXPECT_EQ (chooser.getOpenFrameworkWindow(), nullptr) << "closed once answered";

    // The request again suggests samples, but the folder last used takes precedence over it.
    chooser.chooseFileToOpen ({"Load Sample...", samples, "*.wav"}, opener, record());
    ASSERT_NE (chooser.getOpenFrameworkWindow(), nullptr);
    EXPECT_EQ (browserIn (*chooser.getOpenFrameworkWindow()).getRoot(), elsewhere);
}

TEST_F (TopLevelFileDialogTest, SaveAsTakesATypedNameInAWindowOfItsOwn)
{
    const auto data = folder ("Tessam");
    const auto user = data.getChildFile ("User");
    user.createDirectory();
    NativePresetBrowserChoosers choosers (opener, data, TopLevelFileDialog::Kind::framework);

    choosers.chooseSaveTarget (user, record());
    auto* dialog = choosers.getOpenFrameworkWindow();
    expectOwnWindow (dialog);
    EXPECT_EQ (browserIn (*dialog).getRoot(), user);

    // A bare name is resolved against the folder on view and handed back without an added
    // extension.
    typeNameAndConfirm (*dialog, "Bright Pad");
    ASSERT_TRUE (answered.has_value());
    EXPECT_EQ (*answered, user.getChildFile ("Bright Pad"));
}

TEST_F (TopLevelFileDialogTest, BrowserDialogsStartInFoldersThatExist)
{
    const auto data = folder ("Tessam");
    const auto elsewhere = folder ("Elsewhere");
    elsewhere.getChildFile ("Pads.zip").create();
    NativePresetBrowserChoosers choosers (opener, data, TopLevelFileDialog::Kind::framework);
    // Asks the chooser at each call, so it reads whichever dialog is open at that moment.
    const auto rootOfOpenDialog = [&choosers] { return browserIn (*choosers.getOpenFrameworkWindow()).getRoot(); };

    choosers.chooseFileToImport (record());
    expectOwnWindow (choosers.getOpenFrameworkWindow());
    EXPECT_EQ (rootOfOpenDialog(), data) << "import, never used: the data folder";

    // The import dialog is still unanswered here. The export dialog takes its place, and as no
    // import was completed, export has no earlier folder to start from.
    choosers.chooseExportFolder ("Pads.zip", record());
    expectOwnWindow (choosers.getOpenFrameworkWindow());
    EXPECT_EQ (rootOfOpenDialog(), juce::File::getSpecialLocation (juce::File::userHomeDirectory))
        << "export, never used: home";

    choosers.chooseFileToImport (record());
    typeNameAndConfirm (*choosers.getOpenFrameworkWindow(), elsewhere.getChildFile ("Pads.zip").getFullPathName());
    ASSERT_TRUE (answered.has_value());
    choosers.chooseExportFolder ("Pads.zip", record());
    EXPECT_EQ (rootOfOpenDialog(), elsewhere) << "export after an import: where the import was";

    // "Deleted" is never created, so the start falls back to the data folder, even though an
    // import from elsewhere was answered before.
    choosers.chooseSaveTarget (data.getChildFile ("Deleted"), record());
    EXPECT_EQ (rootOfOpenDialog(), data) << "save as at a folder gone since: the data folder";
}
