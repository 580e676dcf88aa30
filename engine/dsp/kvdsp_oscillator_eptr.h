#pragma once

#include "engine/dsp/kvdsp_oscillator.h"

#include <algorithm>

// Band-limited saw/pulse generator: a phase ramp in (-1, 1] whose steps are replaced by a
// tabulated smooth transition a few samples wide. Morph 0 is a saw, 1 a pulse rising at the duty.
// Assumes a frequency above 0 and below the sample rate.
class kvdsp_oscillator_eptr : public kvdsp_oscillator
{
public:
    static constexpr int transitionTableSize = 256;

    // Filled once on first use; safe when several threads build oscillators at once.
    static const float* eptrTransitionTable();

    kvdsp_oscillator_eptr();

    float setSampleRate (float rate) override;
    void setFrequency (float hz) override;

    float renderSample() noexcept
    {
        phase += increment;
        wrapped = phase > 1.0f;
        if (wrapped)
            phase -= 2.0f;

        const float p = phase * 0.5f + 0.5f;
        const float inc = increment;

        if (inc < 0.125f)
            return waveformAt (p, 2.0f * inc);

        // Above a sixteenth of the rate, average three points spread over the last step.
        float p1, p2;
        const float step = p - previousNormalisedPhase;

        if (step > 0.0f)
        {
            p1 = p - step * 0.6666667f;
            p2 = p - step * 0.33333334f;
        }
        else
        {
            p1 = wrapUnit (previousNormalisedPhase + previousPhaseStep * 0.33333334f);
            p2 = wrapUnit (previousNormalisedPhase + previousPhaseStep * 0.6666667f);
        }

        previousPhaseStep = step;
        previousNormalisedPhase = p;

        const float y1 = scratch[0] = waveformAt (p1, inc);
        const float y2 = scratch[1] = waveformAt (p2, inc);
        const float y3 = scratch[2] = waveformAt (p, inc);

        if (y1 == y2 && y2 == y3)
            return y3;
        if (y2 == -1.0f && y1 != -1.0f && y3 != -1.0f)
            return -1.0f;
        if (y2 == 1.0f && y1 != 1.0f && y3 != 1.0f)
            return 1.0f;
        return (y2 + y1 + y3) * 0.33333334f;
    }

    // The waveform at normalised phase p in [0, 1] with transition half-width b, for the current
    // ramp value. Every table index stays within 0..254.
    float waveformAt (float p, float b) const noexcept
    {
        const float ramp = phase;
        const float m = morph;
        const float w = std::max (duty.load(), 2.0f * b);

        if (p < b)
            return -transition[static_cast<int> ((p / b + 1.0f) * 127.0f + 0.5f)];
        if (p < w - b)
            return ramp - (ramp + 1.0f) * m;
        if (p < w + b)
            return ramp + m * (transition[static_cast<int> ((p - (w - b)) / b * 127.0f + 0.5f)] - ramp);
        if (p < 1.0f - b)
            return ramp + m * (1.0f - ramp);
        return -transition[static_cast<int> ((p - (1.0f - b)) * 128.0f / b)];
    }

protected:
    static float wrapUnit (float x) noexcept
    {
        if (x > 1.0f)
            return x - 1.0f;
        if (x < 0.0f)
            return x + 1.0f;
        return x;
    }

    const float* const transition;

    bool wrapped = false;
    kv::RelaxedAtomic<float> duty{0.5f};
    float phase = 0.0f;
    kv::RelaxedAtomic<float> increment;
    float previousNormalisedPhase = 0.0f;
    float previousPhaseStep = 0.0f;
    float scratch[3] = {};
    kv::RelaxedAtomic<float> morph{0.0f};
};
