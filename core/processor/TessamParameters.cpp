/*
 * Builds the plug-in's parameter set and hands it to the processor. Each entry ties a tag to a
 * display name, a range and a default, and the parameter class chosen decides what kind of value
 * it holds. The lists of choice names are built first because several parameters share them. No
 * values are kept here: once registered, a parameter lives with the processor, which hears of
 * later changes by tag through parameterChanged.
 */
#include "core/processor/TessamParameters.h"

#include "core/framework/FrequencyParameter.h"
#include "core/framework/GainParameter.h"
#include "core/framework/IntegerParameter.h"
#include "core/framework/OnOffParameter.h"
#include "core/framework/PercentParameter.h"
#include "core/framework/PluginProcessor.h"
#include "core/framework/SyncedFrequencyParameter.h"
#include "core/framework/TessamBipolarParameter.h"

namespace TessamParameters
{
// Call this once per processor, since a second call would create and register the whole set again.
// JUCE numbers a processor's parameters in the order they are added, so inserting or moving an
// entry shifts the index of those after it.
void createParameters (kv::PluginProcessor& processor)
{
    auto* const p = &processor;
    // Registers each parameter as soon as it is constructed and passes on the raw pointer; nothing
    // in this function keeps or deletes it.
    auto add = [p] (kv::AudioProcessorParameterWithTag* parameter) { p->addTaggedParameter (parameter); };

    using kv::FloatParameter, kv::PercentParameter, kv::GainParameter, kv::FrequencyParameter,
        kv::SyncedFrequencyParameter, kv::OnOffParameter, kv::IntegerParameter;

    // In this and the following lists, a name's position is the parameter's integer value.
    // Reordering names changes what a stored value selects, and adding one also means raising the
    // maximum wherever the list is used: ten names here go with the range 0 to 9.
    const juce::StringArray grainEnvelopes{"Rectangular",  "Triangular", "Trapezoidal", "SineSquared", "Half Sine",
                                           "Rounded Rect", "Curved Up",  "Curved Down", "Ramp Up",     "Ramp Down"};
    const juce::StringArray shSources{"RANDOM", "LFO 1", "LFO 2", "FEG 1", "FEG 2", "FEG 3", "FEG 4"};
    const juce::StringArray filterTypes{"Off", "Low Pass", "Band Pass", "High Pass", "Notch"};
    const juce::StringArray filterPoles{"2 Poles", "4 Poles"};
    const juce::StringArray egModes{"One Shot", "Loop", "Ping-Pong"};

    add (new FloatParameter (p, oscTune, "Osc Tune", -24.0f, 24.0f, 0.0f));
    add (new FloatParameter (p, oscFineTune, "Osc Fine Tune", -100.0f, 100.0f, 0.0f));
    add (new OnOffParameter (p, oscKeyTrack, "Osc Key Track", true, false));
    add (new FloatParameter (p, oscShape, "Osc Shape", 0.0f, 1.0f, 0.5f));
    // The range stops short of 0 and 100, where a pulse would no longer alternate between two
    // levels.
    add (new FloatParameter (p, oscPulseWidth, "Osc Pulse Width", 5.0f, 95.0f, 50.0f));
    add (new PercentParameter (p, oscLevel, "Osc Level", 0.0f, 100.0f, 100.0f));
    add (new FloatParameter (p, numGrains, "# Grains", 1.0f, 100.0f, 10.0f));
    add (new FloatParameter (p, sourcePosition, "Source Position", 0.0f, 1.0f, 0.0f));
    // This span is a hundred times that of Osc Tune, so the two tune values are not
    // interchangeable: 24 is the top there but only a hundredth of the way up from zero here.
    add (new FloatParameter (p, grainTune, "Grain Tune", -2400.0f, 2400.0f, 0.0f));
    add (new FloatParameter (p, grainFineTune, "Grain Fine Tune", -100.0f, 100.0f, 0.0f));
    add (new FloatParameter (p, grainLength, "Grain Length", 1.0f, 1000.0f, 150.0f));
    add (new PercentParameter (p, grainRateRandom, "Grain Rate Random", 0.0f, 100.0f, 0.0f));
    add (new PercentParameter (p, grainPositionRandom, "Grain Position Random", 0.0f, 100.0f, 0.0f));
    add (new FloatParameter (p, grainTuneRandom, "Grain Tune Random", 0.0f, 1200.0f, 0.0f));
    add (new PercentParameter (p, grainLengthRandom, "Grain Length Random", 0.0f, 100.0f, 0.0f));
    add (new PercentParameter (p, oscToGranulator, "Osc > Granulator", 0.0f, 100.0f, 0.0f));
    add (new PercentParameter (p, noiseToGranulator, "Noise > Granulator", 0.0f, 100.0f, 0.0f));
    add (new PercentParameter (p, granulatorLevel, "Granulator Level", 0.0f, 100.0f, 80.0f));
    add (new PercentParameter (p, grainLevelRandom, "Grain Level Random", 0.0f, 100.0f, 0.0f));
    // The default 1 picks the second name, "Triangular".
    add (new IntegerParameter (p, grainEnvelope, "Grain Envelope", 0, 9, 1, grainEnvelopes));
    // The empty list leaves the five values 0 to 4 without names.
    add (new IntegerParameter (p, grainDirection, "Grain Direction", 0, 4, 0, {}));
    add (new SyncedFrequencyParameter (p, lfo1Freq, "LFO 1 Freq", 0.1f, 10.0f, 1.0f));
    add (new FloatParameter (p, lfo1Phase, "LFO 1 Phase", 0.0f, 1.0f, 0.0f));
    add (new FloatParameter (p, lfo1Shape, "LFO 1 Shape", 0.0f, 1.0f, 0.25f));
    add (new TessamBipolarParameter (p, lfo1Skew, "LFO 1 Skew", 0.5f));
    add (new TessamBipolarParameter (p, lfo1Warp, "LFO 1 Warp", 0.5f));
    add (new SyncedFrequencyParameter (p, lfo2Freq, "LFO 2 Freq", 0.1f, 10.0f, 1.0f));
    add (new FloatParameter (p, lfo2Phase, "LFO 2 Phase", 0.0f, 1.0f, 0.0f));
    add (new FloatParameter (p, lfo2Shape, "LFO 2 Shape", 0.0f, 1.0f, 0.25f));
    add (new TessamBipolarParameter (p, lfo2Skew, "LFO 2 Skew", 0.5f));
    add (new TessamBipolarParameter (p, lfo2Warp, "LFO 2 Warp", 0.5f));
    add (new SyncedFrequencyParameter (p, shFreq, "S&H Freq", 0.1f, 10.0f, 1.0f));
    add (new FloatParameter (p, shSmoothing, "S&H Smoothing", 0.0f, 1.0f, 0.0f));
    add (new IntegerParameter (p, shSource, "S&H Source", 0, 6, 0, shSources));
    // The last argument is true only for the LFO 1, LFO 2 and S&H sync switches, the ones paired
    // with a SyncedFrequencyParameter. The FEG sync switches pass false.
    add (new OnOffParameter (p, lfo1Sync, "LFO 1 Sync", false, true));
    add (new OnOffParameter (p, lfo1Retrigger, "LFO 1 Retrigger", false, false));
    add (new OnOffParameter (p, lfo2Sync, "LFO 2 Sync", false, true));
    add (new OnOffParameter (p, lfo2Retrigger, "LFO 2 Retrigger", false, false));
    add (new OnOffParameter (p, shSync, "S&H Sync", false, true));
    add (new OnOffParameter (p, shRetrigger, "S&H Retrigger", false, false));
    add (new FloatParameter (p, noiseColor, "Noise Color", 0.0f, 1.0f, 0.0f));
    add (new PercentParameter (p, noiseLevel, "Noise Level", 0.0f, 100.0f, 0.0f));
    add (new FrequencyParameter (p, filter1Freq, "Filter 1 Freq", 20.0f, 18000.0f, 1000.0f));
    add (new FloatParameter (p, filter1Res, "Filter 1 Res", 0.0f, 1.0f, 0.0f));
    add (new IntegerParameter (p, filter1Type, "Filter 1 Type", 0, 4, 0, filterTypes));
    add (new IntegerParameter (p, filter1Poles, "Filter 1 Poles", 0, 1, 0, filterPoles));
    // Unlike filter 1, which starts at 1000, this cutoff starts at the top of its range. Both
    // filter types default to 0, "Off".
    add (new FrequencyParameter (p, filter2Freq, "Filter 2 Freq", 20.0f, 18000.0f, 18000.0f));
    add (new FloatParameter (p, filter2Res, "Filter 2 Res", 0.0f, 1.0f, 0.0f));
    add (new IntegerParameter (p, filter2Type, "Filter 2 Type", 0, 4, 0, filterTypes));
    add (new IntegerParameter (p, filter2Poles, "Filter 2 Poles", 0, 1, 0, filterPoles));
    add (new IntegerParameter (p, filterRouting, "Filter Routing", 0, 1, 0, {"Serial", "Parallel"}));
    // Default 1 is "Loop", the mode resetEnvelope also returns to, so the two must stay in step.
    add (new IntegerParameter (p, eg1Mode, "EG1 Mode", 0, 2, 1, egModes));
    add (new IntegerParameter (p, eg2Mode, "EG2 Mode", 0, 2, 1, egModes));
    add (new IntegerParameter (p, eg3Mode, "EG3 Mode", 0, 2, 1, egModes));
    add (new IntegerParameter (p, eg4Mode, "EG4 Mode", 0, 2, 1, egModes));
    add (new OnOffParameter (p, feg1Sync, "FEG1 Sync", false, false));
    add (new OnOffParameter (p, feg2Sync, "FEG2 Sync", false, false));
    add (new OnOffParameter (p, feg3Sync, "FEG3 Sync", false, false));
    add (new OnOffParameter (p, feg4Sync, "FEG4 Sync", false, false));
    add (new PercentParameter (p, width, "Width", 0.0f, 100.0f, 50.0f));
    add (new GainParameter (p, output, "Output", -60.0f, 3.0f, 0.0f));
    add (new OnOffParameter (p, unison, "Unison", false, false));
    // The maximum has to match TessamAudioProcessor::numVoices, the 15 voices the synthesizer
    // owns. The minimum of 1 keeps at least one voice available.
    add (new IntegerParameter (p, numVoices, "# Voices", 1, 15, 15, {}));
}
} // namespace TessamParameters
