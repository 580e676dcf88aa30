#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// A small numeric field bound to one global setting: dragging moves the value by 1 for every
// 3 pixels up (down subtracts), a wheel turn by one step, and a double-click opens a text entry
// for typing a value, taken with Return. Every value is kept within the field's limits and goes
// to the processor at once. While not editable the field is grey and ignores all of this.
// Its component ID is its setting index.
class CNumericControl : public juce::Component, public juce::TextEditor::Listener
{
public:
    CNumericControl (TessamAudioProcessor& processorToEdit, int settingIndexToEdit, float minimumValue,
                     float maximumValue, float stepSize, float initialValue);

    void setEditable (bool shouldBeEditable);
    bool isEditable() const noexcept { return editable; }

    void setLayoutUnit (float u);

    // The value shown, as the processor holds it; sends nothing.
    void showValue (float newValue);
    float getValue() const noexcept { return value; }

    // The open text entry, or null.
    juce::TextEditor* getOpenTextEntry() const noexcept;

    // Up to six significant digits, no trailing zeros: 440, 440.25, 0.5.
    static juce::String formatValue (float number);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;

private:
    void setAndSend (float newValue);
    void closeTextEntry();
    juce::Font entryFont();

    const int settingIndex;
    float value;
    float layoutUnit = 9.0f;
    TessamAudioProcessor& processor;
    const float minimum, maximum, step;
    float valueAtPress = 0.0f;
    bool editable = true;
    std::unique_ptr<juce::TextEditor> textEntry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CNumericControl)
};
