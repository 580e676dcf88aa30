#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "editor/pages/lfo/TessamLFOView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The FLFO page: for each LFO a view of its waveform with a dot per sounding voice, five rotary
// sliders (FREQ, PHASE, SHAPE, SKEW, WARP) and the SYNC and RETRIG toggles; for the
// sample-and-hold two sliders (FREQ, SMOOTH), its two toggles and the source selector. Every
// control carries its parameter index as component ID and writes the parameter with one host
// gesture per change; the editor brings them back in line when the parameters change elsewhere.
class TessamLFOSettingsComponent : public juce::Component,
                                   public juce::Slider::Listener,
                                   public juce::Button::Listener,
                                   public juce::Timer
{
public:
    static constexpr int numSliders = 12;
    static constexpr int numToggles = 6;
    static constexpr int sourceButtonId = 666;

    explicit TessamLFOSettingsComponent (TessamAudioProcessor& processorToEdit);
    ~TessamLFOSettingsComponent() override;

    void setLayoutUnit (float u) { layoutUnit = u; }

    // Parameters 21..32: the slider bound to the index takes its value, without notification.
    void updateSliderFromParameter (int parameterIndex);
    // Parameters 34..39: the toggle bound to the index takes its state; other indices do nothing.
    void updateToggleFromParameter (int parameterIndex);

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // Moves each voice's dots while the page is showing.
    void timerCallback() override;

private:
    void showSourceMenu();
    void sourceChosen (int result);

    TessamAudioProcessor& processor;
    TessamLFOView lfo1View, lfo2View;
    juce::PopupMenu sourceMenu;
    std::array<juce::TextButton, numToggles> toggleButtons;
    juce::TextButton sourceButton;
    float layoutUnit = 0.0f;
    std::array<juce::Slider, numSliders> sliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessamLFOSettingsComponent)
};
