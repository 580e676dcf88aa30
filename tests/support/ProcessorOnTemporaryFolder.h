#pragma once

#include "core/processor/TessamAudioProcessor.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestPlayHead.h"

#include <memory>

// A processor on a temporary data folder, prepared at a sample rate, with a transport the test
// controls, rendering blocks the way a host's wrapper does.
class ProcessorOnTemporaryFolder
{
public:
    static constexpr int maximumBlockSize = 4096;

    explicit ProcessorOnTemporaryFolder (double sampleRate = 48000.0);

    TessamAudioProcessor& operator*() noexcept { return *processor; }
    TessamAudioProcessor* operator->() noexcept { return processor.get(); }

    // One block of numSamples frames (at most maximumBlockSize) with the given MIDI, which the
    // processor consumes. The output stays valid until the next block.
    juce::AudioBuffer<float>& render (int numSamples, juce::MidiBuffer& midi);
    juce::AudioBuffer<float>& render (int numSamples);

    // A parameter change as host automation makes it: the normalised value through setValue.
    void automate (int index, float normalisedValue);

    // A plain value as the editor sets it, with the host told.
    void setPlain (int index, float plainValue);

    // A note on or off at a sample position of the block.
    static void addNoteOn (juce::MidiBuffer& midi, int channel, int note, int samplePosition = 0,
                           juce::uint8 velocity = 100);
    static void addNoteOff (juce::MidiBuffer& midi, int channel, int note, int samplePosition = 0);

    // Every sample of the first numSamples frames of every channel is finite.
    static bool allFinite (const juce::AudioBuffer<float>& buffer, int numSamples);

    TemporaryDataFolder folder;
    TestPlayHead playHead;
    std::unique_ptr<TessamAudioProcessor> processor;

private:
    juce::AudioBuffer<float> output{2, maximumBlockSize};
    juce::MidiBuffer noMidi;
};
