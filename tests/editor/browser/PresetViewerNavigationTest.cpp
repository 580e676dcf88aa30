/*
 * Drives the preset browser through a test bench and checks which columns it opens, which preset
 * the processor ends up holding, and where things are laid out and painted. The fixture writes a
 * small library to disk and opens the browser on it, while the two tests outside the fixture build
 * their own bench with a sparser library. Clicks and steps go in through the bench or the browser,
 * and results are read from both the browser and the processor, so a selection that fails to load
 * shows up. Tests address rows by column and row number, so a column has to be opened by a click
 * in the one before it.
 */
#include "editor/browser/PresetViewerColumn.h"
#include "tests/editor/browser/BrowserTestBench.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MouseGestures.h"

#include "editor/look/Palette.h"

#include <gtest/gtest.h>

namespace
{
// Factory with Pads (two presets) and Keys (one preset and a folder Old on the third level, whose
// preset lies too deep to be read), and User with one preset: numbered in browse order 0
// Keys/Tine, 1 Pads/Air, 2 Pads/Glass, 3 User/Mine.
class PresetViewerNavigationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files are written out of browse order, Pads before Keys, so the numbering the tests
        // expect has to come from the browser's ordering and not from the order of creation.
        bench.writePreset ("Factory/Pads/Air.kvpreset");
        bench.writePreset ("Factory/Pads/Glass.kvpreset");
        bench.writePreset ("Factory/Keys/Tine.kvpreset");
        bench.writePreset ("Factory/Keys/Old/Retro.kvpreset");
        bench.writePreset ("User/Mine.kvpreset");
        // Comes last, with the whole library already on disk, so the tests start from a filled
        // browser without a rebuild.
        bench.openBrowser();
    }

    // Builds the path through the same File call that loadedPath() uses, so that the two strings
    // can be compared directly.
    juce::String presetPath (const juce::String& relative) const
    {
        return bench.dataFolder().getChildFile (relative).getFullPathName();
    }

    // Asks the processor, not the browser, so it tells what was really loaded. A row can be
    // selected, or the arrows can step, without the two agreeing.
    juce::String loadedPath() { return bench.processor->getCurrentPresetFile().getFullPathName(); }

    // GoogleTest constructs a new fixture object for each test, so presets loaded and columns
    // opened in one test do not reach the next.
    BrowserTestBench bench;
};
} // namespace

TEST_F (PresetViewerNavigationTest, StartsWithTheRootColumnAndTheDataFolderSelected)
{
    auto& browser = bench.browser();
    EXPECT_FALSE (browser.isFactoryContentMissing());
    // Five files were written, but Factory/Keys/Old/Retro is not counted.
    EXPECT_EQ (browser.getPresetCount(), 4);
    ASSERT_EQ (browser.getNumColumns(), 1);
    EXPECT_EQ (bench.rowNames (0), (juce::StringArray{"Factory", "User"}));
    // With no row chosen the data folder itself counts as the selection, which is why the export
    // and delete commands below carry their folder names.
    EXPECT_EQ (browser.getSelectedPath(), bench.dataFolder().getFullPathName());
    EXPECT_EQ (browser.getCommandButton (PresetViewer::exportCommand).getName(), "Export Folder As Zip");
    EXPECT_EQ (browser.getCommandButton (PresetViewer::deleteCommand).getName(), "Delete Folder");
    EXPECT_FALSE (browser.getDownloadButton().isVisible());
    EXPECT_TRUE (browser.getCommandButton (PresetViewer::saveCommand).isVisible());
}

TEST_F (PresetViewerNavigationTest, FoldersOpenColumnsAndPresetsLoad)
{
    auto& browser = bench.browser();

    bench.clickRow (0, 0); // Factory
    ASSERT_EQ (browser.getNumColumns(), 2);
    EXPECT_EQ (bench.rowNames (1), (juce::StringArray{"Keys", "Pads"}));

    bench.clickRow (1, 0); // Keys
    ASSERT_EQ (browser.getNumColumns(), 3);
    EXPECT_EQ (bench.rowNames (2), (juce::StringArray{"Old", "Tine"}));

    bench.clickRow (2, 1); // Tine
    EXPECT_EQ (browser.getNumColumns(), 3);
    EXPECT_EQ (loadedPath(), presetPath ("Factory/Keys/Tine.kvpreset"));
    EXPECT_EQ (bench.processor->getPresetName(), "Tine");
    // Row numbers and preset numbers differ: Tine is row 1 of its column because the folder Old
    // takes row 0, yet it is preset 0 because folders are not numbered.
    EXPECT_EQ (bench.processor->getCurrentPresetIndex(), 0);
    EXPECT_EQ (browser.getSelectedPath(), presetPath ("Factory/Keys/Tine.kvpreset"));
    EXPECT_GT (bench.services.repaints, 0);
    EXPECT_EQ (browser.getCommandButton (PresetViewer::exportCommand).getName(), "Export Single Preset");
    EXPECT_EQ (browser.getCommandButton (PresetViewer::deleteCommand).getName(), "Delete Preset");

    // A folder in column 2 opens an always empty column 3.
    bench.clickRow (2, 0); // Old
    ASSERT_EQ (browser.getNumColumns(), 4);
    // Old does hold Retro on disk, so an empty list here shows that the depth limit applies to the
    // columns as well as to the preset count.
    EXPECT_EQ (browser.getColumn (3)->getListBox().getModel()->getNumRows(), 0);
    EXPECT_EQ (browser.getCommandButton (PresetViewer::deleteCommand).getName(), "Delete Folder");

    // Choosing in column 0 again closes columns 1 to 3 and opens the folder as column 1.
    bench.clickRow (0, 1); // User
    ASSERT_EQ (browser.getNumColumns(), 2);
    EXPECT_EQ (bench.rowNames (1), (juce::StringArray{"Mine"}));
    EXPECT_EQ (browser.getSelectedPath(), presetPath ("User"));
}

TEST_F (PresetViewerNavigationTest, ColumnsAndCommandsFollowTheLayoutUnit)
{
    // Two units check that the layout scales. 10.2 also tells truncation from rounding: three
    // units are 30.6, and the row height is expected to be 30, not 31.
    for (const float u : {5.1f, 10.2f})
    {
        auto& browser = bench.openBrowser (u);
        bench.clickRow (0, 0);
        bench.clickRow (1, 0);
        bench.clickRow (2, 0);
        ASSERT_EQ (browser.getNumColumns(), 4);

        const float width = (float) browser.getWidth();
        const float height = (float) browser.getHeight();
        // The width is split into sevenths, each column taking two. Column 3 therefore starts at
        // 6c + u, past the left edge of the commands at 6c, and overlaps them.
        const float c = width / 7.0f;

        for (int i = 0; i < 4; ++i)
        {
            const auto bounds = browser.getColumn (i)->getBounds();
            EXPECT_EQ (bounds.getX(), juce::roundToInt ((float) i * 2.0f * c + u)) << u;
            EXPECT_EQ (bounds.getY(), juce::roundToInt (2.0f * u)) << u;
            EXPECT_EQ (bounds.getWidth(), juce::roundToInt (2.0f * c - 2.0f * u)) << u;
            EXPECT_EQ (bounds.getHeight(), juce::roundToInt (height - 3.0f * u)) << u;
            EXPECT_EQ (browser.getColumn (i)->getListBox().getRowHeight(), (int) (3.0f * u)) << u;
        }

        for (int k = 0; k < PresetViewer::numCommands; ++k)
        {
            const auto bounds = browser.getCommandButton (k).getBounds();
            EXPECT_EQ (bounds.getX(), juce::roundToInt (6.0f * c)) << u;
            // The commands are spaced by a sixth of the height left after two units, starting 1.5
            // units down, whatever the number of commands.
            EXPECT_EQ (bounds.getY(), juce::roundToInt (1.5f * u + (float) k * (height - 2.0f * u) / 6.0f)) << u;
        }

        // The fourth column reaches over the command strip, which still takes its clicks.
        auto& save = browser.getCommandButton (PresetViewer::saveCommand);
        // getComponentAt finds the topmost component at a point, so this fails if column 3 is
        // stacked above the button.
        EXPECT_EQ (browser.getComponentAt (save.getBounds().getCentre()), &save) << u;
    }
}

TEST_F (PresetViewerNavigationTest, ArrowsStepAcrossFoldersAndWrap)
{
    auto& browser = bench.browser();

    const juce::StringArray order{"Factory/Keys/Tine", "Factory/Pads/Air", "Factory/Pads/Glass", "User/Mine"};

    // Number 0 is current at the start although nothing was loaded, so the first step loads number
    // 1, Air. The order is 1, 2, 3 and then 4 % 4 = 0, which brings Tine last.
    for (int i = 1; i <= 4; ++i)
    {
        browser.stepPreset (1);
        EXPECT_EQ (loadedPath(), presetPath (order[i % 4] + ".kvpreset")) << i;
        EXPECT_EQ (bench.processor->getCurrentPresetIndex(), i % 4);
    }

    // From 0, previous wraps to the last number.
    browser.stepPreset (-1);
    EXPECT_EQ (loadedPath(), presetPath ("User/Mine.kvpreset"));
    EXPECT_EQ (bench.processor->getCurrentPresetIndex(), 3);

    // Stepping touches neither the columns nor the selection.
    EXPECT_EQ (browser.getNumColumns(), 1);
    EXPECT_EQ (browser.getSelectedPath(), bench.dataFolder().getFullPathName());

    // A rebuild resets the number: next then loads number 1.
    browser.rebuildPresetTree();
    // The current number was 3 before the rebuild. Had it been kept, this step would wrap to 0 and
    // load Tine instead of Air.
    browser.stepPreset (1);
    EXPECT_EQ (loadedPath(), presetPath ("Factory/Pads/Air.kvpreset"));
}

TEST (PresetViewerEmptyLibrary, ArrowsDoNothingWithoutPresets)
{
    BrowserTestBench bench;
    bench.makeFolder ("Factory");
    bench.makeFolder ("User/Empty");
    auto& browser = bench.openBrowser();
    // Loading from text gives the processor a name but no file, so a step that loaded or cleared
    // anything would change one of the values checked below.
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Kept\"/></TessamPresetFile>");

    for (const int step : {1, -1})
        browser.stepPreset (step);

    EXPECT_EQ (bench.processor->getPresetName(), "Kept");
    EXPECT_EQ (bench.processor->getCurrentPresetFile(), juce::File());
    EXPECT_EQ (bench.processor->getCurrentPresetIndex(), 0);
}

// The download button sits in a strip below the columns, clear of them and of the commands,
// which stay drawn and usable, as do the user's presets and the arrows.
TEST (PresetViewerWithoutFactory, TheLibraryAndTheCommandsStayUsableBesideTheDownloadButton)
{
    BrowserTestBench bench;
    bench.writePreset ("User/Mine.kvpreset");
    bench.writePreset ("User/Yours.kvpreset");

    for (const float u : {5.1f, 10.2f, 17.13f})
    {
        auto& browser = bench.openBrowser (u);
        ASSERT_TRUE (browser.isFactoryContentMissing());
        ASSERT_EQ (browser.getNumColumns(), 1);
        EXPECT_EQ (bench.rowNames (0), (juce::StringArray{"User"}));
        EXPECT_EQ (browser.getPresetCount(), 2);

        // Mine is 0 and Yours is 1, so one step from 0 loads Yours. Each pass ends its loading on
        // Mine, so the name expected here cannot be left over from the pass before.
        browser.stepPreset (1);
        EXPECT_EQ (bench.processor->getPresetName(), "Yours") << u;
        bench.clickRow (0, 0); // User
        bench.clickRow (1, 0); // Mine
        EXPECT_EQ (bench.processor->getPresetName(), "Mine") << u;

        const auto& download = browser.getDownloadButton();
        const auto area = download.getBounds();
        EXPECT_TRUE (download.isVisible());
        EXPECT_TRUE (browser.getLocalBounds().contains (area)) << u;
        EXPECT_EQ (area.getX(), browser.getColumn (0)->getX()) << u;
        for (int i = 0; i < browser.getNumColumns(); ++i)
            EXPECT_FALSE (area.intersects (browser.getColumn (i)->getBounds())) << u;

        // Taken after the clicks, so the picture includes the second column and the current
        // selection.
        const ComponentPixels pixels (browser);
        EXPECT_TRUE (
            ComponentPixels::close (pixels.at (area.getX() + (int) (1.5f * u), area.getCentreY()), Palette::accent, 3))
            << u;

        for (int k = 0; k < PresetViewer::numCommands; ++k)
        {
            const auto& command = browser.getCommandButton (k);
            EXPECT_TRUE (command.isVisible()) << k;
            EXPECT_FALSE (area.intersects (command.getBounds())) << k;

            // Its caption is drawn.
            int drawn = 0;
            // Counts the pixels in the button's bounds that differ from the panel colour. One is
            // enough, so the check does not depend on the font or the exact shape of the text.
            for (int y = command.getY(); y < command.getBottom(); ++y)
                for (int x = command.getX(); x < command.getRight(); ++x)
                    drawn += ComponentPixels::close (pixels.at (x, y), Palette::panel, 3) ? 0 : 1;
            EXPECT_GT (drawn, 0) << k;
        }

        bench.clickCommand (PresetViewer::saveCommand);
        EXPECT_EQ (bench.choosers->lastKind, ScriptedChoosers::Kind::save) << u;
    }
}

TEST_F (PresetViewerNavigationTest, CtrlClickOnTheOnlySelectedRowClearsTheSelectionWithoutLoading)
{
    auto& browser = bench.browser();
    bench.clickRow (0, 1); // User
    bench.clickRow (1, 0); // Mine
    ASSERT_EQ (loadedPath(), presetPath ("User/Mine.kvpreset"));
    // Changes the name without touching the selection, so that a reload of Mine by the next click
    // would be noticed.
    bench.processor->loadPresetFromText ("<TessamPresetFile><PluginState PresetName=\"Edited\"/></TessamPresetFile>");

    bench.clickRow (1, 0, juce::ModifierKeys::ctrlModifier);

    EXPECT_EQ (browser.getColumn (1)->getListBox().getNumSelectedRows(), 0);
    EXPECT_EQ (browser.getSelectedPath(), "");
    EXPECT_EQ (bench.processor->getPresetName(), "Edited");
    // Clearing the selection in column 1 leaves the column itself open, since it belongs to User,
    // still chosen in column 0.
    EXPECT_EQ (browser.getNumColumns(), 2);
}

TEST_F (PresetViewerNavigationTest, ReleasingASelectedRowAwayFromThePressDoesNotLoadItAgain)
{
    bench.clickRow (0, 1);
    bench.clickRow (1, 0);

    const auto edited = "<TessamPresetFile><PluginState PresetName=\"Edited\"/></TessamPresetFile>";
    bench.processor->loadPresetFromText (edited);

    auto& row = bench.row (1, 0);
    const auto centre = row.getLocalBounds().getCentre().toFloat();
    MouseGestures moved (row);
    moved.press (centre);
    // The release comes three pixels to the side of the press, both measured from the row's
    // centre.
    moved.dragTo (centre + juce::Point<float> (3.0f, 0.0f));
    moved.release (centre + juce::Point<float> (3.0f, 0.0f));
    EXPECT_EQ (bench.processor->getPresetName(), "Edited");

    // Released where it was pressed, the selected row loads again.
    bench.clickRow (1, 0);
    EXPECT_EQ (bench.processor->getPresetName(), "Mine");
}

TEST_F (PresetViewerNavigationTest, ArrowKeysMoveTheSelectionAndLoad)
{
    bench.clickRow (0, 0);
    bench.clickRow (1, 1); // Pads
    bench.clickRow (2, 0); // Air

    auto& list = bench.browser().getColumn (2)->getListBox();
    // The key is handed straight to the list, so no keyboard focus is needed. The selection moves
    // from row 0, Air, to row 1, Glass, and that change alone loads the preset.
    list.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (loadedPath(), presetPath ("Factory/Pads/Glass.kvpreset"));
    EXPECT_EQ (bench.processor->getCurrentPresetIndex(), 2);
}

TEST_F (PresetViewerNavigationTest, RowsPaintFoldersAndPresetsInTheirColours)
{
    const float u = BrowserTestBench::defaultUnit;
    bench.clickRow (0, 1); // User selected
    bench.clickRow (1, 0); // Mine selected

    auto& browser = bench.browser();
    const ComponentPixels pixels (browser);
    const auto columnOrigin = [&] (int column) { return browser.getColumn (column)->getPosition(); };

    // Inside a row's pill, right of its text: row 0 of column 0 (Factory, not selected) and row 1
    // (User, selected); row 0 of column 1 (Mine, selected).
    const auto sample = [&] (int column, int row)
    {
        const auto origin = columnOrigin (column);
        // Truncated like the list's own row height, so the sample stays in the middle of the row.
        // With a unit of 10.2 a row is 30 high, and row 1 is sampled 45 pixels below the column's
        // top.
        const int rowHeight = (int) (3.0f * u);
        const int columnWidth = browser.getColumn (column)->getWidth();
        return pixels.at (origin.x + columnWidth - (int) (1.5f * u), origin.y + row * rowHeight + rowHeight / 2);
    };

    // An unselected folder is a thin wash of the accent over the panel: alpha 0x26 is 38 of 255,
    // about 15 percent.
    EXPECT_TRUE (ComponentPixels::close (
        sample (0, 0), Palette::panel.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x26)), 3));
    // User stays painted as selected after the click on Mine, because each column keeps its own
    // selection. Folders take the full accent when selected and presets take coral.
    EXPECT_TRUE (ComponentPixels::close (sample (0, 1), Palette::accent, 3));
    EXPECT_TRUE (ComponentPixels::close (sample (1, 0), Palette::coral, 3));
    EXPECT_TRUE (ComponentPixels::close (sample (1, 1), Palette::panel, 3)); // no row there
}
