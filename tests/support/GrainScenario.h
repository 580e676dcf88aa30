#pragma once

// One set of grain settings with its signals (a source, an oscillator cycle and a noise cycle),
// applied alike to the shipped harvester and to the reference, so that both schedule the same
// grains from the same seed. Shared by the tests and the grain benchmark.

#include "engine/granular/Harvester.h"
#include "tests/support/ReferenceHarvester.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct GrainScenario
{
    float sampleRate = 48000.0f;
    float grainsPerSecond = 100.0f;
    float rateRandom = 0.0f;
    int lengthMs = 100;
    float lengthRandom = 0.0f;
    int window = 1;
    int direction = 0;
    float oscillatorFeed = 0.0f;
    float noiseFeed = 0.0f;
    float tuneCents = 0.0f;
    float tuneRandomCents = 0.0f;
    float level = 1.0f;
    float levelRandom = 0.0f;
    int positionSamples = 0;
    double positionRandomSamples = 0.0;
    int period = 109;

    std::vector<float> source;
    std::vector<float> oscillatorCycle;
    std::vector<float> noiseCycle;

    // A source of the given length made of two sines and some noise, a sine cycle of the period and
    // a noise cycle; the cycles are readable up to index period + 1.
    void makeSignals (int sourceLength, uint32_t seed = 1)
    {
        source.resize (static_cast<size_t> (sourceLength));
        for (int i = 0; i < sourceLength; ++i)
            source[static_cast<size_t> (i)] = 0.6f * std::sin (0.01f * static_cast<float> (i)) +
                                              0.3f * std::sin (0.173f * static_cast<float> (i)) +
                                              0.1f * noiseValue (seed);
        makeCycles (seed + 1);
    }

    void makeCycles (uint32_t seed = 1)
    {
        oscillatorCycle.assign (static_cast<size_t> (period + 2), 0.0f);
        noiseCycle.assign (static_cast<size_t> (period + 2), 0.0f);
        for (int i = 0; i <= period + 1; ++i)
        {
            oscillatorCycle[static_cast<size_t> (i)] =
                std::sin (6.2831853f * static_cast<float> (i) / static_cast<float> (period));
            noiseCycle[static_cast<size_t> (i)] = noiseValue (seed);
        }
    }

    void applyTo (kv::Harvester& h) const
    {
        h.setSampleRate (sampleRate);
        h.setSource (source.data(), static_cast<int> (source.size()));
        h.setGrainRate (grainsPerSecond);
        h.setRateRandom (rateRandom);
        h.setGrainLengthMs (lengthMs);
        h.setLengthRandom (lengthRandom);
        h.setWindowShape (window);
        h.setDirectionMode (direction);
        h.setOscillatorFeed (oscillatorFeed);
        h.setNoiseFeed (noiseFeed);
        h.setTuneCents (tuneCents);
        h.setTuneRandomCents (tuneRandomCents);
        h.setLevel (level);
        h.setLevelRandom (levelRandom);
        h.setPositionSamples (positionSamples);
        h.setPositionRandomSamples (positionRandomSamples);
    }

    void applyTo (reference::Harvester& h) const
    {
        h.setSampleRate (sampleRate);
        h.source = source.data();
        h.sourceLength = static_cast<int> (source.size());
        h.setGrainRate (grainsPerSecond);
        h.intervalRandomness = rateRandom;
        h.setGrainLengthMs (lengthMs);
        h.lengthRandomness = lengthRandom;
        h.pendingWindow = window;
        h.directionMode = direction;
        h.oscillatorFeed = oscillatorFeed;
        h.noiseFeed = noiseFeed;
        h.tune = tuneCents;
        h.tuneRandomness = tuneRandomCents;
        h.level = level;
        h.levelRandomness = levelRandom;
        h.setPositionSamples (positionSamples);
        h.positionRange = positionRandomSamples;
    }

    template <typename Engine> void process (Engine& h, float* out) const
    {
        h.processGrains (out, oscillatorCycle.data(), noiseCycle.data(), period);
    }

private:
    static float noiseValue (uint32_t& state)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float> (state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};
