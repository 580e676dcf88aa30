#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/pages/envelope/TessamEGComponent.h"
#include "editor/pages/envelope/TessamEGNumericDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The FEG page: the envelope editor bound to the fifteen voices, and along the bottom edge the
// four envelope selectors, the three mode buttons, the readout of the point under the mouse and
// the SYNC and RESET buttons. The buttons are transparent hit areas; the page draws their look.
// A 40 ms timer moves one activity dot per sounding voice along the shown envelope.
//
// Every page starts on envelope 1: a new window selects envelope 0 for every voice's edits.
class TessamEnvelopeComponent : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    explicit TessamEnvelopeComponent (TessamAudioProcessor& processorToUse);
    ~TessamEnvelopeComponent() override;

    // The layout unit u (the main editor's width / 100), given before each layout.
    void setScale (float u);

    // Shows the selected envelope again after the processor's whole state changed.
    void reloadEnvelope();

    // Shows or hides the loop region after a mode parameter changed.
    void refreshLoopDisplay();

    int getSelectedEnvelope() const noexcept { return selectedEnvelope; }
    TessamEGComponent& getEnvelopeEditor() noexcept { return *egComponent; }
    TessamEGNumericDisplay& getNumericDisplay() noexcept { return *numericDisplay; }

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

private:
    void paintButton (juce::Graphics& g, const juce::Button& button, bool lit, const juce::String& text) const;
    void paintModeIcons (juce::Graphics& g) const;

    TessamAudioProcessor& processor;
    float scale = 1.0f;
    std::unique_ptr<TessamEGComponent> egComponent;
    std::array<juce::TextButton, 4> envelopeButtons;
    std::array<juce::TextButton, 3> modeButtons;
    juce::TextButton syncButton;
    juce::TextButton resetButton;
    std::unique_ptr<TessamEGNumericDisplay> numericDisplay;
    std::unique_ptr<juce::Drawable> rightArrow;
    std::unique_ptr<juce::Drawable> leftArrow;
    int selectedEnvelope = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamEnvelopeComponent)
};
