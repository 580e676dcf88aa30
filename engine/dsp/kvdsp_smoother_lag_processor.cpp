/*
 * Closes part of the gap between state and target on each step, with one coefficient for rising
 * and another for falling. tick() sets the target from its input and steps, while process() steps
 * towards the target already stored. The setters recompute both coefficients, so no step has to
 * call exp.
 */
#include "engine/dsp/kvdsp_smoother_lag_processor.h"

#include <cmath>

float kvdsp_smoother_lag_processor::setSampleRate (float rate)
{
    const float inverse = kvdsp_block::setSampleRate (rate);
    // Both coefficients depend on sampleRate, so they are recomputed after the base call.
    updateCoefficients();
    return inverse;
}

float kvdsp_smoother_lag_processor::tick (float x)
{
    target = x + offset;
    const float c = state < target ? riseCoefficient : fallCoefficient;
    // The coefficient is the share of the gap that remains: with 0.9, a gap of 1 becomes 0.9, then
    // 0.81.
    state = (state - target) * c + target;
    return state - offset;
}

float kvdsp_smoother_lag_processor::process()
{
    const float c = target > state ? riseCoefficient : fallCoefficient;
    state = (state - target) * c + target;
    return state - offset;
}

void kvdsp_smoother_lag_processor::setRiseTime (float seconds)
{
    riseTime = seconds;
    updateCoefficients();
}

void kvdsp_smoother_lag_processor::setFallTime (float seconds)
{
    fallTime = seconds;
    updateCoefficients();
}

void kvdsp_smoother_lag_processor::setDivider (int n)
{
    divider = n;
    updateCoefficients();
}

void kvdsp_smoother_lag_processor::updateCoefficients()
{
    riseCoefficient = coefficientFor (riseTime);
    fallCoefficient = coefficientFor (fallTime);
}

// A time of 0 jumps at once. So do negative and NaN times (or dividers): their coefficient
// would exceed 1 and run the output away to infinity.
float kvdsp_smoother_lag_processor::coefficientFor (float seconds) const noexcept
{
    const float samples = (seconds / (float) divider) * sampleRate;
    // Negated so that NaN, which fails the comparison, also lands here.
    if (!(samples > 0.0f))
        return 0.0f;
    // After the set time 1/e of the gap, about 37%, remains: 0.005 s at 44100 Hz is 220.5 samples,
    // a coefficient of about 0.9955.
    return std::exp (-1.0f / samples);
}
