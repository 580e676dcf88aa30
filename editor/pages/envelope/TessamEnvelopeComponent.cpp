#include "editor/pages/envelope/TessamEnvelopeComponent.h"

TessamEnvelopeComponent::TessamEnvelopeComponent (TessamAudioProcessor&) {}

void TessamEnvelopeComponent::setScale (float) {}
void TessamEnvelopeComponent::reloadEnvelope() {}
void TessamEnvelopeComponent::refreshLoopDisplay() {}
