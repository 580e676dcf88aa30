/*
 * Gives modulation sources and destinations fixed integer indices and a display name for each
 * index. The enumerators are the positions at which the voice registers its blocks with the
 * router, so a change of order here has to be matched in the TessamSynthVoice constructor and in
 * the name tables. The last enumerator of each list is its length and sizes the matching table.
 */
#pragma once

// The modulation vocabulary shared by the voice's matrix, presets, the routing table and the
// processor: source and destination indices in registration order, with their display names.
struct TessamModulation
{
    // The envelopes have to keep indices 0 to 3, because TessamModRouter takes a source below 4
    // for an envelope and uses it as a bit number.
    enum Source
    {
        feg1,
        feg2,
        feg3,
        feg4,
        flfo1,
        flfo2,
        sampleAndHold,
        note,
        velocity,
        aftertouch,
        bend,
        modWheel,
        timbre,
        noteRandom,
        numSources
    };

    // The voice registers granulator inputs 6 to 18 in a loop, which puts them on grainRate (11)
    // to grainLevelRandom (23), so these have to stay together in this order.
    enum Destination
    {
        filter1Freq,
        filter1Res,
        filter2Freq,
        filter2Res,
        oscillatorTune,
        oscillatorFineTune,
        oscillatorShape,
        oscillatorPulseWidth,
        oscillatorLevel,
        noiseColor,
        noiseLevel,
        grainRate,
        grainPosition,
        grainTune,
        grainFineTune,
        grainLength,
        grainRateRandom,
        grainPositionRandom,
        grainTuneRandom,
        grainLengthRandom,
        oscillatorToGrains,
        noiseToGrains,
        grainLevel,
        grainLevelRandom,
        stereoWidth,
        outputLevel,
        feg1Times,
        feg2Times,
        feg3Times,
        feg4Times,
        feg1Amplitude,
        feg2Amplitude,
        feg3Amplitude,
        feg4Amplitude,
        flfo1Amplitude,
        flfo2Amplitude,
        numDestinations
    };

    // One name too many fails to compile, but one too few leaves a null pointer at the end.
    static constexpr const char* sourceNames[numSources] = {
        "FEG 1", "FEG 2", "FEG 3", "FEG 4", "FLFO 1", "FLFO 2", "S&H",
        "NOTE",  "VEL",   "AT",    "BEND",  "MOD",    "CC 74",  "T-RND",
    };

    static constexpr const char* destinationNames[numDestinations] = {
        "FILTER 1 FREQ",       "FILTER 1 RES",
        "FILTER 2 FREQ",       "FILTER 2 RES",
        "OSCILLATOR TUNE",     "OSCILLATOR FINE TUNE",
        "OSCILLATOR SHAPE",    "OSCILLATOR PULSE WIDTH",
        "OSCILLATOR LEVEL",    "NOISE COLOR",
        "NOISE LEVEL",         "# GRAINS",
        "GRAIN POSITION",      "GRAIN TUNE",
        "GRAIN FINE TUNE",     "GRAIN LENGTH",
        "# GRAINS RANDOM",     "GRAIN POSITION RANDOM",
        "GRAIN TUNE RANDOM",   "GRAIN LENGTH RANDOM",
        "OSCILLATOR > GRAINS", "NOISE > GRAINS",
        "GRAIN LEVEL",         "GRAIN LEVEL RANDOM",
        "STEREO WIDTH",        "OUTPUT LEVEL",
        "FEG 1 TIMES",         "FEG 2 TIMES",
        "FEG 3 TIMES",         "FEG 4 TIMES",
        "FEG 1 AMPLITUDE",     "FEG 2 AMPLITUDE",
        "FEG 3 AMPLITUDE",     "FEG 4 AMPLITUDE",
        "FLFO 1 AMPLITUDE",    "FLFO 2 AMPLITUDE",
    };
};
