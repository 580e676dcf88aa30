/*
 * Shows one number and turns drags, wheel turns and typed text into new values for it. All three
 * end in setAndSend(), which clamps the value, passes it to the processor and repaints;
 * showValue() goes the other way and only updates the display. The text entry is a child component
 * created by a double-click and taken out again by closeTextEntry().
 */
#include "editor/overlays/settings/CNumericControl.h"

#include "editor/base/ClickFocusedTextEditor.h"
#include "editor/look/Palette.h"
#include "editor/look/WindowFont.h"

#include <cmath>

CNumericControl::CNumericControl (TessamAudioProcessor& processorToEdit, int settingIndexToEdit, float minimumValue,
                                  float maximumValue, float stepSize, float initialValue)
    : settingIndex (settingIndexToEdit)
    , value (initialValue)
    , processor (processorToEdit)
    , minimum (minimumValue)
    , maximum (maximumValue)
    , step (stepSize)
{
    setComponentID (juce::String (settingIndex));
}

void CNumericControl::setEditable (bool shouldBeEditable)
{
    // Repaints only on a real change. The settings overlay calls this and showValue() from its own
    // paint(), where an unconditional repaint would request another one each time.
    if (shouldBeEditable != editable)
    {
        editable = shouldBeEditable;
        repaint();
    }
}

void CNumericControl::setLayoutUnit (float u)
{
    layoutUnit = u;
    // Called directly because setBounds() skips resized() when the size is unchanged, and an
    // entry's font depends on the unit too.
    resized();
    repaint();
}

void CNumericControl::showValue (float newValue)
{
    if (newValue != value)
    {
        value = newValue;
        repaint();
    }
}

juce::TextEditor* CNumericControl::getOpenTextEntry() const noexcept
{
    // Closing only detaches the entry and keeps the object, so being a child is what counts as
    // open. Return closes it from inside the entry's own callback, where deleting it would destroy
    // the caller.
    return textEntry != nullptr && textEntry->getParentComponent() == this ? textEntry.get() : nullptr;
}

juce::String CNumericControl::formatValue (float number)
{
    return juce::String::formatted ("%.6g", (double) number);
}

juce::Font CNumericControl::entryFont()
{
    return windowFont (*this, juce::jlimit (0.1f, 10000.0f, 1.35f * layoutUnit));
}

void CNumericControl::paint (juce::Graphics& g)
{
    g.setColour (editable ? Palette::text : Palette::inactive);
    g.setFont (windowFont (*this, 1.35f * layoutUnit));
    g.drawText (formatValue (value), getLocalBounds(), juce::Justification::centredLeft, true);
}

void CNumericControl::resized()
{
    if (textEntry != nullptr)
    {
        textEntry->setBounds (getLocalBounds());
        textEntry->applyFontToAllText (entryFont());
    }
}

void CNumericControl::setAndSend (float newValue)
{
    value = juce::jlimit (minimum, maximum, newValue);
    processor.setGlobalSetting (settingIndex, value);
    repaint();
}

void CNumericControl::closeTextEntry()
{
    if (getOpenTextEntry() != nullptr)
        removeChildComponent (textEntry.get());
}

//==============================================================================
void CNumericControl::mouseDown (const juce::MouseEvent& event)
{
    if (auto* entry = getOpenTextEntry(); entry != nullptr && !entry->getBounds().contains (event.getPosition()))
        closeTextEntry();

    valueAtPress = value;
}

void CNumericControl::mouseDrag (const juce::MouseEvent& event)
{
    if (!editable)
        return;

    // Counted from the value at the press, so rounding does not build up between events. The
    // integer division drops remainders: from 440, 10 pixels down gives 437 and 2 pixels give no
    // change.
    const int distanceDown = juce::roundToInt (event.position.y - event.mouseDownPosition.y);
    setAndSend (valueAtPress - (float) (distanceDown / 3));
}

void CNumericControl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (!editable)
        return;

    // Only the direction of the wheel counts, not how far it turned.
    const float change = wheel.deltaY > 0.0f ? step : (wheel.deltaY < 0.0f ? -step : 0.0f);
    setAndSend (value + change);
}

void CNumericControl::mouseDoubleClick (const juce::MouseEvent&)
{
    if (!editable)
        return;

    textEntry = std::make_unique<ClickFocusedTextEditor>();
    auto& entry = *textEntry;
    entry.setMultiLine (false);
    entry.setColour (juce::TextEditor::backgroundColourId, Palette::panel);
    entry.setColour (juce::TextEditor::textColourId, Palette::text);
    entry.setColour (juce::TextEditor::focusedOutlineColourId, Palette::accent);
    entry.setColour (juce::TextEditor::highlightedTextColourId, Palette::accent);
    entry.setColour (juce::TextEditor::outlineColourId, Palette::accent.withAlpha ((juce::uint8) 0x80));
    entry.setColour (juce::TextEditor::highlightColourId, Palette::accent.withAlpha ((juce::uint8) 0));
    // Font and colours are set before the text because they apply to text inserted afterwards;
    // resized() has to use applyFontToAllText() for the same reason.
    entry.setFont (entryFont());
    entry.setInputRestrictions (6, "-01234567890.+");
    entry.setText (formatValue (value), false);
    entry.setBounds (getLocalBounds());
    entry.addListener (this);
    addAndMakeVisible (entry);
}

// The field counts whole numbers when its step is 1: "12.7" gives 12. Text without digits gives
// 0; text that reads as no finite number ("inf", "nan", "1e999") is refused and the value stays.
void CNumericControl::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    const double typed = editor.getText().getDoubleValue();
    closeTextEntry();

    if (!std::isfinite (typed))
        return;

    // Clamped while still a double, so a huge number is brought into range before the cast to
    // float.
    setAndSend ((float) juce::jlimit ((double) minimum, (double) maximum, step == 1.0f ? std::trunc (typed) : typed));
}
