#pragma once

#include "engine/dsp/kvdsp_block.h"
#include "engine/granular/Grain.h"
#include "engine/modulation/TessamRandomGenerator.h"
#include "engine/granular/GrainRenderer.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace kv
{

// The granular engine: plays short windowed, pitch-shifted grains of one source channel, mixed with
// one cycle of the voice's oscillator and noise, and sums them into 50-sample blocks. Grains come
// from a fixed pool of 200 and are linked newest first through slot indices; nothing is allocated
// after construction.
//
// Settings may be written from another thread; length, interval and window are held as pending
// values and taken at the start of the next block, so no block sees them change half-way.
// The source belongs to the caller, who ends the running grains before replacing it.
class Harvester : public kvdsp_block
{
public:
    static constexpr int maxGrains = 200;
    static constexpr int blockSize = 50;

    // The generator is shared by every harvester of a plug-in instance and outlives them.
    explicit Harvester (TessamRandomGenerator& randomGenerator);

    void reset() override;
    float setSampleRate (float rate) override;
    float tick (float) override { return 0.0f; }

    virtual void setGrainRate (float grainsPerSecond);
    virtual void setRateRandomPercent (float percent);
    virtual void setRateRandom (float fraction);
    virtual void setGrainLengthMs (int milliseconds);
    virtual void setLengthRandomPercent (float percent);
    virtual void setWindowShape (int index);
    virtual void setDirectionMode (int mode); // 0 forward, 1 reverse, 2 and 3 by the play direction, 4 random
    virtual void setOscillatorFeed (float amount);
    virtual void setNoiseFeed (float amount);
    virtual void setTuneCents (float cents);
    virtual void setTuneRandomCents (float cents);
    virtual void setSource (const float* samples, int length);
    virtual void setPositionSamples (int samples);
    virtual void setPosition (float fraction);
    virtual void setPositionRandomSamples (double samples);
    virtual void setPositionRandom (float fraction);
    virtual void setPositionRandomMs (double milliseconds);
    virtual int getPositionSamples() const;
    virtual void setPlayDirectionValue (double value);
    virtual void setLevel (float newLevel);
    virtual void setLevelRandom (float amount);
    virtual int getMaxNumGrains() const { return maxGrains; }

    void setLengthRandom (float fraction);

    // Adds the next 50 samples of every grain into out (which the caller zeroes). The cycle arrays
    // hold period + 1 rendered values and must be readable up to index period + 1.
    void processGrains (float* out, const float* oscillatorCycle, const float* noiseCycle, int period);
    void clearGrains();
    int startGrain();
    void releaseGrain (int slot);
    void applyPendingSettings();
    float nextRandomFactor (float x) { return random.nextBipolar() * x + 1.0f; }

    // Whether a running grain, or one started now, reads the oscillator or the noise cycle: with
    // a feed of 0 the cycle's values are multiplied by 0, so a stale (finite) cycle does as well.
    bool readsOscillatorCycle() const noexcept;
    bool readsNoiseCycle() const noexcept;

    double getPositionRandomSamples() const { return positionRandomRange.load (std::memory_order_relaxed); }
    int getNumActiveGrains() const noexcept { return activeCount; }

    // The stored settings, pending ones included, as the next block will use them.
    struct Settings
    {
        int startInterval, grainLength, window, directionMode;
        float intervalRandomness, lengthRandomness, tuneCents, tuneRandomCents;
        float level, levelRandomness, oscillatorFeed, noiseFeed;
        double startPosition, positionRandomRange;
    };
    Settings getSettings() const;

    // Visits the active grains newest first.
    template <typename Visitor> void visitActiveGrains (Visitor&& visit) const
    {
        for (int slot = head; slot >= 0; slot = pool[slot].next)
            visit (pool[slot].grain);
    }

private:
    struct Slot
    {
        Grain grain;
        int previous = -1;
        int next = -1;
        bool inUse = false;
    };

    // A grain started in the current block, waiting to be rendered with the others started in it.
    struct NewGrain
    {
        Grain grain;
        int slot; // -1 once the grain ends within this block and its slot is free again
    };

    static constexpr int newGrainCapacity = 64;

    void placeGrain (Grain& grain, int offset);
    void renderNewGrains (const GrainBlockInputs& inputs, float* out);

    TessamRandomGenerator& random;

    std::array<Slot, maxGrains> pool;
    int activeCount = 0;
    int head = -1;

    int grainLength = 50;
    int startInterval = 44100;
    int scheduleCounter = blockSize;
    int windowInUse = 1;

    std::atomic<double> grainLengthMs{0.0};
    std::atomic<float> intervalRandomness{0.0f};
    std::atomic<float> lengthRandomness{0.0f};
    std::atomic<float> tune{0.0f};
    std::atomic<float> tuneRandomness{0.0f};
    std::atomic<int> directionMode{0};
    std::atomic<float> level{1.0f};
    std::atomic<float> levelRandomness{0.0f};

    const float* source = nullptr;
    int sourceLength = 0;

    std::atomic<double> playDirection{0.0};
    std::atomic<double> startPosition{0.0};
    std::atomic<double> positionRandomRange{0.0};
    std::atomic<float> oscillatorFeed{0.0f};
    std::atomic<float> noiseFeed{0.0f};

    std::atomic<int> pendingInterval{44100};
    std::atomic<int> pendingLength{50};
    std::atomic<int> pendingWindow{1};

    // The running grains of the current block, with their slots.
    std::array<Grain*, maxGrains> running{};
    std::array<int, maxGrains> runningSlots{};

    std::array<NewGrain, newGrainCapacity> newGrains;
    int numNewGrains = 0;
};

} // namespace kv
