#include "editor/browser/PresetViewer.h"

PresetViewer::PresetViewer (TessamAudioProcessor&, TessamEditorServices&) {}

void PresetViewer::setLayoutUnit (float) {}
void PresetViewer::stepPreset (int) {}
