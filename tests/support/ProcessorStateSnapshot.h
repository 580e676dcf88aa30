#pragma once

#include "core/processor/TessamAudioProcessor.h"

#include <string>
#include <vector>

// Everything of a processor that a preset or the host state carries, taken at one moment, so
// that tests can tell whether a load changed it: the 63 normalised values, every voice's routing
// and envelopes (as the elements they write), the sample, the global settings and the preset
// bookkeeping.
struct ProcessorStateSnapshot
{
    explicit ProcessorStateSnapshot (TessamAudioProcessor& processor);

    std::vector<float> values;
    std::vector<juce::String> routing;   // one per voice
    std::vector<juce::String> envelopes; // four per voice

    juce::String samplePath;
    juce::String sampleFileName;
    int sampleNumChannels = 0;
    juce::AudioBuffer<float> sample;

    juce::String settings; // as the host state's "Reload" element writes them
    float uiWidth = 0.0f;
    float uiHeight = 0.0f;

    juce::String presetName;
    juce::File currentPresetFile;

    // What a preset carries: values, routing, envelopes and the sample.
    bool sameSoundAs (const ProcessorStateSnapshot& other) const;
    bool sameSampleAs (const ProcessorStateSnapshot& other) const;

    // The sound, the settings and the preset bookkeeping.
    bool operator== (const ProcessorStateSnapshot& other) const;
};

// The parts in which two snapshots differ, for failure messages.
std::string differences (const ProcessorStateSnapshot& a, const ProcessorStateSnapshot& b);
