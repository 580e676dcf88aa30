#pragma once

#include "engine/dsp/TessamFilter.h"
#include "engine/dsp/TessamNoise.h"
#include "engine/dsp/kvdsp_smoother_lag_processor.h"
#include "engine/granular/TessamGranulator.h"
#include "engine/dsp/TessamOscillator.h"
#include "engine/dsp/TessamLFO.h"
#include "engine/dsp/TessamSH.h"
#include "engine/dsp/TessamEG.h"
#include "engine/tuning/CSingleScale.h"
#include "engine/voice/TessamEGComponentListener.h"
#include "engine/voice/TessamMIDISource.h"
#include "engine/voice/TessamModRouter.h"
#include "engine/voice/TessamRandomSource.h"
#include "engine/voice/TessamVoiceSettings.h"
#include "engine/voice/TessamVoiceShared.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// One voice: oscillator and noise summed with two granulators (one per channel) that play grains
// of the loaded sample with a cycle of the oscillator and the noise mixed in, then two filters in
// series or parallel, stereo width and the output level. Four envelopes, two LFOs, a
// sample-and-hold and the note's MIDI values modulate it through its matrix at one thirty-second
// of the audio rate.
//
// Rendering and the note calls run on the audio thread. setVoiceParameter may come from any
// thread; settings, routing and envelope edits from the message thread. Values that cross
// threads are atomics. Module setters that are safe from any thread are called at once; the
// settings of the filters, the noise colour, the aftertouch lag times and the level targets are
// handed over at the next control tick, where the audio thread alone touches those blocks.
class TessamSynthVoice : public juce::MPESynthesiserVoice, public TessamEGComponentListener
{
public:
    static constexpr int numEnvelopes = 4;
    static constexpr int grainChunkSize = 50;

    // The tuning scale and the shared values belong to the instance and outlive the voice.
    TessamSynthVoice (const TUN::CSingleScale& tuningScale, TessamVoiceShared& shared);
    ~TessamSynthVoice() override = default;

    // index: a parameter index 0..59, value: its processed value. Other indices are ignored.
    void setVoiceParameter (int index, float value);

    // index: the settings index 1..5 (TessamVoiceSettings::Index); others are ignored.
    void applyGlobalSetting (TessamVoiceSettings settings, int index);

    // One or two channels feed the left and right granulator; none (or an empty buffer) makes
    // both play silence. Running grains are not ended: call while the voices are stopped.
    void setSampleBuffer (const juce::AudioBuffer<float>* buffer);

    void envelopeCommand (TessamEGComponent* editor, int command, int value) override;
    void breakpointChanged (TessamEGComponent* editor, int field, int index, float value) override;

    bool isActive() const override;
    // Whether a render call has anything to do: the voice sounds, or has just fallen free.
    bool needsRendering() const;
    void noteStarted() override;
    void noteStopped (bool allowTailOff) override;
    void notePressureChanged() override;
    void notePitchbendChanged() override;
    void noteTimbreChanged() override;
    void noteKeyStateChanged() override {}
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    void renderNextBlock (juce::AudioBuffer<double>&, int, int) override {}
    void setCurrentSampleRate (double newRate) override;

    // Routing edits, preset XML and the override go through the voice's matrix.
    TessamModRouter& getRouter() noexcept { return router; }

    // Envelope 0..3 ("FEG 1".."FEG 4") for the envelope editor, presets and resets.
    TessamEG& getEnvelope (int index) noexcept { return envelopes[(size_t) juce::jlimit (0, numEnvelopes - 1, index)]; }
    TessamLFO& getLfo1() noexcept { return lfo1; }
    TessamLFO& getLfo2() noexcept { return lfo2; }

    // Display reads from the message thread; values may be a block old.
    const TessamGranulator& getGranulator() const noexcept { return granulator; }
    float getOutputLevelModulation() const noexcept { return displayOutputLevel.load (std::memory_order_relaxed); }
    bool isSounding() const noexcept { return sounding.load (std::memory_order_relaxed); }

protected:
    // A level parameter handed from any thread to the audio thread's smoother: it ramps while
    // the voice sounds and jumps while the voice is free.
    struct LevelTarget
    {
        std::atomic<float> value{0.0f};
        std::atomic<bool> jump{true};
    };

    // A filter's parameters as last received, applied by the audio thread at each control tick.
    struct FilterSettings
    {
        void applyTo (TessamFilter& filter) const
        {
            filter.setFilterType (type.load (std::memory_order_relaxed));
            filter.setFourPoles (fourPoles.load (std::memory_order_relaxed));
            filter.setCutoff (cutoff.load (std::memory_order_relaxed));
            filter.setResonance (resonance.load (std::memory_order_relaxed));
        }

        std::atomic<float> cutoff{1000.0f};
        std::atomic<float> resonance{0.0f};
        std::atomic<int> type{0};
        std::atomic<bool> fourPoles{false};
    };

    void startNote();
    void tickControlRate();
    void renderGrainChunk();
    // Renders until the block ends or the voice falls free.
    void renderUntilFree (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples);
    void becomeFree();
    void setLevelTarget (LevelTarget& target, float parameterValue) noexcept;
    static void pickUpLevelTarget (juce::SmoothedValue<float>& smoother, LevelTarget& target) noexcept;
    void updateOscillatorPitch() noexcept;
    double currentSongPosition() const noexcept;

    TessamModRouter router;

    TessamMIDISource noteSource;
    TessamMIDISource velocitySource;
    TessamMIDISource aftertouchSource;
    TessamMIDISource timbreSource;
    TessamMIDISource bendSource;

    static constexpr double bendAndTimbreSmoothingSeconds = 0.01;
    static constexpr double levelSmoothingSeconds = 0.002;
    static constexpr double gainSmoothingSeconds = 0.005;

    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> timbreSmoother;
    juce::SmoothedValue<double, juce::ValueSmoothingTypes::Linear> bendSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> oscLevelSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> noiseLevelSmoother;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> gainSmoother;

    kv::SignalMatrix::FloatDestination oscLevelMod;
    kv::SignalMatrix::FloatDestination noiseLevelMod;
    kv::SignalMatrix::FloatDestination outputLevelMod;
    kv::SignalMatrix::FloatDestination widthMod;

    kvdsp_smoother_lag_processor aftertouchLag;
    std::atomic<float> aftertouchRiseTime{0.005f}; // seconds
    std::atomic<float> aftertouchFallTime{0.005f};
    std::atomic<bool> aftertouchTimesChanged{false};
    TessamOscillator oscillator;
    TessamGranulator granulator;
    TessamNoise noise;
    std::atomic<float> noiseColour{0.5f};
    TessamLFO lfo1;
    TessamLFO lfo2;

    std::atomic<bool> lfo1Synced{false};
    std::atomic<bool> lfo1Retrigger{false};
    std::atomic<bool> lfo2Synced{false};
    std::atomic<bool> lfo2Retrigger{false};
    std::atomic<double> lfo1SyncRate{1.0};
    std::atomic<double> lfo2SyncRate{1.0};

    TessamSH sampleHold;

    std::atomic<bool> shRetrigger{false};
    std::atomic<bool> pendingStart{false};
    std::atomic<int> shSource{0};

    TessamRandomSource randomSource;
    const TUN::CSingleScale& tuning;
    TessamVoiceShared& shared;

    std::array<TessamEG, numEnvelopes> envelopes;
    int selectedEnvelope = -1;

    TessamFilter filter1;
    TessamFilter filter2;
    FilterSettings filter1Settings;
    FilterSettings filter2Settings;
    std::atomic<int> filterRouting{0};

    float grainOutLeft[grainChunkSize] = {};
    float grainOutRight[grainChunkSize] = {};

    std::atomic<float> oscFineTune{0.0f};
    std::atomic<float> oscTune{0.0f};
    int blockPosition = grainChunkSize;
    std::atomic<float> sourcePosition{0.0f};
    std::atomic<float> width{0.0f};
    int tickCounter = 0;

    // Samples rendered in this call: the song clock counts them once the synthesizer's block ends.
    int samplesIntoBlock = 0;
    double noteStartPosition = 0.0;

    LevelTarget oscLevelTarget;
    LevelTarget noiseLevelTarget;

    // Taken at each control tick, so the per-sample loop reads no setting.
    float tickWidth = 0.0f;
    bool tickParallelFilters = false;

    std::atomic<bool> sounding{false};
    std::atomic<float> displayOutputLevel{0.0f};

    JUCE_DECLARE_NON_COPYABLE (TessamSynthVoice)
};
