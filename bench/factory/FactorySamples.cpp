/*
 * Synthesises each sound sample by sample into a one-second mono buffer. Every generator takes a
 * zeroed buffer from makeBuffer, fills it and hands it to finish, which fades the ends, removes
 * the mean and sets the peak. Oscillator phases, noise seeds and filter memories are local to a
 * call, so calling a generator again gives the same samples.
 */
#include "bench/factory/FactorySamples.h"

#include <cmath>

namespace
{
constexpr double middleC = 261.6255653;
constexpr double twoPi = 6.283185307179586;

juce::AudioBuffer<float> makeBuffer (double seconds)
{
    juce::AudioBuffer<float> buffer (1, (int) (seconds * FactorySamples::sampleRate));
    buffer.clear();
    return buffer;
}

// Short fades at both ends, and a peak of 0.9.
void finish (juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    const int fade = (int) (0.005 * FactorySamples::sampleRate);
    auto* x = buffer.getWritePointer (0);
    for (int i = 0; i < fade; ++i)
    {
        const float g = (float) i / (float) fade;
        x[i] *= g;
        x[n - 1 - i] *= g;
    }

    // The mean comes off before the peak is measured, because removing it shifts the peaks and
    // would spoil the 0.9.
    double mean = 0.0;
    for (int i = 0; i < n; ++i)
        mean += (double) x[i];
    mean /= n;
    for (int i = 0; i < n; ++i)
        x[i] -= (float) mean;

    const float peak = buffer.getMagnitude (0, n);
    if (peak > 0.0f)
        buffer.applyGain (0.9f / peak);
}

// A fixed-seed generator, so that every build of the collection is the same.
struct Noise
{
    juce::uint32 state = 0x12345678u;
    float next()
    {
        // The state wraps modulo 2^32. Its top 24 bits, 0 to 16777215, divided by 8388608 and less
        // 1, give values from -1 to just under 1.
        state = state * 1664525u + 1013904223u;
        return (float) ((double) (state >> 8) / 8388608.0 - 1.0);
    }
};

// A two-pole resonator (band-pass) at a frequency with a bandwidth, both in hertz.
struct Resonator
{
    Resonator (double frequency, double bandwidth)
    {
        // The pole radius r is below 1 for a positive bandwidth, so the ringing dies away; a
        // narrower band brings r nearer 1 and rings longer. At 40 Hz, r is about 0.99715 and the
        // input gain about 0.00285.
        const double r = std::exp (-juce::MathConstants<double>::pi * bandwidth / FactorySamples::sampleRate);
        a1 = 2.0 * r * std::cos (twoPi * frequency / FactorySamples::sampleRate);
        a2 = -r * r;
        gain = 1.0 - r;
    }

    float process (float in)
    {
        const double y = gain * (double) in + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return (float) y;
    }

    double a1, a2, gain, y1 = 0.0, y2 = 0.0;
};
} // namespace

namespace FactorySamples
{
juce::AudioBuffer<float> glassBell()
{
    auto buffer = makeBuffer (1.0);
    const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34};
    const double levels[] = {1.0, 0.6, 0.35, 0.2, 0.1};
    // Higher partials die sooner: after one second the first is down to e^-1.6, about 0.2 of its
    // level, and the last to e^-7, about 0.001.
    const double decays[] = {1.6, 2.4, 3.5, 5.0, 7.0};
    auto* x = buffer.getWritePointer (0);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        double v = 0.0;
        for (int p = 0; p < 5; ++p)
            v += levels[p] * std::exp (-decays[p] * t) * std::sin (twoPi * middleC * ratios[p] * t);
        x[i] = (float) v;
    }
    finish (buffer);
    return buffer;
}

juce::AudioBuffer<float> vowelChoir()
{
    auto buffer = makeBuffer (1.0);
    auto* x = buffer.getWritePointer (0);
    const double detunes[] = {1.0, 1.004, 0.9965, 1.0075};
    double phases[4] = {0.0, 0.25, 0.5, 0.75};

    Resonator formants[] = {{700.0, 110.0}, {1220.0, 150.0}, {2600.0, 250.0}};
    const float formantGains[] = {1.0f, 0.5f, 0.25f};

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        const double vibrato = 1.0 + 0.004 * std::sin (twoPi * 5.2 * t);
        float saw = 0.0f;
        for (int v = 0; v < 4; ++v)
        {
            phases[v] += middleC * detunes[v] * vibrato / sampleRate;
            // Wrapping the phase to 0..1 keeps the saw below within -1..1.
            phases[v] -= std::floor (phases[v]);
            saw += (float) (2.0 * phases[v] - 1.0);
        }

        float y = 0.0f;
        for (int f = 0; f < 3; ++f)
            y += formantGains[f] * formants[f].process (saw);
        x[i] = y * (float) std::min (1.0, t * 8.0);
    }
    finish (buffer);
    return buffer;
}

juce::AudioBuffer<float> breath()
{
    auto buffer = makeBuffer (1.0);
    auto* x = buffer.getWritePointer (0);
    Noise noise;
    Resonator low (900.0, 900.0);
    Resonator high (3200.0, 2500.0);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // Half a sine cycle over exactly one second; in a longer buffer the swell would turn
        // negative after that.
        const double swell = std::sin (juce::MathConstants<double>::pi * t);
        const float n = noise.next();
        x[i] = (float) swell * (low.process (n) + 0.5f * high.process (n));
    }
    finish (buffer);
    return buffer;
}

juce::AudioBuffer<float> pluckedString()
{
    auto buffer = makeBuffer (1.0);
    auto* x = buffer.getWritePointer (0);
    const int period = (int) std::lround (sampleRate / middleC);
    std::vector<float> line ((size_t) period);
    Noise noise;
    for (auto& s : line)
        s = noise.next();

    float previous = 0.0f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Each pass over the 169-sample line (44100 / 261.63, rounded) replaces a value by 0.498
        // times the sum of itself and the value before it, so highs fade faster than lows.
        // previous carries on across the wrap, which keeps the line a closed loop.
        const size_t k = (size_t) (i % period);
        const float current = line[k];
        const float averaged = 0.498f * (current + previous);
        previous = current;
        line[k] = averaged;
        x[i] = current;
    }
    finish (buffer);
    return buffer;
}

juce::AudioBuffer<float> metalDrone()
{
    auto buffer = makeBuffer (1.0);
    auto* x = buffer.getWritePointer (0);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // The modulation index moves between 1 and 4, which makes the spectrum narrower and wider
        // over time.
        const double index = 2.5 + 1.5 * std::sin (twoPi * 0.7 * t);
        const double modulator = std::sin (twoPi * middleC * 1.414 * t);
        x[i] =
            (float) (std::sin (twoPi * middleC * t + index * modulator) + 0.3 * std::sin (twoPi * middleC * 0.5 * t));
    }
    finish (buffer);
    return buffer;
}

juce::AudioBuffer<float> woodTicks()
{
    auto buffer = makeBuffer (1.0);
    auto* x = buffer.getWritePointer (0);
    const double pitches[] = {523.25, 392.0, 659.26, 440.0};
    const int step = (int) (sampleRate * 0.125); // sixteenths at 120 beats per minute

    // step truncates to 5512, so a ninth hit starts at 44096 with four samples left, and the inner
    // bound stops it at the buffer's end. Hits are added to the buffer, which relies on makeBuffer
    // having cleared it.
    for (int hit = 0; hit * step < buffer.getNumSamples(); ++hit)
    {
        Resonator body (pitches[hit % 4], 40.0);
        Noise noise;
        // Without this offset every hit would be struck with the same noise burst.
        noise.state += (juce::uint32) hit * 7919u;
        for (int i = 0; i < step && hit * step + i < buffer.getNumSamples(); ++i)
        {
            const float excite = i < 80 ? noise.next() * (1.0f - (float) i / 80.0f) : 0.0f;
            x[hit * step + i] += body.process (excite) * 8.0f;
        }
    }
    finish (buffer);
    return buffer;
}
} // namespace FactorySamples
