#pragma once

#include <cmath>
#include <vector>

namespace tessam::test
{

// Amplitude of the sinusoidal component at the given frequency (cycles per sample), by
// correlation with a sine and a cosine. Exact for a whole number of cycles in the signal.
inline double amplitudeAt (const std::vector<float>& signal, double cyclesPerSample)
{
    const double twoPi = 6.283185307179586;
    double re = 0.0, im = 0.0;
    for (size_t n = 0; n < signal.size(); ++n)
    {
        const double angle = twoPi * cyclesPerSample * static_cast<double> (n);
        re += static_cast<double> (signal[n]) * std::cos (angle);
        im += static_cast<double> (signal[n]) * std::sin (angle);
    }
    return 2.0 * std::sqrt (re * re + im * im) / static_cast<double> (signal.size());
}

} // namespace tessam::test
