#include "editor/pages/matrix/TessamModRoutingComponent.h"

TessamModRoutingComponent::TessamModRoutingComponent (TessamModRouter&) {}

void TessamModRoutingComponent::setLayoutUnit (float) {}
void TessamModRoutingComponent::addListener (TessamModRoutingComponentListener*) {}
void TessamModRoutingComponent::removeListener (TessamModRoutingComponentListener*) {}
void TessamModRoutingComponent::setHighlightedDestination (int) {}
