#pragma once

#include "editor/main/TessamAudioProcessorEditor.h"
#include "tests/support/ProcessorOnTemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

// A processor on a temporary folder with its window open at a stored width, as a host opens it,
// and the window's controls found by component ID.
class MainEditorFixture : public ::testing::Test
{
protected:
    ~MainEditorFixture() override;

    // Opens the window at the stored width (the height follows the fixed ratio).
    TessamAudioProcessorEditor& open (float storedWidth = 1020.0f);
    void close();

    // One 40 ms tick of the window.
    void tick();

    // A control of the editor or of its top bar.
    juce::Component& control (int id) const;
    juce::Button& button (int id) const;
    juce::Slider& knob (int parameterIndex) const;

    // A click with real mouse events at the control's centre.
    void click (int id);

    // As host automation: the value, then the listeners told.
    void automate (int index, float normalisedValue);

    float u() const { return editor->getLayoutUnit(); }

    ProcessorOnTemporaryFolder processor;
    std::unique_ptr<TessamAudioProcessorEditor> editor;
};
