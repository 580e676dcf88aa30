#include "editor/pages/lfo/TessamLFOSettingsComponent.h"

TessamLFOSettingsComponent::TessamLFOSettingsComponent (TessamAudioProcessor&) {}

void TessamLFOSettingsComponent::setLayoutUnit (float) {}
void TessamLFOSettingsComponent::updateSliderFromParameter (int) {}
void TessamLFOSettingsComponent::updateToggleFromParameter (int) {}
