#pragma once

#include "engine/dsp/kvdsp_saturator.h"

#include <cmath>

// Soft clipper: the identity up to 1 - k, the ceiling +-1 beyond 1 + k, and between them the
// parabola that meets both with matching slope. The knee k must be greater than 0.
class kvdsp_saturator_adjustableKnee : public kvdsp_saturator
{
public:
    float tick (float x) override
    {
        const float sign = x >= 0.0f ? 1.0f : -1.0f;
        const float a = std::abs (x);

        if (a < 1.0f - knee)
            return x;
        if (a > 1.0f + knee)
            return sign;
        return sign * (coefficientA * a * a + coefficientB * a + coefficientC);
    }

    virtual void setKnee (float k)
    {
        knee = k;
        coefficientA = -1.0f / (4.0f * k);
        coefficientB = coefficientA * -2.0f * (k + 1.0f);
        coefficientC = 1.0f - k / 4.0f - (2.0f * k + 1.0f) / (4.0f * k);
    }

private:
    float knee = 0.1f;
    float coefficientA = -2.5f;
    float coefficientB = 5.5f;
    float coefficientC = -2.025f;
};
