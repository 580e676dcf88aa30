#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/voice/TessamVoiceShared.h"

class TessamSynthVoice;

// The voice manager. The framework turns MIDI and MPE into note events; this class decides
// which voices play them: only the first N voices take notes (in unison all N play each
// note), and stealing picks among those N while sparing the lowest and highest held notes.
// It also owns the values its voices share (the mod wheel and the two random generators),
// so that one instance never moves another, and carries preset routing, envelopes and the
// granular sample into every voice.
class TessamMPESynthesizer : public juce::MPESynthesiser
{
public:
    static constexpr int maxActiveVoices = 15;
    static constexpr int numEnvelopes = 4;

    TessamMPESynthesizer();
    ~TessamMPESynthesizer() override;

    // The values every voice of this instance shares; a voice is built with them.
    TessamVoiceShared& getVoiceShared() noexcept { return shared; }

    // Back to the state of a new instance: mod wheel 0, both generators at 1337.
    void resetSharedValues() noexcept;

    // Takes ownership, like the base's addVoice, which it hides so that every voice is ours.
    void addVoice (TessamSynthVoice* newVoice);
    TessamSynthVoice* getSynthVoice (int index) const;

    void setUnison (bool shouldUseUnison) noexcept;
    bool isUnison() const noexcept;

    // n is limited to 1..15; the first N voices are all voices when there are fewer.
    void setActiveVoiceCount (int n) noexcept;
    int getActiveVoiceCount() const noexcept;

    // MPE: a lower zone of 10 member channels, per-note bend range 48 semitones, master bend
    // 2 semitones, bend tracked from the last note on a channel. Off: legacy mode on channels
    // 1..16 with a bend range of 2 semitones applied to all notes on a channel. Either
    // switch releases every note.
    void setMpeMode (bool shouldUseMpe);

    // The buffer must outlive its use; it is replaced only while processing is suspended.
    void setSampleBuffer (const juce::AudioBuffer<float>* buffer);

    // Restores the "SignalMatrix" and "FEG0".."FEG3" children of a preset root into every
    // voice. Processing must be suspended meanwhile.
    void restoreFromXml (const juce::XmlElement& presetRoot);
    void restoreEnvelopeFromXml (const juce::XmlElement& element);

    // The "FEG<index>" element of envelope index (0..3) of the first voice; null for an
    // index outside 0..3 or when there is no voice.
    std::unique_ptr<juce::XmlElement> createEnvelopeXml (int index) const;

    // Element i for voice i, set in place or appended when the array is shorter.
    void getVoiceOutputLevels (juce::Array<float>& levels) const;
    void getVoicePositionSpreads (juce::Array<int>& spreads) const;
    void getVoiceSourcePositions (juce::Array<int>& positions) const;

    // Controller 1, the mod wheel, on any channel drives the "MOD" source of every voice.
    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;

    // Written by the processor before every block (see TessamSongClock); the render counts on.
    void setSongPosition (double beats, double beatsPerSample) noexcept;

    // The base's render, except that a span without MIDI events while every voice is free only
    // counts its samples: no lock is taken and no voice is called.
    void renderNextBlock (juce::AudioBuffer<float>& outputAudio, const juce::MidiBuffer& inputMidi, int startSample,
                          int numSamples);
    using MPESynthesiser::renderNextBlock;

protected:
    void renderNextSubBlock (juce::AudioBuffer<float>& outputAudio, int startSample, int numSamples) override;
    using MPESynthesiser::renderNextSubBlock;

    void noteAdded (juce::MPENote newNote) override;
    juce::MPESynthesiserVoice* findFreeVoice (juce::MPENote noteToFindVoiceFor,
                                              bool stealIfNoneAvailable) const override;
    juce::MPESynthesiserVoice* findVoiceToSteal (juce::MPENote noteToStealVoiceFor = {}) const override;

private:
    int usableVoiceCount() const noexcept;

    std::atomic<bool> unison{false};
    std::atomic<int> activeVoiceCount{maxActiveVoices};
    // Set when a voice starts; cleared by a render after which every voice is free.
    std::atomic<bool> anyVoiceSounding{false};

    TessamVoiceShared shared;

    JUCE_DECLARE_NON_COPYABLE (TessamMPESynthesizer)
};
