#pragma once

#include "engine/voice/TessamSynthVoice.h"

#include <functional>
#include <utility>
#include <vector>

// A voice whose protected endpoints and notes the tests can reach.
class TestVoice : public TessamSynthVoice
{
public:
    using TessamSynthVoice::TessamSynthVoice;

    // What the synthesizer does when it gives the voice a note.
    void start (const juce::MPENote& note)
    {
        currentlyPlayingNote = note;
        noteStarted();
    }

    juce::MPENote& note() noexcept { return currentlyPlayingNote; }

    using TessamSynthVoice::aftertouchSource;
    using TessamSynthVoice::bendSource;
    using TessamSynthVoice::envelopes;
    using TessamSynthVoice::filter1;
    using TessamSynthVoice::filter2;
    using TessamSynthVoice::granulator;
    using TessamSynthVoice::lfo1;
    using TessamSynthVoice::lfo2;
    using TessamSynthVoice::noiseLevelMod;
    using TessamSynthVoice::noteSource;
    using TessamSynthVoice::oscillator;
    using TessamSynthVoice::oscLevelMod;
    using TessamSynthVoice::outputLevelMod;
    using TessamSynthVoice::randomSource;
    using TessamSynthVoice::sampleHold;
    using TessamSynthVoice::timbreSource;
    using TessamSynthVoice::velocitySource;
    using TessamSynthVoice::widthMod;
};

// One voice at a sample rate with processed parameter values by index (the defaults of every
// voice parameter unless overridden), an optional synthetic sample, and helpers to play notes
// and render blocks.
class VoiceFixture
{
public:
    using Parameters = std::vector<std::pair<int, float>>;

    static constexpr int numVoiceParameters = 60;
    static float defaultProcessedValue (int index);

    explicit VoiceFixture (double sampleRate = 44100.0, Parameters parameters = {});

    void setParameter (int index, float value) { voice.setVoiceParameter (index, value); }
    void setSongPosition (double beats, double beatsPerSample) { shared.songClock.setPosition (beats, beatsPerSample); }

    // A sample of the given shape, handed to the voice.
    void loadSample (int numChannels, int numSamples, const std::function<float (int channel, int index)>& shape);

    // Makes envelope 0..3 a flat line at the level for about ten seconds, starting at that level.
    void holdEnvelope (int envelope, float level);

    static juce::MPENote makeNote (int noteNumber, int velocity = 16383, int pitchbend = 8192, int pressure = 0,
                                   int timbre = 8192);
    void play (int noteNumber, int velocity = 16383) { voice.start (makeNote (noteNumber, velocity)); }

    // Renders one block into a cleared stereo buffer and returns it; like the synthesizer, only
    // while the voice is active, and counts the block on the song clock.
    juce::AudioBuffer<float> render (int numSamples);

    // Renders blocks of `blockSize` until `numSamples` samples are done and returns them joined.
    juce::AudioBuffer<float> renderInBlocks (int numSamples, int blockSize);

    TUN::CSingleScale tuning;
    TessamVoiceShared shared;
    TestVoice voice{tuning, shared};
    juce::AudioBuffer<float> sample;
};
