#include "editor/overlays/settings/TessamMidiSettings.h"

TessamMidiSettings::TessamMidiSettings (TessamAudioProcessor&) {}

void TessamMidiSettings::setLayoutUnit (float) {}
