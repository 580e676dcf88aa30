#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/base/TessamFileChooser.h"
#include "editor/overlays/settings/CNumericControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The SETTINGS overlay: the global settings that belong to the installation rather than to a
// sound. MPE input, the pitch-bend override and its range, aftertouch smoothing with its attack
// and decay, the A4 frequency and the tuning table; WRITE saves them with the window size as the
// default of every new instance. Each change goes to the processor at once.
class TessamMidiSettings : public juce::Component, public juce::Button::Listener, public juce::Slider::Listener
{
public:
    explicit TessamMidiSettings (TessamAudioProcessor& processorToEdit,
                                 std::unique_ptr<TessamFileChooser> chooser = std::make_unique<TessamFileChooser>());
    ~TessamMidiSettings() override;

    void setLayoutUnit (float u) { layoutUnit = u; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

private:
    bool tableInUse() const;
    void chooseTuningTable();
    void loadTuningTable (const juce::File& file);
    void paintToggle (juce::Graphics& g, const juce::Button& button, bool lit, juce::Colour colour,
                      const juce::String& caption);

    float layoutUnit = 0.0f;
    TessamAudioProcessor& processor;
    std::unique_ptr<TessamFileChooser> fileChooser;

    juce::TextButton mpeButton, touchButton, bendButton, loadButton, clearButton, writeButton;
    CNumericControl bendRangeField, a4Field;
    juce::Slider attackSlider, decaySlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamMidiSettings)
};
