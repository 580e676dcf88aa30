#pragma once

#include "core/processor/TessamParameters.h"

// Presets of version 1.0 stored the two granulator feeds ("Osc > Granulator" and
// "Noise > Granulator") as the linear gain itself; later versions store the knob's position on
// the feed's decibel curve, whose upper half spans the loudest 25 dB.
struct LegacyGranulatorFeed
{
    static bool appliesTo (int parameterIndex) noexcept
    {
        return parameterIndex == TessamParameters::oscToGranulator ||
               parameterIndex == TessamParameters::noiseToGranulator;
    }

    // The knob position (0..1) for a finite stored gain: 0 stays 0, gains at or below -100 dB
    // (and negative ones) go to the knob's minimum, gains above 1 to its maximum.
    static double toNormalised (double linearGain) noexcept;
};
