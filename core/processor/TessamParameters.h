#pragma once

namespace kv
{
class PluginProcessor;
}

// The instrument's 63 host parameters. An index is the parameter's tag, its host ID ("0".."62"),
// its "Index" in preset files and the component ID of the control bound to it.
namespace TessamParameters
{
enum Index
{
    oscTune,
    oscFineTune,
    oscKeyTrack,
    oscShape,
    oscPulseWidth,
    oscLevel,
    numGrains,
    sourcePosition,
    grainTune,
    grainFineTune,
    grainLength,
    grainRateRandom,
    grainPositionRandom,
    grainTuneRandom,
    grainLengthRandom,
    oscToGranulator,
    noiseToGranulator,
    granulatorLevel,
    grainLevelRandom,
    grainEnvelope,
    grainDirection,
    lfo1Freq,
    lfo1Phase,
    lfo1Shape,
    lfo1Skew,
    lfo1Warp,
    lfo2Freq,
    lfo2Phase,
    lfo2Shape,
    lfo2Skew,
    lfo2Warp,
    shFreq,
    shSmoothing,
    shSource,
    lfo1Sync,
    lfo1Retrigger,
    lfo2Sync,
    lfo2Retrigger,
    shSync,
    shRetrigger,
    noiseColor,
    noiseLevel,
    filter1Freq,
    filter1Res,
    filter1Type,
    filter1Poles,
    filter2Freq,
    filter2Res,
    filter2Type,
    filter2Poles,
    filterRouting,
    eg1Mode,
    eg2Mode,
    eg3Mode,
    eg4Mode,
    feg1Sync,
    feg2Sync,
    feg3Sync,
    feg4Sync,
    width,
    output,
    unison,
    numVoices,
    count
};

// Builds every parameter in ascending index order and hands each to the processor.
void createParameters (kv::PluginProcessor& processor);
} // namespace TessamParameters
