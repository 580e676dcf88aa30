#pragma once

#include "engine/modulation/TessamRandomGenerator.h"
#include "engine/voice/TessamMIDISource.h"
#include "engine/voice/TessamSongClock.h"

// Values that every voice of one instance shares: the mod-wheel source, the two random
// generators (grain scheduling, and the per-note and sample-and-hold draws) and the song position.
// The synthesizer owns one; only the audio thread draws from the generators and moves the clock.
struct TessamVoiceShared
{
    TessamMIDISource modWheelSource;
    TessamRandomGenerator voiceRandom;
    TessamRandomGenerator grainRandom;
    TessamSongClock songClock;
};
