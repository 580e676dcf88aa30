/*
 * Runs the settings overlay against a real processor and checks each action by its effect on the
 * global settings, the saved file or the pitch of rendered notes. A test first prepares the
 * processor if it needs to, then calls open, then reaches the controls by component ID, which is
 * the index of the setting they belong to. Button clicks and file choices go through helpers that
 * dispatch messages and answer a scripted chooser, so no real dialog appears. The tuning tests
 * write small table files and listen to note 69 before and after loading them.
 */
#include "core/settings/GlobalSettingsFile.h"
#include "editor/look/Palette.h"
#include "editor/overlays/settings/TessamMidiSettings.h"
#include "tests/support/ComponentPixels.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/TestWindow.h"
#include "tests/support/TuningFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Settings = TessamGlobalSettings;

constexpr float u = 10.2f;
// 100 times u.
constexpr int overlayWidth = 1020;
// 259 / 9 * 10.2 = 293.5, rounded up.
constexpr int overlayHeight = 294; // nearest (259/9 u)

// The pitch a held note sounds at: rising zero crossings of the left channel over half a second,
// after the note has settled.
double renderedFrequency (ProcessorOnTemporaryFolder& processor, int note)
{
    juce::MidiBuffer midi;
    ProcessorOnTemporaryFolder::addNoteOn (midi, 1, note);
    // These samples are left out of the count to let the start of the note pass.
    processor.render (4800, midi);

    int crossings = 0;
    // Kept across the blocks so that a crossing on a block boundary is counted too. Starting at 0,
    // which is not below zero, keeps the first sample from counting as a crossing.
    float previous = 0.0f;
    for (int block = 0; block < 6; ++block)
    {
        // Six blocks of 4000 are the 24000 samples of half a second at 48 kHz.
        const auto& output = processor.render (4000);
        for (int i = 0; i < 4000; ++i)
        {
            const float sample = output.getSample (0, i);
            crossings += previous < 0.0f && sample >= 0.0f ? 1 : 0;
            previous = sample;
        }
    }

    juce::MidiBuffer off;
    ProcessorOnTemporaryFolder::addNoteOff (off, 1, note);
    processor.render (16, off);
    // Renders 81920 more samples so that the released note can fade out and does not disturb the
    // count of a later call.
    for (int i = 0; i < 20; ++i)
        processor.render (4096);

    // One crossing more or less shifts the result by 2 Hz, which is why the callers allow 4 Hz.
    // That is still far less than the 17 Hz between 440 and the narrow table's 422.8.
    return crossings / 0.5;
}

// Every note 99 cents above the one below it: note 69 plays about 422.8 Hz.
const juce::File& writeNarrowTable (TuningFileWriter& writer)
{
    return writer.section ("Info").line ("Name = \"Narrow semitones\"").section ("Tuning").notes (0, 127, 99.0).write();
}

class SettingsOverlay : public ::testing::Test
{
protected:
    // Not done in the constructor, so that a test can change settings before the overlay reads
    // them. The chooser is handed over to the overlay, but its log stays in the fixture, where
    // tests read the requests and supply the answers.
    void open()
    {
        overlay = std::make_unique<TessamMidiSettings> (*processor, std::make_unique<ScriptedFileChooser> (chooser));
        overlay->setLayoutUnit (u);
        overlay->setBounds (0, 0, overlayWidth, overlayHeight);
    }

    // The result is dereferenced unchecked, so the ID must exist, and open must have been called.
    // The casts below throw std::bad_cast if the control is of another type.
    juce::Component& child (int id) { return *overlay->findChildWithID (juce::String (id)); }
    juce::Button& button (int id) { return dynamic_cast<juce::Button&> (child (id)); }
    CNumericControl& a4Field() { return dynamic_cast<CNumericControl&> (child (Settings::a4FreqIndex)); }

    void click (int id)
    {
        // triggerClick only posts the click; without dispatching messages the button's action
        // would not have run when the caller looks at the result.
        button (id).triggerClick();
        dispatchPendingMessages();
    }

    void loadTable (const juce::File& file)
    {
        // The click makes the overlay ask for a file, and only then is there a request to answer.
        // An empty juce::File plays the part of a cancelled dialog.
        click (Settings::reloadTuningIndex);
        ASSERT_TRUE (chooser.answer (file));
    }

    const TessamGlobalSettings& settings() { return processor->getGlobalSettings(); }

    // The overlay refers to the processor and is declared last, so it is destroyed before the
    // processor and the chooser log.
    ProcessorOnTemporaryFolder processor;
    ScriptedFileChooser::Log chooser;
    std::unique_ptr<TessamMidiSettings> overlay;
};
} // namespace

TEST_F (SettingsOverlay, ControlsStartFromTheProcessorsSettings)
{
    processor->setGlobalSetting (Settings::mpeModeIndex, 1.0f);
    processor->setGlobalSetting (Settings::atSmoothingIndex, 1.0f);
    processor->setGlobalSetting (Settings::atDecayIndex, 0.35f);
    // The amount is set while the override itself stays off; the toggle checked below must not
    // follow from a non-zero amount.
    processor->setGlobalSetting (Settings::pitchbendOverrideAmountIndex, 7.0f);
    processor->setGlobalSetting (Settings::a4FreqIndex, 432.0f);
    open();

    EXPECT_TRUE (button (Settings::mpeModeIndex).getToggleState());
    EXPECT_TRUE (button (Settings::atSmoothingIndex).getToggleState());
    EXPECT_FALSE (button (Settings::pitchbendOverrideIndex).getToggleState());
    EXPECT_NEAR (dynamic_cast<juce::Slider&> (child (Settings::atDecayIndex)).getValue(), 0.35, 1e-6);
    // Never set above, so it shows that an untouched setting comes up at 0.
    EXPECT_EQ (dynamic_cast<juce::Slider&> (child (Settings::atAttackIndex)).getValue(), 0.0);
    EXPECT_EQ (dynamic_cast<CNumericControl&> (child (Settings::pitchbendOverrideAmountIndex)).getValue(), 7.0f);
    EXPECT_EQ (a4Field().getValue(), 432.0f);
    EXPECT_TRUE (a4Field().isEditable());
}

TEST_F (SettingsOverlay, EachButtonAndSliderWritesItsSetting)
{
    open();

    struct Toggle
    {
        int id;
        bool TessamGlobalSettings::*field;
    };

    for (const auto& t : {Toggle{Settings::mpeModeIndex, &TessamGlobalSettings::mpeMode},
                          Toggle{Settings::pitchbendOverrideIndex, &TessamGlobalSettings::pitchbendOverride},
                          Toggle{Settings::atSmoothingIndex, &TessamGlobalSettings::atSmoothing}})
    {
        // The second click matters as much as the first: it shows that the button writes false
        // again and does not merely set the flag.
        click (t.id);
        EXPECT_TRUE (settings().*t.field) << t.id;
        click (t.id);
        EXPECT_FALSE (settings().*t.field) << t.id;
    }

    struct Rotary
    {
        int id;
        float TessamGlobalSettings::*field;
    };

    for (const auto& r : {Rotary{Settings::atAttackIndex, &TessamGlobalSettings::atAttack},
                          Rotary{Settings::atDecayIndex, &TessamGlobalSettings::atDecay}})
    {
        auto& slider = dynamic_cast<juce::Slider&> (child (r.id));
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        MouseGestures drag (slider);
        drag.press (centre);
        // 60 pixels upwards raise the value. How far is left to the slider, so the setting is
        // compared with the slider's own value and not with a fixed number.
        drag.dragTo (centre.translated (0.0f, -60.0f));
        drag.release (centre.translated (0.0f, -60.0f));
        EXPECT_GT (settings().*r.field, 0.0f) << r.id;
        EXPECT_FLOAT_EQ (settings().*r.field, (float) slider.getValue()) << r.id;
    }
}

TEST_F (SettingsOverlay, MpeToggleIsDrawnInFullAccentWhenOnAndNoDeviceSectionIsDrawn)
{
    open();
    TestWindow window (*overlay, overlayWidth, overlayHeight);
    const auto mpe = button (Settings::mpeModeIndex).getBounds();
    // Paints the window anew on each call, so the second reading shows the state after the click.
    // The button's bounds serve as window coordinates because the overlay fills the window.
    const auto paintedAt = [&] { return ComponentPixels (window.getWindow()).at (mpe.getX() + 3, mpe.getCentreY()); };

    // Off is the accent at half opacity over the panel colour.
    EXPECT_TRUE (ComponentPixels::close (paintedAt(), Palette::panel.overlaidWith (Palette::accent.withAlpha (0.5f))));
    click (Settings::mpeModeIndex);
    EXPECT_TRUE (ComponentPixels::close (paintedAt(), Palette::accent));

    // The I/O section of a stand-alone program: neither its title nor its underline.
    const ComponentPixels pixels (window.getWindow());
    // Samples x from about 561 to 989 in steps of 7, in the pixel rows 193 and 178.
    for (int x = (int) (55.0f * u); x < (int) (97.0f * u); x += 7)
    {
        EXPECT_TRUE (ComponentPixels::close (pixels.at (x, (int) (19.0f * u)), Palette::panel)) << x;
        EXPECT_TRUE (ComponentPixels::close (pixels.at (x, (int) (17.5f * u)), Palette::panel)) << x;
    }
}

TEST_F (SettingsOverlay, WriteSavesTheSettingsThatAFreshProcessorStartsWith)
{
    // The size of the editor has no control in the overlay, yet it has to be saved along with the
    // rest.
    processor->setEditorSize (1360.0f, 1000.0f);
    open();
    click (Settings::mpeModeIndex);
    click (Settings::pitchbendOverrideIndex);
    // Notifies synchronously, so the setting is written before the next line runs.
    dynamic_cast<juce::Slider&> (child (Settings::atAttackIndex)).setValue (0.25, juce::sendNotificationSync);
    a4Field().showValue (435.0f);
    // One wheel step adds 0.01 to the 435 shown and writes the result to the setting.
    MouseGestures (a4Field()).wheel ({5.0f, 5.0f}, 1.0f);
    ASSERT_FLOAT_EQ (settings().a4Freq, 435.01f);

    const auto file = GlobalSettingsFile::locate (processor->getDataFolder());
    // Changing settings alone must not create the file; only the write button does.
    EXPECT_FALSE (file.exists());
    click (Settings::writeFileIndex);
    ASSERT_TRUE (file.existsAsFile());
    // The button acts once and must not stay pressed like the toggles.
    EXPECT_FALSE (button (Settings::writeFileIndex).getToggleState());

    // Built on the same data folder, so what it holds can only have come from the file just
    // written.
    const TessamAudioProcessor fresh (processor->getDataFolder());
    const auto& read = fresh.getGlobalSettings();
    EXPECT_TRUE (read.mpeMode);
    EXPECT_TRUE (read.pitchbendOverride);
    EXPECT_FALSE (read.atSmoothing);
    EXPECT_FLOAT_EQ (read.atAttack, 0.25f);
    EXPECT_NEAR (read.a4Freq, 435.01f, 1e-3f);
    EXPECT_EQ (read.uiWidth, 1360.0f);
    EXPECT_EQ (read.uiHeight, 1000.0f);
}

TEST_F (SettingsOverlay, ATableChosenWithLoadRetunesAndFixesA4UntilClear)
{
    open();
    // Measured before loading, as proof that the pitch below comes from the table and not from the
    // way it is measured.
    const double equalTempered = renderedFrequency (processor, 69);
    EXPECT_NEAR (equalTempered, 440.0, 4.0);

    TuningFileWriter table;
    loadTable (writeNarrowTable (table));
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Choose New Table...");
    EXPECT_EQ (chooser.requests[0].patterns, "*");
    EXPECT_EQ (chooser.requests[0].initialDirectory, juce::File()) << "no table yet: no folder fits";

    EXPECT_EQ (settings().tuningTableName, "Narrow semitones");
    EXPECT_EQ (settings().tuningTablePath, table.getFile());
    EXPECT_FALSE (a4Field().isEditable());
    // Note 69 lies 69 * 99 = 6831 cents above note 0 at 8.1758 Hz, which makes about 422.8 Hz.
    const double narrow = 8.1757989156 * std::pow (2.0, 69 * 99.0 / 1200.0);
    EXPECT_NEAR (renderedFrequency (processor, 69), narrow, 4.0);

    // A4 belongs to the table now: the overlay shows the table's and ignores edits.
    TestWindow window (*overlay, overlayWidth, overlayHeight);
    // Taken for the painting it causes, not for its pixels: the field's value is read after the
    // overlay has been drawn with the table loaded.
    const ComponentPixels painted (window.getWindow());
    EXPECT_NEAR (a4Field().getValue(), narrow, 0.01);
    MouseGestures (a4Field()).wheel ({5.0f, 5.0f}, 1.0f);
    MouseGestures (a4Field()).doubleClick ({5.0f, 5.0f});
    EXPECT_EQ (a4Field().getOpenTextEntry(), nullptr);
    EXPECT_NEAR (settings().a4Freq, narrow, 0.01);

    click (Settings::reloadTuningIndex);
    EXPECT_EQ (chooser.requests.back().initialDirectory, table.getFile().getParentDirectory())
        << "the current table's folder";
    // Cancels the second request, so the table stays loaded until the reset below.
    ASSERT_TRUE (chooser.answer (juce::File()));

    click (Settings::resetTuningIndex);
    EXPECT_EQ (settings().tuningTableName, Settings::defaultTuningName);
    EXPECT_EQ (settings().tuningTablePath, juce::File());
    EXPECT_TRUE (a4Field().isEditable());
    EXPECT_NEAR (renderedFrequency (processor, 69), 440.0, 4.0);
}

TEST_F (SettingsOverlay, LoadThatIsCancelledOrNamesNoRegularFileChangesNothing)
{
    open();
    TuningFileWriter table;
    // A table is loaded first because with the default tuning an unwanted reset would look the
    // same as no change.
    loadTable (writeNarrowTable (table));
    ASSERT_EQ (settings().tuningTableName, "Narrow semitones");

    for (const auto& answer :
         {juce::File(), processor->getDataFolder(), processor->getDataFolder().getChildFile ("gone.tun")})
    {
        loadTable (answer);
        EXPECT_EQ (settings().tuningTablePath, table.getFile()) << answer.getFullPathName();
        EXPECT_EQ (settings().tuningTableName, "Narrow semitones");
        EXPECT_FALSE (a4Field().isEditable());
    }

    // What a regular file holds is the processor's to judge: no tuning section keeps the table,
    // a tuning section without notes returns to the default tuning.
    TuningFileWriter noSection;
    // Has no section header at all, so the narrow table stays. The next file can therefore be seen
    // to replace it.
    loadTable (noSection.line ("nothing here").write());
    EXPECT_EQ (settings().tuningTableName, "Narrow semitones");
    EXPECT_FALSE (a4Field().isEditable());

    TuningFileWriter noNotes;
    loadTable (noNotes.section ("Tuning").write());
    // Going back to the default tuning also gives the field for A4 back to the user, as the clear
    // button does.
    EXPECT_EQ (settings().tuningTableName, Settings::defaultTuningName);
    EXPECT_TRUE (a4Field().isEditable());
}
