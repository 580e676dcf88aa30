#pragma once

#include "core/processor/TessamAudioProcessor.h"

// Puts a processor into a state that differs from a fresh one in every part that a preset or
// the host state carries: all 63 values, a changed routing, reshaped envelopes, the global
// settings and the editor size, the preset "Current" (saved in the data folder) and, when sampleFile is given, a
// sample.
void giveDistinctiveState (TessamAudioProcessor& processor, const juce::File& sampleFile = {});

// A 16-bit WAV file of 4410 frames at 44100 Hz in folder.
juce::File writeTestSample (const juce::File& folder, const juce::String& name, int numChannels = 2);

// A preset document with only the given children inside the root.
juce::String presetText (const juce::String& children);
