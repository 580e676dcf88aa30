/*
 * Clicks the browser's commands for copy, paste, import, export, delete and save, and checks the
 * processor and the files on disk afterwards. The file dialogs are scripted: a command opens a
 * chooser, answer() hands it a file or an empty one for cancel, and confirm() replies to a
 * question about replacing. The row selected beforehand decides where an import goes and what an
 * export or a delete takes. Changes to the library rebuild the tree with a single column, so the
 * tests select again before they go on.
 */
#include "editor/browser/CheckedZipUnpacker.h"
#include "editor/browser/PresetViewerColumn.h"
#include "editor/browser/PresetViewerDeleteModal.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/editor/browser/CraftedZip.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PresetFixtures.h"
#include "tests/support/TestWavFile.h"
#include "tests/support/WatchedFifo.h"

#include "core/processor/TessamParameters.h"

#include <gtest/gtest.h>

namespace
{
class PresetViewerCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library counts two presets: Bass/Sub and Lead 2. Low.kvpreset lies on the fourth
        // level, which the tree does not read, and .notes is hidden. Both are there to show that
        // an export still finds them. The files are written before the browser opens and scans the
        // folder.
        bench.writePreset ("Factory/Bass/Sub.kvpreset");
        bench.writePreset ("Factory/Bass/Deep/Low.kvpreset");
        bench.dataFolder().getChildFile ("Factory/Bass/.notes").replaceWithText ("hidden");
        bench.writePreset ("User/Lead 2.kvpreset");
        bench.makeFolder ("User/Pads.old");
        bench.openBrowser();
        // The desktop lies in a temporary folder of its own, so exports and chosen files cannot
        // mix with the library.
        outside.getFile().getChildFile ("Desktop").createDirectory();
    }

    juce::File data (const juce::String& relative) const { return bench.dataFolder().getChildFile (relative); }
    juce::File desktop() const { return outside.getFile().getChildFile ("Desktop"); }

    // Selects User (column 0, row 1), then the row of column 1 when given.
    void selectUser (int rowInUser = -1)
    {
        // User is row 1 because Factory sorts before it; once Factory is deleted this row no
        // longer fits. Inside User, row 0 is Lead 2 and row 1 is Pads.old.
        bench.clickRow (0, 1);
        if (rowInUser >= 0)
            bench.clickRow (1, rowInUser);
    }

    // Selects Factory/Bass, exports it to the desktop and lists the archive written there.
    juce::StringArray exportBassToDesktop()
    {
        bench.clickRow (0, 0); // Factory
        bench.clickRow (1, 0); // Bass
        bench.clickCommand (PresetViewer::exportCommand);
        // The export is finished when answer() returns, so the archive can be listed straight
        // away.
        bench.choosers->answer (desktop());
        return unzipListing (desktop().getChildFile ("Bass.zip"));
    }

    // Every file below Factory/Bass, as its archive lists them.
    const juce::StringArray bassFiles{".notes", "Deep/Low.kvpreset", "Sub.kvpreset"};

    // Lists the archive with the system's unzip, one name per line, so a mistake shared by the
    // program's own zip writer and reader cannot hide. If the tool does not start the list is
    // empty and the comparison fails. The sort is by character code, which puts ".notes" before
    // "Deep" and "Sub".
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
    // Saving also names the preset after its file, which is where the name Shared checked further
    // down comes from.
    bench.processor->savePreset (data ("User/Shared.kvpreset"));
    // Shown first, so that the command can be seen to hide it.
    bench.browser().setVisible (true);

    bench.clickCommand (PresetViewer::copyCommand);
    EXPECT_FALSE (bench.browser().isVisible());
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().startsWith ("<TessamPresetFile"));

    // A second processor with a data folder of its own: the clipboard is the one thing the two
    // share, so the name and the parameter must both have travelled in its text.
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
    // A recognisable name, so that a load which went through by mistake would show as a change.
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Kept\"/></TessamPresetFile>");

    // Nothing at all, text that is no XML, XML with a foreign root, and the right root behind a
    // document type declaration with an entity.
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
    // The root's name is in lower case here and is still accepted as a preset.
    chosen.replaceWithText ("<tessampresetfile><PluginState PresetName=\"Found\"/></tessampresetfile>");

    selectUser();
    bench.clickCommand (PresetViewer::importCommand);
    ASSERT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::import);
    ASSERT_TRUE (bench.choosers->answer (chosen));

    EXPECT_EQ (bench.processor->getPresetName(), "Found");
    EXPECT_TRUE (data ("User/Found.kvpreset").existsAsFile());
    // The import copies: the user's own file stays where it was.
    EXPECT_TRUE (chosen.existsAsFile());
    // The tree was rebuilt: one column again, the new preset numbered.
    EXPECT_EQ (bench.browser().getNumColumns(), 1);
    EXPECT_EQ (bench.browser().getPresetCount(), 3);
}

TEST_F (PresetViewerCommandsTest, ImportingWithAPresetSelectedUsesItsFolder)
{
    const auto chosen = desktop().getChildFile ("Found.kvpreset");
    chosen.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"Found\"/></TessamPresetFile>");

    // With a preset selected rather than a folder, the import goes to the folder that holds it.
    selectUser (0); // Lead 2
    bench.clickCommand (PresetViewer::importCommand);
    bench.choosers->answer (chosen);

    EXPECT_TRUE (data ("User/Found.kvpreset").existsAsFile());
}

TEST_F (PresetViewerCommandsTest, AnImportedPresetKeepsItsOwnSampleReference)
{
    // The sample loaded before the import is one the imported presets do not name.
    const auto loaded = writeTestSample (outside.getFile(), "Loaded.wav");
    const auto embedded = TestWavFile{}.toMemory().toBase64Encoding();

    struct Case
    {
        const char* name;
        juce::String pluginState;
        juce::StringArray expectedAttributes; // Sample, SampleData, FileName; empty when absent
    };
    // A path that does not exist, a sample carried inside the preset, and no sample at all. In the
    // last case the attributes must be absent, so a copy that took the sample from the running
    // processor would fail here.
    const Case cases[] = {
        {"Elsewhere.kvpreset",
         "Sample=\"/no/such/folder/Gone.wav\" FileName=\"Gone.wav\"",
         {"/no/such/folder/Gone.wav", "", "Gone.wav"}},
        {"Embedded.kvpreset",
         "Sample=\"bundle\" SampleData=\"" + embedded + "\" FileName=\"Inside.wav\"",
         {"bundle", embedded, "Inside.wav"}},
        {"Silent.kvpreset", "", {"", "", ""}},
    };

    for (const auto& c : cases)
    {
        // Loaded again in each round, because the import of the round before may have replaced it.
        ASSERT_TRUE (bench.processor->loadSampleFile (loaded));
        const auto chosen = desktop().getChildFile (c.name);
        chosen.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"X\" Version=\"1.1.10\" " + c.pluginState +
                                "/></TessamPresetFile>");

        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (chosen);

        // Reads the copy in the library, not the processor: what matters is that the file still
        // says what the chosen one said.
        const auto copy = juce::parseXML (data ("User").getChildFile (c.name));
        ASSERT_NE (copy, nullptr) << c.name;
        const auto* state = copy->getChildByName ("PluginState");
        ASSERT_NE (state, nullptr) << c.name;
        EXPECT_EQ (state->getStringAttribute ("Sample"), c.expectedAttributes[0]) << c.name;
        EXPECT_EQ (state->getStringAttribute ("SampleData"), c.expectedAttributes[1]) << c.name;
        EXPECT_EQ (state->getStringAttribute ("FileName"), c.expectedAttributes[2]) << c.name;
    }
}

TEST_F (PresetViewerCommandsTest, ImportingAPresetAsksBeforeReplacingOneOfTheSameName)
{
    const auto existing = data ("User/Lead 2.kvpreset");
    const auto before = existing.loadFileAsString();
    const auto chosen = desktop().getChildFile ("Lead 2.kvpreset");
    chosen.replaceWithText ("<TessamPresetFile><PluginState PresetName=\"Other Lead\"/></TessamPresetFile>");

    // Declining comes first, since after a replacement the file would no longer match the text
    // kept in before.
    for (const bool replace : {false, true})
    {
        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (chosen);

        // Loaded at once; the library's file waits for the answer.
        EXPECT_EQ (bench.processor->getPresetName(), "Other Lead");
        EXPECT_EQ (bench.choosers->replaceQuestions.getLast(), existing);
        EXPECT_EQ (existing.loadFileAsString(), before);

        ASSERT_TRUE (bench.choosers->confirm (replace));
        // The contents change exactly when the user agreed.
        EXPECT_EQ (existing.loadFileAsString() != before, replace);
    }

    EXPECT_EQ (bench.choosers->replaceQuestions.size(), 2);
    EXPECT_EQ (bench.choosers->lastAsker, &bench.browser());
}

TEST_F (PresetViewerCommandsTest, ImportingForeignFilesOnlyRescans)
{
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Kept\"/></TessamPresetFile>");

    struct Case
    {
        const char* name;
        juce::String contents;
    };
    // The first three have the right extension and unusable contents; the last two have a usable
    // root and the wrong extension or none. Both the name and the contents must fit before
    // anything is loaded or copied.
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
    // An empty file is how the chooser reports a cancel.
    bench.choosers->answer ({});

    EXPECT_EQ (filesBelow (data ("User")), (juce::StringArray{"Lead 2.kvpreset"}));
}

TEST_F (PresetViewerCommandsTest, ImportingAZipUnpacksIntoAFolderNamedAfterIt)
{
    const auto archive = CraftedZip()
                             .add ("Warm.kvpreset", "<TessamPresetFile/>")
                             .add ("More/Cold.kvpreset", "<TessamPresetFile/>")
                             .writeTo (desktop().getChildFile ("Pads.zip"));

    const auto importArchive = [&]
    {
        selectUser();
        bench.clickCommand (PresetViewer::importCommand);
        bench.choosers->answer (archive);
    };

    // There is no folder called Pads yet, so the first import asks nothing.
    importArchive();
    EXPECT_TRUE (bench.choosers->replaceQuestions.isEmpty());
    EXPECT_EQ (filesBelow (data ("User/Pads")), (juce::StringArray{"More/Cold.kvpreset", "Warm.kvpreset"}));
    EXPECT_EQ (bench.browser().getPresetCount(), 3); // More/Cold lies on the fourth level

    // Into the same folder again only once the user agreed to replace its files.
    const auto warm = data ("User/Pads/Warm.kvpreset");
    // An edit by the user makes visible at which moment the archive's version takes over.
    warm.replaceWithText ("the user's edit");

    for (const bool replace : {false, true})
    {
        importArchive();
        // The question names the folder once instead of asking for each file in it, and until it
        // is answered the edited preset is untouched.
        EXPECT_EQ (bench.choosers->replaceQuestions.getLast(), data ("User/Pads"));
        EXPECT_EQ (warm.loadFileAsString(), "the user's edit");

        ASSERT_TRUE (bench.choosers->confirm (replace));
        EXPECT_EQ (warm.loadFileAsString() == "<TessamPresetFile/>", replace);
    }
    EXPECT_EQ (filesBelow (data ("User/Pads")), (juce::StringArray{"More/Cold.kvpreset", "Warm.kvpreset"}));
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
    // The copy keeps the spelling of the chosen name, capitals included.
    EXPECT_EQ (filesBelow (data ("User")),
               (juce::StringArray{"Lead 2.kvpreset", "Mixed/Warm.kvpreset", "Upper.KVPRESET"}));
}

TEST_F (PresetViewerCommandsTest, AnArchivesNameNeverLeadsOutOfTheFolderNorOntoAFile)
{
    const auto userPreset = data ("User/Lead 2.kvpreset").loadFileAsString();
    data ("globals.cont").replaceWithText ("the user's settings");
    const auto elsewhere = outside.getFile().getChildFile ("Elsewhere");
    elsewhere.createDirectory();
    // A link inside User that leads out of the library: an archive called Linked would be unpacked
    // through it into Elsewhere.
    ASSERT_TRUE (elsewhere.createSymbolicLink (data ("User/Linked"), true));

    struct Case
    {
        const char* archiveName;
        const char* unpackedInto; // inside User, which is selected
    };
    // A name of nothing but dots would mean the current or the parent folder, so Imported stands
    // in for it. A name already taken by a file or a link gets a number: "Lead 2.kvpreset.zip"
    // would unpack into "Lead 2.kvpreset", which is a preset, and goes to "Lead 2.kvpreset (2)".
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
        // The entries carry the names of real files. Unpacked into User itself they would hit Lead
        // 2, and one folder higher the settings in globals.cont, so a wrong target shows up as
        // changed text.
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
        // Removed so that the next case finds the name Imported free; otherwise the import would
        // wait for an answer about replacing the folder.
        into.deleteRecursively();
    }
}

TEST_F (PresetViewerCommandsTest, AnArchiveThatCannotBeReadWholeImportsNothing)
{
    // More than 65535 entries: the end record cannot state the count, only its zip64 record can.
    CraftedZip zip;
    zip.zip64 = true;
    // The plain end record has 16 bits for the number of entries, so 70,000 do not fit. A reader
    // that trusted that field alone would see a different number of entries and import part of the
    // archive.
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
    // The second entry climbs two levels from User/Evil, which is the data folder itself. The
    // first entry is harmless and must not be left behind either, as the archive is refused as a
    // whole.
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
    // The suggested file name is the folder's name with the extension added.
    EXPECT_EQ (bench.choosers->lastPattern, "Bass.zip");

    bench.choosers->answer (desktop());
    EXPECT_TRUE (bench.choosers->replaceQuestions.isEmpty());

    const auto zip = desktop().getChildFile ("Bass.zip");
    // Includes the hidden .notes and the preset on the fourth level, neither of which the tree
    // shows: the export has to gather its files from the disk and not from the tree.
    EXPECT_EQ (unzipListing (zip), bassFiles);
    // Nothing is left beside it.
    EXPECT_EQ (filesBelow (desktop()), (juce::StringArray{"Bass.zip"}));

    // And it imports back as it was.
    const auto roundTrip = outside.getFile().getChildFile ("RoundTrip");
    // Unpacks with the checked unpacker itself, which shows that an exported archive meets the
    // rules an import applies.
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
    // The cancelled export must not leave a half-made archive in the system's temporary folder
    // either.
    EXPECT_FALSE (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Factory.zip").exists());
}

TEST_F (PresetViewerCommandsTest, ExportAsksBeforeReplacingAFileOfTheSameName)
{
    // An ASSERT that fails in here leaves the lambda and not the test, so the checks after the
    // call still run.
    const auto exportWith = [&] (bool replace)
    {
        bench.clickCommand (PresetViewer::exportCommand);
        bench.choosers->answer (desktop());
        ASSERT_TRUE (bench.choosers->confirm (replace));
    };

    const auto archive = desktop().getChildFile ("Bass.zip");
    const auto preset = desktop().getChildFile ("Lead 2.kvpreset");
    archive.replaceWithText ("an older export");
    preset.replaceWithText ("another preset");

    bench.clickRow (0, 0); // Factory
    bench.clickRow (1, 0); // Bass
    // Declining first keeps the older file to compare with; the second call then replaces it. The
    // selection outlasts an export, so the folder need not be picked again.
    exportWith (false);
    EXPECT_EQ (archive.loadFileAsString(), "an older export");
    exportWith (true);
    EXPECT_EQ (unzipListing (archive), bassFiles);

    selectUser (0); // Lead 2
    exportWith (false);
    EXPECT_EQ (preset.loadFileAsString(), "another preset");
    exportWith (true);
    EXPECT_EQ (preset.loadFileAsString(), data ("User/Lead 2.kvpreset").loadFileAsString());

    // One question per export, each about the file in the chosen folder and not about the folder.
    EXPECT_EQ (bench.choosers->replaceQuestions, (juce::Array<juce::File>{archive, archive, preset, preset}));
    EXPECT_EQ (filesBelow (desktop()), (juce::StringArray{"Bass.zip", "Lead 2.kvpreset"}));
}

// Opening a FIFO for reading waits for a writer: the export must not open one, whether it is the
// selected preset or lies in the selected folder.
TEST_F (PresetViewerCommandsTest, ExportReadsOnlyRegularFiles)
{
    const WatchedFifo inFolder (data ("Factory/Bass/Pipe.kvpreset"));
    const WatchedFifo selected (data ("User/Pipe.kvpreset"));
    // The pipes were made after SetUp had opened the browser, so it is opened again to get them
    // into the tree.
    bench.openBrowser();

    EXPECT_EQ (exportBassToDesktop(), bassFiles);

    // Row 2, as Pipe sorts after Lead 2 and Pads.old. The check of the path below makes sure of
    // it; with another row selected the test would prove nothing about the pipe.
    selectUser (2); // Pipe
    ASSERT_EQ (bench.browser().getSelectedPath(), selected.getFile().getFullPathName());
    bench.clickCommand (PresetViewer::exportCommand);
    bench.choosers->answer (desktop());

    EXPECT_FALSE (desktop().getChildFile ("Pipe.kvpreset").exists());
    // No reader may have turned up at either pipe. The missing file on the desktop alone would not
    // show that the export had tried.
    EXPECT_EQ (inFolder.readersSeen(), 0);
    EXPECT_EQ (selected.readersSeen(), 0);
}

// A link to the folder itself, one to a folder outside and one to a file outside: none is
// followed, and the folder's own files are all there.
TEST_F (PresetViewerCommandsTest, ExportingAFolderLeavesSymbolicLinksOut)
{
    const auto elsewhere = outside.getFile().getChildFile ("Elsewhere");
    elsewhere.getChildFile ("Secret.kvpreset").create();
    const auto bass = data ("Factory/Bass");
    // Following this link would lead back into Bass again and again, so the listing also shows
    // that the export comes to an end.
    ASSERT_TRUE (bass.createSymbolicLink (bass.getChildFile ("Loop"), true));
    ASSERT_TRUE (elsewhere.createSymbolicLink (bass.getChildFile ("Out"), true));
    // This link sits one folder deeper and points to a file, so leaving links out has to work at
    // each level and not just for folders.
    ASSERT_TRUE (elsewhere.getChildFile ("Secret.kvpreset")
                     .createSymbolicLink (bass.getChildFile ("Deep/Secret.kvpreset"), true));
    bench.openBrowser();

    EXPECT_EQ (exportBassToDesktop(), bassFiles);
}

TEST_F (PresetViewerCommandsTest, DeleteAsksFirstAndCancelKeepsEverything)
{
    auto& browser = bench.browser();
    selectUser (1); // Pads.old
    bench.clickCommand (PresetViewer::deleteCommand);

    auto* modal = browser.getDeleteModal();
    ASSERT_NE (modal, nullptr);
    EXPECT_EQ (modal->getParentComponent(), &browser);
    // The modal covers the whole browser, so its rows and buttons cannot be clicked while the
    // question stands.
    EXPECT_EQ (modal->getBounds(), browser.getLocalBounds());
    EXPECT_EQ (modal->getQuestion(), "Delete the folder 'Pads.old' and all its contents?");

    // It follows the browser to a new size.
    browser.setLayoutUnit (5.1f);
    // The unit is set before the size, so that the layout made for the new size already uses it.
    // The button then starts at 38 * 5.1 = 193.8, rounded to 194.
    browser.setSize (510, 148);
    EXPECT_EQ (modal->getBounds(), browser.getLocalBounds());
    EXPECT_EQ (modal->getDoItButton().getX(), juce::roundToInt (38.0f * 5.1f));

    auto& cancel = modal->getCancelButton();
    MouseGestures (cancel).click (cancel.getLocalBounds().getCentre().toFloat());
    // Closing takes the modal out of the browser without destroying it, which is why it can still
    // be asked for its parent.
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
    // Bass/Sub is the one numbered preset left.
    EXPECT_EQ (browser.getPresetCount(), 1);
    EXPECT_EQ (browser.getNumColumns(), 1);

    bench.clickRow (0, 0); // Factory
    bench.clickCommand (PresetViewer::deleteCommand);
    // Fetched again, because the second delete may have made a new modal and the earlier reference
    // would then be stale.
    auto& doItAgain = browser.getDeleteModal()->getDoItButton();
    MouseGestures (doItAgain).click (doItAgain.getLocalBounds().getCentre().toFloat());
    EXPECT_FALSE (data ("Factory").exists());
    EXPECT_TRUE (data ("User").isDirectory());
    EXPECT_EQ (browser.getPresetCount(), 0);
}

TEST_F (PresetViewerCommandsTest, DeletingTheFactoryFolderKeepsTheUserPresetsAndOffersTheDownload)
{
    auto& browser = bench.browser();
    bench.clickRow (0, 0); // Factory
    bench.clickCommand (PresetViewer::deleteCommand);
    auto& doIt = browser.getDeleteModal()->getDoItButton();
    MouseGestures (doIt).click (doIt.getLocalBounds().getCentre().toFloat());
    ASSERT_FALSE (data ("Factory").exists());

    // Checks that a library without Factory still works: the download is offered, User is the
    // single row, and stepping and saving reach it. It takes the browser as a parameter so that
    // the same checks run on one that saw the delete and on one opened afterwards.
    const auto expectLibraryUsable = [&] (PresetViewer& shown)
    {
        EXPECT_TRUE (shown.isFactoryContentMissing());
        EXPECT_TRUE (shown.getDownloadButton().isVisible());
        ASSERT_EQ (shown.getNumColumns(), 1);
        EXPECT_EQ (bench.rowNames (0), (juce::StringArray{"User"}));
        EXPECT_EQ (shown.getPresetCount(), 1);

        // With one preset left, a step must land on it whether or not it is already the current
        // one, as it is in the second call.
        shown.stepPreset (1);
        EXPECT_EQ (bench.processor->getCurrentPresetFile(), data ("User/Lead 2.kvpreset"));
        bench.clickCommand (PresetViewer::saveCommand);
        EXPECT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::save);
    };

    // In this browser and in one opened later.
    expectLibraryUsable (browser);
    expectLibraryUsable (bench.openBrowser());
}

TEST_F (PresetViewerCommandsTest, DeleteNeverOffersTheDataFolderItself)
{
    auto& browser = bench.browser();
    const auto before = filesBelow (bench.dataFolder());
    // A newly opened browser has the data folder as its selected path, so a delete that took the
    // path as it is would remove the whole library.
    ASSERT_EQ (browser.getSelectedPath(), bench.dataFolder().getFullPathName());
    bench.clickCommand (PresetViewer::deleteCommand);
    EXPECT_EQ (browser.getDeleteModal(), nullptr);

    // Nor after the selection was cleared.
    selectUser (0);
    // A click with Ctrl on the selected row clears the selection, which leaves an empty path.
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
    // The chooser opens in the folder that is selected.
    EXPECT_EQ (bench.choosers->lastStart, data ("User"));
    const int repaintsBefore = bench.services.repaints;

    // ".Soft" is taken for an extension and replaced, so the preset is called Bass and its file
    // Bass.kvpreset.
    bench.choosers->answer (data ("User/Bass.Soft"));

    EXPECT_EQ (bench.processor->getPresetName(), "Bass");
    EXPECT_TRUE (data ("User/Bass.kvpreset").existsAsFile());
    EXPECT_FALSE (data ("User/Bass.Soft").exists());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_GT (bench.services.repaints, repaintsBefore);
    // The two from SetUp and the new one: saving scanned the library again.
    EXPECT_EQ (browser.getPresetCount(), 3);
}

TEST_F (PresetViewerCommandsTest, SaveAsShortensLongNamesAndKeepsThirtyOneCharacters)
{
    const juce::String longName = "A Very Long Preset Name That Goes On";
    bench.clickCommand (PresetViewer::saveCommand);
    bench.choosers->answer (data ("User/" + longName + ".kvpreset"));

    // The 36 characters are cut to 31, "A Very Long Preset Name That Go", for the preset's name
    // and its file name alike.
    EXPECT_EQ (bench.processor->getPresetName(), longName.substring (0, 31));
    EXPECT_TRUE (data ("User/" + longName.substring (0, 31) + ".kvpreset").existsAsFile());
}

// The chooser warned only about the file it returned; a preset written under another name asks
// first whenever that name is taken.
TEST_F (PresetViewerCommandsTest, SaveAsAsksBeforeReplacingAnyOtherFileThanTheChosenOne)
{
    const juce::String longName = "A Very Long Preset Name That Goes On";
    const auto shortened = longName.substring (0, 31);
    const juce::String marker = "someone else's preset";

    struct Case
    {
        juce::String chosen;   // in User
        juce::String existing; // in User before the save, holding the marker
        juce::String name;     // the preset's name and file name
        bool asks;
    };
    // ".2" counts as part of the name while ".Soft" is dropped, so the first case writes "Warm Pad
    // v1.2.kvpreset" and leaves its neighbour "Warm Pad v1.kvpreset" alone. A question is due when
    // the file to be written exists and is not the one chosen: "Bass.KVPRESET" turns into
    // "Bass.kvpreset", which differs in case and so asks.
    const Case cases[] = {
        {"Warm Pad v1.2", "Warm Pad v1.kvpreset", "Warm Pad v1.2", false},
        {"Warm Pad v1.2.kvpreset", "Warm Pad v1.2.kvpreset", "Warm Pad v1.2", false},
        {longName + ".kvpreset", shortened + ".kvpreset", shortened, true},
        {"Bass.Soft", "Bass.kvpreset", "Bass", true},
        {"Bass.KVPRESET", "Bass.kvpreset", "Bass", true},
        {"Lead 2.kvpreset", "Lead 2.kvpreset", "Lead 2", false},
    };

    for (const auto& c : cases)
    {
        const auto target = data ("User/" + c.name + ".kvpreset");
        const auto existing = data ("User/" + c.existing);

        for (const bool replace : {false, true})
        {
            if (!c.asks && !replace)
                continue; // nothing to decline

            // The marker is written afresh in each round, because a save in an earlier one may
            // have replaced it.
            existing.replaceWithText (marker);
            // Files from earlier cases stay in User, so the expected list is taken now and the
            // target added to it. It is sorted again to match the order of filesBelow().
            auto expectedFiles = filesBelow (data ("User"));
            expectedFiles.addIfNotAlreadyThere (target.getFileName());
            expectedFiles.sort (false);

            bench.processor->loadPresetFromText (
                "<TessamPresetFile><PluginState PresetName=\"Before\"/></TessamPresetFile>");
            bench.browser().setVisible (true);
            bench.choosers->replaceQuestions.clear();

            bench.clickCommand (PresetViewer::saveCommand);
            bench.choosers->answer (data ("User/" + c.chosen));

            if (c.asks)
            {
                // The question is about the file that would be written, not the chosen one, and at
                // this moment nothing has been written yet.
                EXPECT_EQ (bench.choosers->replaceQuestions, juce::Array<juce::File>{target}) << c.chosen;
                EXPECT_EQ (target.loadFileAsString(), marker) << c.chosen;
                ASSERT_TRUE (bench.choosers->confirm (replace)) << c.chosen;
            }
            else
            {
                EXPECT_TRUE (bench.choosers->replaceQuestions.isEmpty()) << c.chosen;
            }

            // Declining undoes nothing because nothing was done: the preset keeps its name, the
            // file its marker, and the browser stays open for another try.
            EXPECT_EQ (bench.processor->getPresetName(), replace ? c.name : juce::String ("Before")) << c.chosen;
            // A saved preset starts with an XML declaration and the marker does not, so this tells
            // which of the two the file holds.
            EXPECT_EQ (target.loadFileAsString().startsWith ("<?xml"), replace) << c.chosen;
            EXPECT_EQ (bench.browser().isVisible(), !replace) << c.chosen;
            if (existing != target)
            {
                EXPECT_EQ (existing.loadFileAsString(), marker) << c.chosen;
            }
            if (replace)
            {
                // Shows that no file was made under the name as chosen, such as "Bass.Soft",
                // beside the one written.
                EXPECT_EQ (filesBelow (data ("User")), expectedFiles) << c.chosen;
            }
        }
    }
}

TEST_F (PresetViewerCommandsTest, SaveAsIntoAnEmptySelectionStartsAtTheDataFolder)
{
    auto& browser = bench.browser();
    selectUser (0);
    bench.clickRow (1, 0, juce::ModifierKeys::ctrlModifier);
    ASSERT_EQ (browser.getSelectedPath(), "");

    bench.clickCommand (PresetViewer::saveCommand);
    // With nothing selected the save falls back to the data folder, and selects it too, so the
    // selection is no longer empty afterwards.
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
    // The folder does not exist, so the file cannot be written. The preset must not take the name
    // X, since there is no file of that name to go with it.
    bench.choosers->answer (outside.getFile().getChildFile ("no/such/folder/X.kvpreset"));

    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (bench.processor->getPresetName(), name);
}
