#include "core/presets/LegacyGranulatorFeed.h"

#include <algorithm>
#include <cmath>

double LegacyGranulatorFeed::toNormalised (double linearGain) noexcept
{
    // Outside 0..1 the knob ends at one of its limits; the checks also keep the narrowing to
    // float below within float's range.
    if (linearGain >= 1.0)
        return 1.0;

    if (linearGain < 0.0)
        return 0.0;

    const auto gain = (float) linearGain;

    if (gain == 0.0f)
        return 0.0;

    const double decibels = std::max (20.0 * std::log10 ((double) gain), -100.0);
    return std::clamp (decibels / 50.0 + 1.0, 0.0, 1.0);
}
