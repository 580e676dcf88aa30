#pragma once

// Base of every signal-processing block: the block's sample rate and per-sample work.
// A block is unsynchronised; its owner sets its rate, feeds it samples and calls its setters.
class kvdsp_block
{
public:
    virtual ~kvdsp_block() = default;

    virtual void reset() {}

    // Stores the rate, its inverse and samples per millisecond; returns 1 / rate.
    virtual float setSampleRate (float rate)
    {
        sampleRate = rate;
        inverseSampleRate = 1.0f / rate;
        samplesPerMillisecond = rate * 0.001f;
        return inverseSampleRate;
    }

    virtual float tick (float x) { return x; }

    virtual void processBlock (const float* in, float* out, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = tick (in[i]);
    }

    float getSampleRate() const noexcept { return sampleRate; }

protected:
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float samplesPerMillisecond = 44.1f;
};
