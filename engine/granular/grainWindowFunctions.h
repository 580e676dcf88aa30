#pragma once

#include <array>

namespace kv
{

// A grain's gain over its life, x = samples rendered / length, in [0, 1).
using GrainWindowFunction = float (*) (float x);

constexpr int numGrainWindows = 10;

// In the order of the "Grain Envelope" choices: rectangular, triangular, trapezoidal, sine squared,
// half sine, rounded rectangle, curved up, curved down, ramp up, ramp down.
extern const std::array<GrainWindowFunction, numGrainWindows> grainWindowFunctions;

} // namespace kv
