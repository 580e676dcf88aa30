#include "editor/pages/sample/TessamDropComponent.h"

TessamDropComponent::TessamDropComponent (TessamAudioProcessor&) {}

void TessamDropComponent::setLayoutUnit (float) {}
void TessamDropComponent::updatePositionMarker() {}
void TessamDropComponent::updateGrainMarkers() {}
void TessamDropComponent::rebuildWaveform() {}
