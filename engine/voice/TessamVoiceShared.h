#pragma once

#include "engine/modulation/TessamRandomGenerator.h"
#include "engine/voice/TessamMIDISource.h"

// Values that every voice of one instance shares: the mod-wheel source and the two random
// generators (grain scheduling, and the per-note and sample-and-hold draws). The synthesizer owns
// one; only the audio thread draws from the generators.
struct TessamVoiceShared
{
    TessamMIDISource modWheelSource;
    TessamRandomGenerator voiceRandom;
    TessamRandomGenerator grainRandom;
};
