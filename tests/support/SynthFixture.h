#pragma once

#include "support/VoiceFixture.h"

#include "engine/voice/TessamMPESynthesizer.h"

// A synthesizer as the processor builds it (fifteen voices at a sample rate, the defaults of
// every voice parameter, voice stealing on, MPE off) with MIDI helpers that act at once and a
// renderer. Its voices are TestVoices, so that tests can read their sources.
class SynthFixture
{
public:
    explicit SynthFixture (double sampleRate = 48000.0, int numVoices = 15);

    void setParameter (int index, float processedValue);

    // A stereo sample of partials, handed to every voice.
    void loadSample (double seconds);

    void send (const juce::MidiMessage& message) { synth.handleMidiEvent (message); }
    void noteOn (int noteNumber, int channel = 1, int velocity = 100);
    void noteOff (int noteNumber, int channel = 1);

    // Clears a stereo buffer and renders the synthesizer into it, with the MIDI given.
    juce::AudioBuffer<float> render (int numSamples, const juce::MidiBuffer& midi = {});

    TestVoice& voice (int index) { return *static_cast<TestVoice*> (synth.getSynthVoice (index)); }
    int numActiveVoices() const;

    // The initial note of each voice, -1 for a free one.
    std::vector<int> notesPlayed() const;

    TUN::CSingleScale tuning;
    juce::AudioBuffer<float> sample;
    TessamMPESynthesizer synth;
};
