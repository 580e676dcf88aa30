#include "editor/widgets/keyboard/TessamKeyboard.h"

TessamKeyboard::TessamKeyboard (TessamAudioProcessor&) {}

void TessamKeyboard::setLayoutUnit (float) {}
