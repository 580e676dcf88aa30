#include "editor/browser/CheckedZipUnpacker.h"
#include "editor/browser/PresetViewerColumn.h"
#include "editor/browser/PresetViewerDeleteModal.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/editor/browser/CraftedZip.h"
#include "tests/support/MouseGestures.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

namespace
{
class PresetViewerCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bench.writePreset ("Factory/Bass/Sub.kvpreset");
        bench.writePreset ("Factory/Bass/Deep/Low.kvpreset");
        bench.dataFolder().getChildFile ("Factory/Bass/.notes").replaceWithText ("hidden");
        bench.writePreset ("User/Lead 2.kvpreset");
        bench.makeFolder ("User/Pads.old");
        bench.openBrowser();
        outside.getFile().getChildFile ("Desktop").createDirectory();
    }

    juce::File data (const juce::String& relative) const { return bench.dataFolder().getChildFile (relative); }
    juce::File desktop() const { return outside.getFile().getChildFile ("Desktop"); }

    // Selects User (column 0, row 1), then the row of column 1 when given.
    void selectUser (int rowInUser = -1)
    {
        bench.clickRow (0, 1);
        if (rowInUser >= 0)
            bench.clickRow (1, rowInUser);
    }

    static juce::StringArray unzipListing (const juce::File& zip)
    {
        juce::ChildProcess unzip;
        juce::StringArray names;
        if (unzip.start (juce::StringArray{"unzip", "-Z1", zip.getFullPathName()}))
            names.addLines (unzip.readAllProcessOutput().trim());
        names.sort (false);
        return names;
    }

    BrowserTestBench bench;
    TemporaryDataFolder outside;
};
} // namespace

TEST_F (PresetViewerCommandsTest, CopyAndPasteCarryThePresetToAnotherInstance)
{
    using Index = TessamParameters::Index;
    bench.processor->setParameterNotifyingHost (Index::grainLength, 0.125f);
    bench.processor->savePreset (data ("User/Shared.kvpreset"));
    bench.browser().setVisible (true);

    bench.clickCommand (PresetViewer::copyCommand);
    EXPECT_FALSE (bench.browser().isVisible());
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().startsWith ("<TessamPresetFile"));

    BrowserTestBench other;
    other.makeFolder ("Factory");
    auto& otherBrowser = other.openBrowser();
    otherBrowser.setVisible (true);
    other.clickCommand (PresetViewer::pasteCommand);

    EXPECT_FALSE (otherBrowser.isVisible());
    EXPECT_EQ (other.processor->getPresetName(), "Shared");
    EXPECT_FLOAT_EQ (other.processor->getParameterNormalisedValue (Index::grainLength), 0.125f);
}

TEST_F (PresetViewerCommandsTest, PastingTextThatIsNoPresetChangesNothing)
{
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Kept\"/></TessamPresetFile>");

    for (const juce::String text : {"", "not xml", "<Other/>", "<!DOCTYPE x [<!ENTITY e \"y\">]><TessamPresetFile/>"})
    {
        juce::SystemClipboard::copyTextToClipboard (text);
        bench.clickCommand (PresetViewer::pasteCommand);
        EXPECT_EQ (bench.processor->getPresetName(), "Kept") << text;
    }
}

TEST_F (PresetViewerCommandsTest, ImportingAPresetLoadsItAndAddsItToTheSelectedFolder)
{
    const auto chosen = desktop().getChildFile ("Found.kvpreset");
    chosen.replaceWithText ("<tessampresetfile><PluginState PresetName=\"Found\"/></tessampresetfile>");

    selectUser();
    bench.clickCommand (PresetViewer::importCommand);
    ASSERT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::import);
    ASSERT_TRUE (bench.choosers->answer (chosen));

    EXPECT_EQ (bench.processor->getPresetName(), "Found");
    EXPECT_TRUE (data ("User/Found.kvpreset").existsAsFile());
    EXPECT_TRUE (chosen.existsAsFile());
    // The tree was rebuilt: one column again, the new preset numbered.
    EXPECT_EQ (bench.browser().getNumColumns(), 1);
    EXPECT_EQ (bench.browser().getPresetCount(), 3);
}

TEST_F (PresetViewerCommandsTest, ImportingWithAPresetSelectedUsesItsFolder)
{
    const auto chosen = desktop().getChildFile ("Found.kvpreset");
    chosen.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"Found\"/></TessamPresetFile>");

    selectUser (0); // Lead 2
    bench.clickCommand (PresetViewer::importCommand);
    bench.choosers->answer (chosen);

    EXPECT_TRUE (data ("User/Found.kvpreset").existsAsFile());
}

TEST_F (PresetViewerCommandsTest, ImportingForeignFilesOnlyRescans)
{
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Kept\"/></TessamPresetFile>");

    struct Case
    {
        const char* name;
        juce::String contents;
    };
    const Case cases[] = {
        {"Other.kvpreset", "<SomethingElse/>"},
        {"Broken.kvpreset", "<TessamPresetFile><PluginState"},
        {"Entity.kvpreset", "<!DOCTYPE x [<!ENTITY e \"y\">]><TessamPresetFile/>"},
        {"Other.xml", "<TessamPresetFile><PluginState PresetName=\"Other\"/></TessamPresetFile>"},
        {"none", "<TessamPresetFile/>"},
    };

    selectUser();
    for (const auto& c : cases)
    {
        const auto chosen = desktop().getChildFile (c.name);
        chosen.replaceWithText (c.contents);
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (chosen);
        EXPECT_EQ (bench.processor->getPresetName(), "Kept") << c.name;
    }

    // Cancelled as well.
    bench.clickCommand (PresetViewer::importCommand);
    bench.choosers->answer ({});

    EXPECT_EQ (filesBelow (data ("User")), (juce::StringArray{"Lead 2.kvpreset"}));
}

TEST_F (PresetViewerCommandsTest, ImportingAZipUnpacksIntoAFolderNamedAfterIt)
{
    const auto archive = CraftedZip()
                             .add ("Warm.kvpreset", "<TessamPresetFile/>")
                             .add ("More/Cold.kvpreset", "<TessamPresetFile/>")
                             .writeTo (desktop().getChildFile ("Pads.zip"));

    for (int pass = 0; pass < 2; ++pass)
    {
        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (archive);
    }

    EXPECT_EQ (filesBelow (data ("User/Pads")), (juce::StringArray{"More/Cold.kvpreset", "Warm.kvpreset"}));
    EXPECT_EQ (bench.browser().getPresetCount(), 3); // More/Cold lies on the fourth level
}

TEST_F (PresetViewerCommandsTest, ExtensionsAreMatchedWhateverTheirCase)
{
    const auto preset = desktop().getChildFile ("Upper.KVPRESET");
    preset.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"Upper\"/></TessamPresetFile>");
    const auto archive =
        CraftedZip().add ("Warm.kvpreset", "<TessamPresetFile/>").writeTo (desktop().getChildFile ("Mixed.Zip"));

    for (const auto& chosen : {preset, archive})
    {
        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (chosen);
    }

    EXPECT_EQ (bench.processor->getPresetName(), "Upper");
    EXPECT_EQ (filesBelow (data ("User")),
               (juce::StringArray{"Lead 2.kvpreset", "Mixed/Warm.kvpreset", "Upper.KVPRESET"}));
}

TEST_F (PresetViewerCommandsTest, AnArchivesNameNeverLeadsOutOfTheFolderNorOntoAFile)
{
    const auto userPreset = data ("User/Lead 2.kvpreset").loadFileAsString();
    data ("globals.cont").replaceWithText ("the user's settings");
    const auto elsewhere = outside.getFile().getChildFile ("Elsewhere");
    elsewhere.createDirectory();
    ASSERT_TRUE (elsewhere.createSymbolicLink (data ("User/Linked"), true));

    struct Case
    {
        const char* archiveName;
        const char* unpackedInto; // inside User, which is selected
    };
    const Case cases[] = {
        {".zip", "Imported"},
        {"..zip", "Imported"},
        {"...zip", "Imported"},
        {".....ZIP", "Imported"},
        {"Lead 2.kvpreset.zip", "Lead 2.kvpreset (2)"},
        {"Linked.zip", "Linked (2)"},
    };

    for (const auto& c : cases)
    {
        const auto archive = CraftedZip()
                                 .add ("Lead 2.kvpreset", "from the archive")
                                 .add ("globals.cont", "from the archive")
                                 .writeTo (desktop().getChildFile (c.archiveName));
        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (archive);

        const auto into = data ("User").getChildFile (c.unpackedInto);
        EXPECT_EQ (into.getChildFile ("Lead 2.kvpreset").loadFileAsString(), "from the archive") << c.archiveName;
        EXPECT_EQ (data ("User/Lead 2.kvpreset").loadFileAsString(), userPreset) << c.archiveName;
        EXPECT_EQ (data ("globals.cont").loadFileAsString(), "the user's settings") << c.archiveName;
        EXPECT_FALSE (data ("User/globals.cont").exists()) << c.archiveName;
        EXPECT_EQ (elsewhere.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.archiveName;
        into.deleteRecursively();
    }
}

TEST_F (PresetViewerCommandsTest, AnArchiveThatCannotBeReadWholeImportsNothing)
{
    // More than 65535 entries: the end record cannot state the count, only its zip64 record can.
    CraftedZip zip;
    zip.zip64 = true;
    for (int i = 0; i < 70000; ++i)
        zip.add ("Many/" + juce::String (i) + ".kvpreset", "<TessamPresetFile/>");
    const auto archive = zip.writeTo (desktop().getChildFile ("Many.zip"));
    const auto before = filesBelow (bench.dataFolder());

    selectUser();
    bench.clickCommand (PresetViewer::importCommand);
    bench.choosers->answer (archive);

    EXPECT_EQ (filesBelow (bench.dataFolder()), before);
}

TEST_F (PresetViewerCommandsTest, ARefusedZipLeavesTheLibraryAsItWas)
{
    const auto before = filesBelow (bench.dataFolder());
    const auto archive = CraftedZip()
                             .add ("Fine.kvpreset", "<TessamPresetFile/>")
                             .add ("../../escaped.kvpreset", "<TessamPresetFile/>")
                             .writeTo (desktop().getChildFile ("Evil.ZIP"));

    selectUser();
    bench.clickCommand (PresetViewer::importCommand);
    bench.choosers->answer (archive);

    EXPECT_EQ (filesBelow (bench.dataFolder()), before);
    EXPECT_FALSE (bench.dataFolder().getChildFile ("escaped.kvpreset").exists());
    EXPECT_FALSE (bench.dataFolder().getParentDirectory().getChildFile ("escaped.kvpreset").exists());
    EXPECT_EQ (bench.browser().getPresetCount(), 2);
}

TEST_F (PresetViewerCommandsTest, ExportingAFolderWritesAnArchiveOfEverythingBelowIt)
{
    bench.clickRow (0, 0); // Factory
    bench.clickRow (1, 0); // Bass
    bench.clickCommand (PresetViewer::exportCommand);
    ASSERT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::exportFolder);
    EXPECT_EQ (bench.choosers->lastPattern, "Bass.zip");

    desktop().getChildFile ("Bass.zip").replaceWithText ("an older export");
    bench.choosers->answer (desktop());

    const auto zip = desktop().getChildFile ("Bass.zip");
    EXPECT_EQ (unzipListing (zip), (juce::StringArray{".notes", "Deep/Low.kvpreset", "Sub.kvpreset"}));
    // Nothing is left beside it.
    EXPECT_EQ (filesBelow (desktop()), (juce::StringArray{"Bass.zip"}));

    // And it imports back as it was.
    const auto roundTrip = outside.getFile().getChildFile ("RoundTrip");
    ASSERT_EQ (CheckedZipUnpacker::unpack (zip, roundTrip), CheckedZipUnpacker::Outcome::unpacked);
    EXPECT_EQ (roundTrip.getChildFile ("Deep/Low.kvpreset").loadFileAsString(),
               data ("Factory/Bass/Deep/Low.kvpreset").loadFileAsString());
}

TEST_F (PresetViewerCommandsTest, ExportingAPresetCopiesItAndCancellingLeavesNothing)
{
    selectUser (0); // Lead 2
    bench.clickCommand (PresetViewer::exportCommand);
    EXPECT_EQ (bench.choosers->lastPattern, "Lead 2.kvpreset");
    bench.choosers->answer (desktop());

    EXPECT_EQ (desktop().getChildFile ("Lead 2.kvpreset").loadFileAsString(),
               data ("User/Lead 2.kvpreset").loadFileAsString());
    EXPECT_TRUE (data ("User/Lead 2.kvpreset").existsAsFile());

    bench.clickRow (0, 0); // Factory
    bench.clickCommand (PresetViewer::exportCommand);
    bench.choosers->answer ({});
    EXPECT_EQ (filesBelow (desktop()), (juce::StringArray{"Lead 2.kvpreset"}));
    EXPECT_FALSE (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Factory.zip").exists());
}

TEST_F (PresetViewerCommandsTest, DeleteAsksFirstAndCancelKeepsEverything)
{
    auto& browser = bench.browser();
    selectUser (1); // Pads.old
    bench.clickCommand (PresetViewer::deleteCommand);

    auto* modal = browser.getDeleteModal();
    ASSERT_NE (modal, nullptr);
    EXPECT_EQ (modal->getParentComponent(), &browser);
    EXPECT_EQ (modal->getBounds(), browser.getLocalBounds());
    EXPECT_EQ (modal->getQuestion(), "Delete the folder 'Pads.old' and all its contents?");

    // It follows the browser to a new size.
    browser.setLayoutUnit (5.1f);
    browser.setSize (510, 148);
    EXPECT_EQ (modal->getBounds(), browser.getLocalBounds());
    EXPECT_EQ (modal->getDoItButton().getX(), juce::roundToInt (38.0f * 5.1f));

    auto& cancel = modal->getCancelButton();
    MouseGestures (cancel).click (cancel.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (modal->getParentComponent(), nullptr);
    EXPECT_TRUE (data ("User/Pads.old").isDirectory());
}

TEST_F (PresetViewerCommandsTest, ConfirmedDeleteRemovesThePresetOrTheFolderAndRebuilds)
{
    auto& browser = bench.browser();
    selectUser (0); // Lead 2
    bench.clickCommand (PresetViewer::deleteCommand);
    ASSERT_NE (browser.getDeleteModal(), nullptr);
    EXPECT_EQ (browser.getDeleteModal()->getQuestion(), "Delete preset 'Lead 2'?");

    auto& doIt = browser.getDeleteModal()->getDoItButton();
    MouseGestures (doIt).click (doIt.getLocalBounds().getCentre().toFloat());
    EXPECT_FALSE (data ("User/Lead 2.kvpreset").exists());
    EXPECT_EQ (browser.getDeleteModal()->getParentComponent(), nullptr);
    EXPECT_EQ (browser.getPresetCount(), 1);
    EXPECT_EQ (browser.getNumColumns(), 1);

    bench.clickRow (0, 0); // Factory
    bench.clickCommand (PresetViewer::deleteCommand);
    auto& doItAgain = browser.getDeleteModal()->getDoItButton();
    MouseGestures (doItAgain).click (doItAgain.getLocalBounds().getCentre().toFloat());
    EXPECT_FALSE (data ("Factory").exists());
    EXPECT_TRUE (data ("User").isDirectory());
    EXPECT_EQ (browser.getPresetCount(), 0);
}

TEST_F (PresetViewerCommandsTest, DeleteNeverOffersTheDataFolderItself)
{
    auto& browser = bench.browser();
    const auto before = filesBelow (bench.dataFolder());
    ASSERT_EQ (browser.getSelectedPath(), bench.dataFolder().getFullPathName());
    bench.clickCommand (PresetViewer::deleteCommand);
    EXPECT_EQ (browser.getDeleteModal(), nullptr);

    // Nor after the selection was cleared.
    selectUser (0);
    bench.clickRow (1, 0, juce::ModifierKeys::ctrlModifier);
    ASSERT_EQ (browser.getSelectedPath(), "");
    bench.clickCommand (PresetViewer::deleteCommand);
    EXPECT_EQ (browser.getDeleteModal(), nullptr);
    EXPECT_EQ (filesBelow (bench.dataFolder()), before);
}

TEST_F (PresetViewerCommandsTest, SaveAsNamesThePresetAfterTheChosenFile)
{
    auto& browser = bench.browser();
    browser.setVisible (true);
    selectUser();
    bench.clickCommand (PresetViewer::saveCommand);
    ASSERT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::save);
    EXPECT_EQ (bench.choosers->lastStart, data ("User"));
    const int repaintsBefore = bench.services.repaints;

    bench.choosers->answer (data ("User/Bass.Soft"));

    EXPECT_EQ (bench.processor->getPresetName(), "Bass");
    EXPECT_TRUE (data ("User/Bass.kvpreset").existsAsFile());
    EXPECT_FALSE (data ("User/Bass.Soft").exists());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_GT (bench.services.repaints, repaintsBefore);
    EXPECT_EQ (browser.getPresetCount(), 3);
}

TEST_F (PresetViewerCommandsTest, SaveAsShortensLongNamesAndKeepsThirtyOneCharacters)
{
    const juce::String longName = "A Very Long Preset Name That Goes On";
    bench.clickCommand (PresetViewer::saveCommand);
    bench.choosers->answer (data ("User/" + longName + ".kvpreset"));

    EXPECT_EQ (bench.processor->getPresetName(), longName.substring (0, 31));
    EXPECT_TRUE (data ("User/" + longName.substring (0, 31) + ".kvpreset").existsAsFile());
}

TEST_F (PresetViewerCommandsTest, SaveAsIntoAnEmptySelectionStartsAtTheDataFolder)
{
    auto& browser = bench.browser();
    selectUser (0);
    bench.clickRow (1, 0, juce::ModifierKeys::ctrlModifier);
    ASSERT_EQ (browser.getSelectedPath(), "");

    bench.clickCommand (PresetViewer::saveCommand);
    EXPECT_EQ (bench.choosers->lastStart, bench.dataFolder());
    EXPECT_EQ (browser.getSelectedPath(), bench.dataFolder().getFullPathName());
}

TEST_F (PresetViewerCommandsTest, CancelledOrFailedSaveLeavesTheBrowserOpen)
{
    auto& browser = bench.browser();
    browser.setVisible (true);
    const auto name = bench.processor->getPresetName();

    bench.clickCommand (PresetViewer::saveCommand);
    bench.choosers->answer ({});
    bench.clickCommand (PresetViewer::saveCommand);
    bench.choosers->answer (outside.getFile().getChildFile ("no/such/folder/X.kvpreset"));

    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (bench.processor->getPresetName(), name);
}
