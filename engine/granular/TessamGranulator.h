#pragma once

#include "engine/granular/Harvester.h"
#include "engine/modulation/SignalMatrix.h"

#include <array>
#include <atomic>
#include <utility>

// The voice's granular section: two harvesters (left and right source channel) driven by the same
// settings, the buffers into which the voice renders one oscillator cycle and the matching noise
// every 50 samples, and the thirteen modulation inputs of granular parameters 6..18.
//
// For each parameter it keeps the value the voice last set (the base) and maps base plus
// modulation onto both harvesters; every mapped setting is kept finite and in range, whatever the
// modulation. Parameters and modulation may arrive on different threads.
class TessamGranulator
{
public:
    static constexpr int firstParameter = 6; // "# Grains"
    static constexpr int lastParameter = 20; // "Grain Direction"
    static constexpr int numModInputs = 13;  // parameters 6..18
    static constexpr int sourcePositionParameter = 7;

    // The longest cycle: 192000 Hz over the oscillator's lowest frequency, 10 Hz. The buffers also
    // hold the value after the cycle, which the harvesters may read.
    static constexpr int maxCyclePeriod = 19200;
    static constexpr int cycleBufferSize = maxCyclePeriod + 2;

    // Played by both harvesters while no sample is loaded; zero for the whole program life.
    static constexpr int silentSourceLength = 100;
    static constexpr std::array<float, silentSourceLength> silentSampleBuffer{};

    // A matrix destination for one granular parameter; a pushed value is applied at once.
    class ModInput : public kv::SignalMatrix::FloatDestination
    {
    public:
        ModInput (TessamGranulator& owner, int parameterIndex);

        void setValue (float newValue) override;
        float getModulation() const noexcept { return modulation.load (std::memory_order_relaxed); }

        const int parameterIndex;

    private:
        TessamGranulator& granulator;
        std::atomic<float> modulation{0.0f};
    };

    // The generator is the plug-in instance's grain generator, shared by all its harvesters.
    explicit TessamGranulator (TessamRandomGenerator& grainRandom);

    TessamGranulator (const TessamGranulator&) = delete;
    TessamGranulator& operator= (const TessamGranulator&) = delete;

    // Processed parameter values: "# Grains" in grains per second, "Source Position" 0..1, tunes in
    // cents, "Grain Length" in ms, random amounts and feeds 0..1, "Granulator Level" as a linear
    // gain, "Grain Envelope" 0..9, "Grain Direction" 0..4. Other indices are ignored.
    void setParameter (int index, float value);
    void applyModulation (int index);

    // The input of parameter 6..18, to register as matrix destinations 11..23 in that order.
    ModInput& getModInput (int parameterIndex);

    // The channels belong to the caller; neither call ends running grains, so the caller stops the
    // voice before it replaces or frees the buffer.
    void setSource (const float* left, const float* right, int length);
    void clearSource();
    void clearGrains();
    void setSampleRate (double rate);

    // The voice renders period + 1 values (indices 0..period) into each before calling process.
    float* getOscillatorCycle() noexcept { return oscillatorCycle.data(); }
    float* getNoiseCycle() noexcept { return noiseCycle.data(); }

    // Whether either harvester reads the cycle buffers in the next process call; when one does
    // not, the voice may leave that buffer as it was.
    bool readsOscillatorCycle() const noexcept { return left.readsOscillatorCycle() || right.readsOscillatorCycle(); }
    bool readsNoiseCycle() const noexcept { return left.readsNoiseCycle() || right.readsNoiseCycle(); }

    // The nearest whole number of samples per oscillator cycle (halves to even), within
    // 1..maxCyclePeriod.
    static int cyclePeriod (double sampleRate, double frequency);

    // Adds the next 50 samples of each harvester into its zeroed output block. A period outside
    // 1..maxCyclePeriod is limited to it.
    void process (float* outLeft, float* outRight, int period);

    float getDisplayLevel() const noexcept { return displayLevel.load (std::memory_order_relaxed); }
    int getSourcePositionSamples() const { return left.getPositionSamples(); }
    double getPositionRandomSamples() const { return left.getPositionRandomSamples(); }

    kv::Harvester& getLeftHarvester() noexcept { return left; }
    kv::Harvester& getRightHarvester() noexcept { return right; }

private:
    template <std::size_t... I> std::array<ModInput, numModInputs> makeModInputs (std::index_sequence<I...>)
    {
        return {ModInput (*this, firstParameter + static_cast<int> (I))...};
    }

    float base (int index) const noexcept;
    float modulation (int index) const noexcept;

    template <typename Setting> void forBothHarvesters (Setting&& setting)
    {
        setting (left);
        setting (right);
    }

    std::array<ModInput, numModInputs> modInputs;
    std::array<float, cycleBufferSize> oscillatorCycle{};
    std::array<float, cycleBufferSize> noiseCycle{};
    kv::Harvester left;
    kv::Harvester right;
    std::array<std::atomic<float>, lastParameter - firstParameter + 1> baseValues{};
    std::atomic<float> displayLevel{0.0f};
};
