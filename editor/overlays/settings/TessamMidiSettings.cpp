/*
 * Lays out, draws and handles the overlay for MIDI and tuning settings. Each control carries its
 * setting index as component ID, and the button and slider callbacks read that ID to tell the
 * processor which setting to change. The buttons are fully transparent: they take the clicks while
 * paint() draws their look from their state. Positions are in layout units, multiplied by
 * layoutUnit in both resized() and paint(), so the two must be changed together. The processor's
 * global settings are the shared state, read again at each paint.
 */
#include "editor/overlays/settings/TessamMidiSettings.h"

#include "core/io/SafeXml.h"
#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"

namespace
{
using Settings = TessamGlobalSettings;

// Whole pixels by truncation.
juce::Rectangle<int> truncated (float x, float y, float w, float h)
{
    // For example, 20.75 units of 9 pixels are 186.75, which gives 186 here and 187 in nearest().
    return {(int) x, (int) y, (int) w, (int) h};
}

// Whole pixels, each value rounded to the nearest.
juce::Rectangle<int> nearest (float x, float y, float w, float h)
{
    return {juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h)};
}

juce::Colour halfAlpha (juce::Colour colour)
{
    // 0x80 is 128 of 255, about half. The cast selects the overload that takes 0..255 rather than
    // a 0..1 fraction.
    return colour.withAlpha ((juce::uint8) 0x80);
}

// One line that is narrowed (down to 80 % of its width) rather than cut when it does not fit:
// the embedded face is wider than the one this layout was drawn for.
void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (g.getCurrentFont(), text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, 0.8f);
    glyphs.draw (g);
}
} // namespace

// Takes ownership of the chooser, which must not be null because chooseTuningTable() uses it
// unchecked. The processor is held by reference, here and in both fields, and has to outlive the
// overlay.
TessamMidiSettings::TessamMidiSettings (TessamAudioProcessor& processorToEdit,
                                        std::unique_ptr<TessamFileChooser> chooser)
    : processor (processorToEdit)
    , fileChooser (std::move (chooser))
    , bendRangeField (processorToEdit, Settings::pitchbendOverrideAmountIndex, 0.0f,
                      Settings::maximumPitchbendOverrideAmount, 1.0f,
                      (float) processorToEdit.getGlobalSettings().pitchbendOverrideAmount)
    , a4Field (processorToEdit, Settings::a4FreqIndex, Settings::lowestA4Freq, Settings::highestA4Freq, 0.01f,
               processorToEdit.getGlobalSettings().a4Freq)
{
    const auto& settings = processor.getGlobalSettings();

    struct ButtonSetup
    {
        juce::TextButton& button;
        int id;
        const char* text;
        bool toggles;
        bool initialState;
    };

    for (const auto& setup :
         {ButtonSetup{mpeButton, Settings::mpeModeIndex, "MPE", true, settings.mpeMode},
          ButtonSetup{touchButton, Settings::atSmoothingIndex, "TOUCH", true, settings.atSmoothing},
          ButtonSetup{bendButton, Settings::pitchbendOverrideIndex, "BEND", true, settings.pitchbendOverride},
          ButtonSetup{loadButton, Settings::reloadTuningIndex, "LOAD", false, false},
          ButtonSetup{clearButton, Settings::resetTuningIndex, "CLEAR", false, false},
          ButtonSetup{writeButton, Settings::writeFileIndex, "WRITE", false, false}})
    {
        auto& button = setup.button;
        button.setComponentID (juce::String (setup.id));
        button.setButtonText (setup.text);
        // Transparent but still visible to the mouse, so the button gets clicks while paint()
        // draws it.
        button.setAlpha (0.0f);
        button.setClickingTogglesState (setup.toggles);
        // The starting state is set silently and before the listener is added, so opening the
        // overlay sends nothing back to the processor.
        button.setToggleState (setup.initialState, juce::dontSendNotification);
        button.addListener (this);
        addAndMakeVisible (button);
    }

    addAndMakeVisible (bendRangeField);
    a4Field.setEditable (!tableInUse());
    addAndMakeVisible (a4Field);

    for (auto* slider : {&attackSlider, &decaySlider})
    {
        const bool attack = slider == &attackSlider;
        slider->setComponentID (juce::String (attack ? Settings::atAttackIndex : Settings::atDecayIndex));
        // The range comes before the value, since a slider clips its value to the range it has at
        // that moment.
        slider->setRange (0.0, (double) Settings::maximumAftertouchTime, 0.001);
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setColour (juce::Slider::rotarySliderOutlineColourId, Palette::accent.withAlpha ((juce::uint8) 0xbf));
        slider->setValue ((double) (attack ? settings.atAttack : settings.atDecay), juce::dontSendNotification);
        slider->addListener (this);
        addAndMakeVisible (*slider);
    }
}

TessamMidiSettings::~TessamMidiSettings()
{
    for (auto* button : {&mpeButton, &touchButton, &bendButton, &loadButton, &clearButton, &writeButton})
        button->removeListener (this);

    attackSlider.removeListener (this);
    decaySlider.removeListener (this);
}

// A loaded table fixes A4; the field is editable only without one.
bool TessamMidiSettings::tableInUse() const
{
    // Goes by the file on disk at the time of the call, not by its content: an empty path, or a
    // file that has since been removed, counts as no table.
    return processor.getGlobalSettings().tuningTablePath.existsAsFile();
}

//==============================================================================
void TessamMidiSettings::resized()
{
    // The knobs are 4.5 units high from 20.75, which centres them at 23, level with the middle of
    // the touch button (22 to 24).
    const float u = layoutUnit;

    mpeButton.setBounds (truncated (3.0f * u, 5.0f * u, 6.0f * u, 2.0f * u));
    bendButton.setBounds (truncated (3.0f * u, 12.0f * u, 6.0f * u, 2.0f * u));
    bendRangeField.setBounds (nearest (21.0f * u, 12.0f * u, 6.0f * u, 2.0f * u));
    bendRangeField.setLayoutUnit (u);
    a4Field.setBounds (nearest (60.0f * u, 5.0f * u, 6.0f * u, 2.0f * u));
    a4Field.setLayoutUnit (u);
    touchButton.setBounds (truncated (3.0f * u, 22.0f * u, 6.0f * u, 2.0f * u));
    writeButton.setBounds (truncated (55.0f * u, 12.0f * u, 6.0f * u, 2.0f * u));
    clearButton.setBounds (truncated (91.0f * u, 5.0f * u, 6.0f * u, 2.0f * u));
    loadButton.setBounds (truncated (69.0f * u, 5.0f * u, 21.0f * u, 2.0f * u));
    attackSlider.setBounds (truncated (11.0f * u, 20.75f * u, 4.5f * u, 4.5f * u));
    decaySlider.setBounds (truncated (25.0f * u, 20.75f * u, 4.5f * u, 4.5f * u));
}

void TessamMidiSettings::paintToggle (juce::Graphics& g, const juce::Button& button, bool lit, juce::Colour colour,
                                      const juce::String& caption)
{
    // The caller decides what lit means: the toggles pass their toggle state, while CLEAR and
    // WRITE, which do not toggle, pass whether they are held down.
    g.setColour (lit ? colour : halfAlpha (colour));
    g.fillRoundedRectangle (button.getBounds().toFloat(), 0.25f * layoutUnit);
    g.setColour (Palette::panel);
    g.drawText (caption, button.getBounds(), juce::Justification::centred, true);
}

void TessamMidiSettings::paint (juce::Graphics& g)
{
    const float u = layoutUnit;
    const auto& settings = processor.getGlobalSettings();

    g.fillAll (Palette::panel);
    g.setFont (windowFont (*this, 1.35f * u));

    // The y given to drawSingleLineText() is the baseline, so the headings at 3, 10 and 18 units
    // stand just above the rules at 4, 11 and 19.
    g.setColour (Palette::text);
    g.drawSingleLineText ("MIDI INPUT MODE", (int) (3.0f * u), (int) (3.0f * u));
    g.drawSingleLineText ("PITCH BEND OVERRIDE", (int) (3.0f * u), (int) (10.0f * u));
    g.drawSingleLineText ("AFTERTOUCH SMOOTHING", (int) (3.0f * u), (int) (18.0f * u));
    g.drawSingleLineText ("GLOBAL TUNING", (int) (55.0f * u), (int) (3.0f * u));
    g.drawSingleLineText ("WRITE SETTINGS", (int) (55.0f * u), (int) (10.0f * u));

    g.setColour (Palette::accent);
    g.drawSingleLineText ("Save current settings (including UI size) as default.", (int) (62.0f * u),
                          (int) (13.5f * u));

    g.setColour (Palette::window);
    for (const auto& line :
         {juce::Line<float> (3.0f, 4.0f, 45.0f, 4.0f), juce::Line<float> (55.0f, 4.0f, 97.0f, 4.0f),
          juce::Line<float> (55.0f, 11.0f, 97.0f, 11.0f), juce::Line<float> (3.0f, 11.0f, 45.0f, 11.0f),
          juce::Line<float> (3.0f, 19.0f, 45.0f, 19.0f)})
        g.drawLine (line.getStartX() * u, line.getStartY() * u, line.getEndX() * u, line.getEndY() * u, 0.2f * u);

    paintToggle (g, mpeButton, mpeButton.getToggleState(), Palette::accent, "MPE");
    paintToggle (g, clearButton, clearButton.isDown(), Palette::accent, "CLEAR");
    paintToggle (g, bendButton, bendButton.getToggleState(), Palette::gold, "ACTIVE");

    const auto bend = bendButton.getBounds().toFloat();
    g.setColour (Palette::accent);
    // withX() moves the rectangle and withRight() then sets its right edge, so the order counts.
    // With the button at 3 to 9 units the label gets 9.5 to 20, ending one unit before the range
    // field at 21.
    drawLabel (g, "OVERRIDE RANGE:", bend.withX (bend.getRight() + 0.5f * u).withRight (bend.getX() + 17.0f * u),
               juce::Justification::centredRight);

    // The A4 field is brought up to date here, so a frequency or table changed elsewhere shows at
    // the next paint. Both setters do nothing when the state is the same, which keeps this from
    // causing endless repaints.
    a4Field.showValue (settings.a4Freq);
    a4Field.setEditable (!tableInUse());
    const auto a4 = a4Field.getBounds().toFloat();
    g.setColour (Palette::accent);
    drawLabel (g, "A4 FREQ:", a4.withX (55.0f * u).withRight (a4.getX() - 0.5f * u), juce::Justification::centredLeft);

    paintToggle (g, touchButton, touchButton.getToggleState(), Palette::gold, "ACTIVE");
    paintToggle (g, writeButton, writeButton.isDown(), Palette::gold, "WRITE");

    for (const auto* slider : {&attackSlider, &decaySlider})
    {
        const auto bounds = slider->getBounds().toFloat();
        // The text box starts 5 units from the left edge of a 4.5 unit knob, so it stands just to
        // its right. It is 3 units high, with the name at the top and the value at the bottom.
        const juce::Rectangle<float> box (bounds.getX() + 5.0f * u, bounds.getY() + 0.75f * u, bounds.getWidth(),
                                          bounds.getHeight() - 1.5f * u);
        g.setColour (Palette::accent);
        drawLabel (g, slider == &attackSlider ? "ATTACK" : "DECAY", box, juce::Justification::topLeft);
        g.setColour (halfAlpha (Palette::accent));
        g.drawText (CNumericControl::formatValue ((float) slider->getValue()), box, juce::Justification::bottomLeft,
                    true);
    }

    const auto table = loadButton.getBounds().toFloat();
    g.setColour (halfAlpha (Palette::accent));
    g.drawRoundedRectangle (table, 0.25f * u, 0.2f * u);
    g.setColour (loadButton.isOver() ? Palette::text : Palette::accent);
    drawLabel (g, settings.tuningTableName, table.reduced (u, 0.0f), juce::Justification::centredLeft);
    g.setColour (Palette::accent);
    // The caption stands in front of the button: with the button at 69 units it covers 65 to 68.5.
    drawLabel (g, "TABLE", table.withX (table.getX() - 4.0f * u).withWidth (3.5f * u),
               juce::Justification::centredLeft);
}

//==============================================================================
void TessamMidiSettings::buttonClicked (juce::Button* button)
{
    // The ID is the setting index given in the constructor, so a new on/off button needs only an
    // entry there and is handled by the default case.
    const int id = button->getComponentID().getIntValue();

    switch (id)
    {
        case Settings::reloadTuningIndex:
            chooseTuningTable();
            break;
        case Settings::resetTuningIndex:
            processor.setGlobalSetting (Settings::resetTuningIndex, 1.0f);
            // Asked after the reset, so it goes by the table path the settings hold by then.
            a4Field.setEditable (!tableInUse());
            break;
        default:
            // A toggling button has already flipped when its listeners are called, so this is the
            // new state.
            processor.setGlobalSetting (id, button->getToggleState() ? 1.0f : 0.0f);
            break;
    }
}

void TessamMidiSettings::chooseTuningTable()
{
    // The answer comes through a callback, and the overlay may have been closed by then. The
    // SafePointer turns null when the component is deleted, so a late choice is dropped instead of
    // reaching a dead object. The chooser starts in the folder of the current table.
    fileChooser->chooseFileToOpen (
        {"Choose New Table...", processor.getGlobalSettings().tuningTablePath.getParentDirectory(), "*"}, *this,
        [overlay = juce::Component::SafePointer<TessamMidiSettings> (this)] (const juce::File& chosen)
        {
            if (overlay != nullptr)
                overlay->loadTuningTable (chosen);
        });
}

// Only a regular file is named to the processor; whether it holds a table is the reload's concern.
void TessamMidiSettings::loadTuningTable (const juce::File& file)
{
    if (!SafeXml::isAbsoluteRegularFile (file.getFullPathName()))
        return;

    // The path has to be in place before the reload is requested. A file that fails the check
    // above leaves the path, the tuning and the display as they were.
    processor.setTuningTablePath (file);
    processor.setGlobalSetting (Settings::reloadTuningIndex, 1.0f);
    a4Field.setEditable (!tableInUse());
    // The table name and the A4 value are drawn by paint(), so the overlay itself must be
    // repainted.
    repaint();
}

void TessamMidiSettings::sliderValueChanged (juce::Slider* slider)
{
    processor.setGlobalSetting (slider->getComponentID().getIntValue(), (float) slider->getValue());

    // The slider redraws itself, but its value is text painted by the overlay. Moving the knob's
    // rectangle to its own right edge repaints the area beside it, where that text starts, and
    // spares the rest of the overlay.
    const auto bounds = slider->getBounds();
    repaint (bounds.withX (bounds.getRight()));
}
