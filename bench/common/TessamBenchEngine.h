#pragma once

#include "engine/tuning/CSingleScale.h"
#include "engine/voice/TessamMPESynthesizer.h"

#include <array>

// The engine as the processor builds it, without a host: a synthesizer with fifteen voices at
// one sample rate, parameters set by index with their processed values (indices 61 and 62
// switch unison and the voice count), MPE mode off, voice stealing on, 120 beats per minute.
class TessamBenchEngine
{
public:
    static constexpr int numParameters = 63;
    static constexpr int numVoices = 15;

    // The processed value of every parameter at its default.
    static std::array<float, numParameters> defaultParameters();

    explicit TessamBenchEngine (double sampleRate);
    ~TessamBenchEngine();

    void setParameter (int index, float processedValue);
    void setSample (juce::AudioBuffer<float> buffer);

    // Clears the buffer and renders the block with its MIDI; the song position runs on.
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);

    TessamMPESynthesizer& getSynth() noexcept { return synth; }
    double getSampleRate() const noexcept { return sampleRate; }

    // A deterministic stereo test sample: partials and filtered noise under a slow swell.
    static juce::AudioBuffer<float> makeTestSample (double sampleRate, double seconds);

private:
    const double sampleRate;
    TUN::CSingleScale tuning;
    juce::AudioBuffer<float> sample;
    TessamMPESynthesizer synth;
    double songPosition = 0.0;
    double beatsPerSample;
};
