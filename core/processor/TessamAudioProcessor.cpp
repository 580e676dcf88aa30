#include "core/processor/TessamAudioProcessor.h"
