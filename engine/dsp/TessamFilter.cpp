/*
 * Turns cutoff, resonance and their modulation into the biquad coefficients that processSample
 * uses. A base or modulation setter stores its part, then updateCutoff or updateResonance combines
 * the two, limits the result and recomputes the coefficients only if it moved. Changing the sample
 * rate, type or pole count also clears the filter's memory. Non-finite settings are ignored, so
 * the previous value stays in force.
 */
#include "engine/dsp/TessamFilter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float clipperKnee = 0.2f;

// The top of the cutoff range keeps the place below Nyquist that 20 kHz has at 44.1 kHz,
// so that at lower rates omega stays below pi and the band-pass tangent's argument below
// pi/2, with the same margin. At 44.1 kHz and above the range is untouched.
constexpr float fullRangeSampleRate = 44100.0f;
} // namespace

void TessamFilter::FreqModInput::setValue (float value)
{
    filter->setCutoffModulation (value);
}

void TessamFilter::ResModInput::setValue (float value)
{
    filter->setResonanceModulation (value);
}

TessamFilter::TessamFilter()
{
    firstClipper.setKnee (clipperKnee);
    secondClipper.setKnee (clipperKnee);
    angularFactor = twoPi * inverseSampleRate;
    // effectiveCutoff starts at 0 and effectiveResonance at 0.123456, which the defaults do not
    // give, so both updates run and fill damping and bandPassFactor.
    updateCutoff();
    updateResonance();
}

void TessamFilter::reset()
{
    clearState();
}

float TessamFilter::setSampleRate (float rate)
{
    const float inverse = kvdsp_filter::setSampleRate (rate);
    angularFactor = twoPi * inverseSampleRate;
    clearState();
    // Recomputed without a comparison: the same cutoff in Hz is a different angle at another rate.
    effectiveCutoff = limitedCutoff();
    updateCoefficients();
    return inverse;
}

void TessamFilter::setCutoff (float hz)
{
    if (!std::isfinite (hz))
        return;
    baseCutoff = hz;
    updateCutoff();
}

void TessamFilter::setResonance (float r)
{
    if (!std::isfinite (r))
        return;
    baseResonance = r;
    updateResonance();
}

void TessamFilter::setResonanceDirect (float r)
{
    if (!std::isfinite (r))
        return;
    // Bypasses base and modulation; the next updateResonance() puts their sum back in force.
    r = std::clamp (r, 0.0f, 1.0f);
    if (r != effectiveResonance)
        takeResonance (r);
}

void TessamFilter::setCutoffModulation (float value)
{
    if (!std::isfinite (value))
        return;
    cutoffModulationFactor = std::exp2 (10.0f * value);
    updateCutoff();
}

void TessamFilter::setResonanceModulation (float value)
{
    if (!std::isfinite (value))
        return;
    resonanceModulation = value;
    updateResonance();
}

float TessamFilter::limitedCutoff() const noexcept
{
    // At 22050 Hz the top is 10000 Hz, which keeps omega at about 2.85.
    const float top = std::min (maximumCutoff, maximumCutoff * (sampleRate / fullRangeSampleRate));
    const float c = baseCutoff * cutoffModulationFactor;

    // NaN only from a base of 0 times an overflowed factor.
    if (std::isnan (c))
        return minimumCutoff;
    return std::max (minimumCutoff, std::min (c, top));
}

void TessamFilter::updateCutoff()
{
    const float c = limitedCutoff();
    if (c != effectiveCutoff)
    {
        effectiveCutoff = c;
        updateCoefficients();
    }
}

void TessamFilter::updateResonance()
{
    const float r = std::clamp (baseResonance + resonanceModulation, 0.0f, 1.0f);
    if (r != effectiveResonance)
        takeResonance (r);
}

void TessamFilter::takeResonance (float r)
{
    effectiveResonance = r;
    // From r = 0 to 1 the band-pass factor falls from 1/2 to 1/11 and the damping from 10.2 to
    // 0.2, which sharpens the peak.
    bandPassFactor = 1.0f / (r * 9.0f + 2.0f);
    damping = (1.0f - r) * 10.0f * (1.0f - r) + 0.2f;
    updateCoefficients();
}

void TessamFilter::updateCoefficients()
{
    const float omega = angularFactor * effectiveCutoff;

    switch (type)
    {
        case lowPass:
        case highPass:
        case notch:
        {
            // processSample doubles its sum, so the coefficients are half the usual size. omega
            // lies between 0 and pi, so s is positive and beta stays below 0.5.
            const float s = std::sin (omega) * damping;
            beta = 0.5f * (1.0f - s) / (1.0f + s);
            gamma = (0.5f + beta) * std::cos (omega);

            if (type == lowPass)
            {
                // Gives a gain of 1 at 0 Hz, leaving the clipper aside: 2 * (a0 + a1 + a2) equals
                // 1 + 2 * beta - 2 * gamma.
                a0 = a2 = (0.5f + beta - gamma) * 0.25f;
                a1 = 2.0f * a0;
            }
            else if (type == highPass)
            {
                a0 = a2 = (gamma + beta + 0.5f) * 0.25f;
                a1 = -2.0f * a0;
            }
            else
            {
                a0 = a2 = (beta + 0.5f) * 0.5f;
                a1 = -gamma;
            }
            break;
        }
        case bandPass:
        {
            const float t = std::tan (omega * bandPassFactor);
            beta = 0.5f * (1.0f - t) / (1.0f + t);
            gamma = std::cos (omega) * (beta + 0.5f);
            a0 = (0.5f - beta) * 0.5f;
            a1 = 0.0f;
            a2 = -a0;
            break;
        }
        default:
            break;
    }
}

void TessamFilter::setFilterType (int newType)
{
    if (newType == type)
        return;
    clearState();
    type = newType;
    updateCutoff();
    updateResonance();
    // The two updates above do nothing when their values are unchanged, yet the new type needs its
    // own coefficients.
    updateCoefficients();
}

void TessamFilter::setFourPoles (bool on)
{
    if (on == fourPoles)
        return;
    // The second section stands still in two-pole mode; without this it would resume from old
    // samples.
    clearState();
    fourPoles = on;
    updateCoefficients();
}

void TessamFilter::clearState() noexcept
{
    leftFirst = rightFirst = leftSecond = rightSecond = SectionState{};
}
