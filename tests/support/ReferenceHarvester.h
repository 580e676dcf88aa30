/*
 * Renders overlapping grains in blocks of 50 samples and adds them to the caller's buffer. Setters
 * store pending values that processGrains picks up at the start of a block; it then continues the
 * sounding grains and starts new ones where the schedule places them. One random generator serves
 * all the random choices, so the order and number of draws are part of the result, and a changed
 * draw shifts everything after it.
 */
#pragma once

// A plain granular engine written straight from the documented formulas: one grain at a time,
// one sample at a time, one window call per sample. The shipped kv::Harvester must stay within
// 1e-5 of it on the same seeded input; the tests and the grain benchmark both use it.

#include <cmath>
#include <cstdint>
#include <vector>

namespace reference
{

struct Random
{
    int32_t state = 1337;

    float next()
    {
        // The product is taken unsigned because it wraps, and signed overflow is undefined. The
        // first call gives 1337 * 16807 = 22470959, returned as about 0.01046; results lie between
        // -1 and 1. An odd state stays odd and so never becomes zero.
        state = static_cast<int32_t> (static_cast<uint32_t> (state) * 16807u);
        return static_cast<float> (state) * (1.0f / 2147483648.0f);
    }
};

// Gives the gain at x, the played fraction of the grain, which runs from 0 to just below 1. A
// shape number outside 0 to 8 gets the falling ramp.
inline float window (int shape, float x)
{
    const float pi = 3.14159265358979f;
    switch (shape)
    {
        case 0:
            return 1.0f;
        case 1:
            return x <= 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
        case 2:
            return x <= 0.1f ? 10.0f * x : (x >= 0.9f ? 10.0f - 10.0f * x : 1.0f);
        case 3:
            return std::sin (pi * x) * std::sin (pi * x);
        case 4:
            return std::sin (pi * x);
        case 5:
            // The factor is 5 pi, so the sine reaches its peak exactly at x = 0.1, where the flat
            // part begins; at x = 0.05 the gain is 0.5.
            if (x <= 0.1f)
                return std::sin (15.707964f * x) * std::sin (15.707964f * x);
            if (x >= 0.9f)
                return std::sin (15.707964f * (1.0f - x)) * std::sin (15.707964f * (1.0f - x));
            return 1.0f;
        case 6:
            return x * x * x;
        case 7:
            return (1.0f - x) * (1.0f - x) * (1.0f - x);
        case 8:
            return x;
        default:
            return 1.0f - x;
    }
}

// One sounding grain. Its settings are fixed when it starts, except shape, which follows a window
// change; inverseLength must match length.
struct Grain
{
    int length = 4410;
    float inverseLength = 1.0f / 4410.0f;
    float rate = 1.0f;
    int shape = 1;
    float windowPosition = 0.0f;
    int start = 0;
    int counter = 0;
    int startOffset = 0;
    float level = 1.0f;
    float oscillatorFeed = 0.0f;
    float noiseFeed = 0.0f;
    float feedPhase = 0.0f;
};

class Harvester
{
public:
    // Room for the limit of 200 grains that processGrains keeps, so adding one never reallocates.
    Harvester() { grains.reserve (200); }

    // Settings, as the setters of the engine store them.
    float sampleRate = 44100.0f;
    float samplesPerMs = 44.1f;
    int pendingInterval = 44100;
    // In samples, although setGrainLengthMs takes milliseconds.
    int pendingLength = 50;
    int pendingWindow = 1;
    float intervalRandomness = 0.0f;
    float lengthRandomness = 0.0f;
    float tune = 0.0f;
    float tuneRandomness = 0.0f;
    int directionMode = 0;
    float level = 1.0f;
    float levelRandomness = 0.0f;
    float oscillatorFeed = 0.0f;
    float noiseFeed = 0.0f;
    double playDirection = 0.0;
    double startPosition = 0.0;
    double positionRange = 0.0;
    const float* source = nullptr;
    int sourceLength = 0;
    Random random;

    void setSampleRate (float rate)
    {
        sampleRate = rate;
        samplesPerMs = rate * 0.001f;
    }
    // This and setGrainLengthMs convert with the rate stored at the time of the call, so
    // setSampleRate comes first. At 44100 Hz, 10 grains per second give an interval of 4410
    // samples.
    void setGrainRate (float grainsPerSecond) { pendingInterval = static_cast<int> (sampleRate / grainsPerSecond); }
    void setGrainLengthMs (int ms) { pendingLength = static_cast<int> (static_cast<double> (samplesPerMs) * ms); }
    void setPositionSamples (int s)
    {
        // Limited by the current sourceLength, so the source is set first: with 1000 samples, 1500
        // becomes 999, and without a source the result is 0.
        startPosition = sourceLength == 0 ? 0 : (s < sourceLength ? s : sourceLength - 1);
    }

    void clearGrains()
    {
        grains.clear();
        // The next block with a source starts a grain on its first sample. A new harvester begins
        // at 50 instead and spends one such block without starting any.
        scheduleCounter = 0;
    }

    // Also fills magnitude with the sum of the grains' absolute contributions to each sample, the
    // scale of the rounding that summing them in another order may change.
    void processGrains (float* out, const float* osc, const float* noise, int period)
    {
        for (auto& m : magnitude)
            m = 0.0f;
        grainLength = pendingLength;
        interval = pendingInterval;
        // A new window also reaches grains already sounding, while a new length or interval
        // affects later grains alone.
        if (pendingWindow != windowInUse)
        {
            windowInUse = pendingWindow;
            for (auto& g : grains)
                g.shape = windowInUse;
        }
        // Without a source the output is left untouched and the schedule stands still, though the
        // pending settings have been taken over.
        if (source == nullptr || sourceLength == 0)
            return;

        for (size_t i = 0; i < grains.size();)
        {
            if (renderGrain (grains[i], out, osc, noise, period) >= 0)
            {
                // The last grain fills the gap and i stays put, so the moved grain is still
                // rendered in this block. This changes the order of summing.
                grains[i] = grains.back();
                grains.pop_back();
            }
            else
            {
                ++i;
            }
        }

        // scheduleCounter is the position of the next start within this block. With an interval of
        // 30 and no randomness, grains start at 0 and 30; the counter reaches 60, and the
        // subtraction below leaves 10 for the next block.
        while (scheduleCounter < 50)
        {
            // At the limit the grain is dropped along with its random draws, but the schedule
            // still advances.
            if (grains.size() < 200)
            {
                Grain g = startGrain();
                g.startOffset = scheduleCounter;
                g.start = static_cast<int> (startPosition + 0.5);
                // A reversed grain starts at the far end and reads back to the position: with
                // length 1000 and rate -1 the start moves up by 999, and the last sample read is
                // the position itself.
                if (g.rate < 0.0f)
                    g.start -= static_cast<int> (static_cast<float> (g.length) * g.rate + 0.5f);
                g.start += static_cast<int> (static_cast<double> (random.next()) * positionRange);
                // Pulls back a grain that would pass the end of the source: start 900 and length
                // 200 in 1000 samples become start 800. The start can turn negative; renderGrain
                // reads silence there.
                const int excess = g.start + g.length - sourceLength;
                if (excess > 0)
                    g.start -= excess;
                if (renderGrain (g, out, osc, noise, period) < 0)
                    grains.push_back (g);
            }
            const float r = random.next();
            const int step = static_cast<int> ((r * intervalRandomness + 1.0f) * static_cast<float> (interval));
            // A negative step counts as 0, so the schedule never runs backwards and the next grain
            // starts on the same sample.
            scheduleCounter += step > 0 ? step : 0;
        }
        scheduleCounter -= 50;
    }

    size_t numActiveGrains() const { return grains.size(); }

    float magnitude[50] = {};
    long long renderedSamples = 0; // grain-samples, over the harvester's life

private:
    Grain startGrain()
    {
        Grain g;
        g.length = static_cast<int> ((random.next() * lengthRandomness + 1.0f) * static_cast<float> (grainLength));
        // Keeps the length at one millisecond or more, 44 samples at 44100 Hz, so a random factor
        // near zero cannot lead to a division by zero below.
        if (samplesPerMs > static_cast<float> (g.length))
            g.length = static_cast<int> (samplesPerMs);
        g.inverseLength = 1.0f / static_cast<float> (g.length);
        // Tuning is in cents: 1200 doubles the rate and -1200 halves it.
        g.rate = std::exp2 ((random.next() * tuneRandomness + tune) / 1200.0f);
        if (directionMode == 1 || (directionMode == 2 && playDirection < 0.0) ||
            (directionMode == 3 && playDirection > 0.0))
            g.rate = -g.rate;
        else if (directionMode == 4 && random.next() > 0.0f)
            g.rate = -g.rate;
        g.shape = windowInUse;
        g.level = random.next() * levelRandomness + level;
        g.oscillatorFeed = oscillatorFeed;
        g.noiseFeed = noiseFeed;
        return g;
    }

    // Adds the grain's part of this block to out. Returns -1 while the grain has samples left,
    // otherwise the number of unused places: a grain with 20 samples left in a full block returns
    // 30. One that ends exactly with the block returns 0, which is why callers test for >= 0.
    int renderGrain (Grain& g, float* out, const float* osc, const float* noise, int period)
    {
        int first = 0;
        int available = 50;
        // Applies to the first block of a grain alone: an offset of 30 fills places 30 to 49, and
        // later blocks start at 0.
        if (g.startOffset > 0 && g.counter == 0)
        {
            first = g.startOffset;
            available = 50 - g.startOffset;
            g.startOffset = 0;
        }
        int n = 0;
        for (; n < available && g.counter < g.length; ++n)
        {
            // Computed from the counter each time rather than accumulated, so rounding errors do
            // not build up over a long grain.
            const float pos = static_cast<float> (g.counter) * g.rate;
            const int i = static_cast<int> (pos);
            const float f = pos - static_cast<float> (i);
            const int j = g.start + i;
            // The limit is sourceLength - 1 because source[j + 1] is read too. Outside the source
            // the sample is silent, but the oscillator and noise feeds go on.
            const float s = (j < 0 || j >= sourceLength - 1) ? 0.0f : (1.0f - f) * source[j] + f * source[j + 1];
            // A phase equal to period is kept, so k can reach period. osc therefore needs period +
            // 2 readable values and noise period + 1.
            while (g.feedPhase > static_cast<float> (period))
                g.feedPhase -= static_cast<float> (period);
            const int k = static_cast<int> (g.feedPhase);
            const float total =
                (1.0f - f) * osc[k] * g.oscillatorFeed + s + f * osc[k + 1] * g.oscillatorFeed + noise[k] * g.noiseFeed;
            // The absolute rate moves the phase forward for reversed grains too, which keeps k
            // from going negative.
            g.feedPhase += std::fabs (g.rate);
            g.windowPosition = static_cast<float> (g.counter) * g.inverseLength;
            const float w = window (g.shape, g.windowPosition);
            out[first + n] += w * total * g.level;
            magnitude[first + n] += std::fabs (w * total * g.level);
            ++renderedSamples;
            ++g.counter;
        }
        if (g.counter >= g.length)
        {
            g.counter = 0;
            g.windowPosition = 0.0f;
            return available - n;
        }
        return -1;
    }

    std::vector<Grain> grains;
    int grainLength = 50;
    int interval = 44100;
    int windowInUse = 1;
    int scheduleCounter = 50;
};

} // namespace reference
