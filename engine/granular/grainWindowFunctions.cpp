/*
 * Shapes a grain's gain over its life with ten curves over x, called through a table of function
 * pointers by window index.
 */
#include "engine/granular/grainWindowFunctions.h"

#include <cmath>

namespace kv
{
namespace
{
constexpr float pi = 3.14159265358979f;

float rectangular (float)
{
    return 1.0f;
}
float triangular (float x)
{
    return x <= 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
}

float trapezoidal (float x)
{
    if (x <= 0.1f)
        return 10.0f * x;
    if (x >= 0.9f)
        return 10.0f - 10.0f * x;
    return 1.0f;
}

float sineSquared (float x)
{
    const float s = std::sin (pi * x);
    return s * s;
}

float halfSine (float x)
{
    return std::sin (pi * x);
}

// 5 pi * 0.1 is pi / 2, so the squared sine reaches 1 just where the flat part begins; the fall
// from 0.9 mirrors it through 1 - x.
float roundedRectangle (float x)
{
    constexpr float fivePi = 15.707964f;
    if (x <= 0.1f)
    {
        const float s = std::sin (fivePi * x);
        return s * s;
    }
    if (x >= 0.9f)
    {
        const float s = std::sin (fivePi * (1.0f - x));
        return s * s;
    }
    return 1.0f;
}

float curvedUp (float x)
{
    return x * x * x;
}

float curvedDown (float x)
{
    const float y = 1.0f - x;
    return y * y * y;
}

float rampUp (float x)
{
    return x;
}
float rampDown (float x)
{
    return 1.0f - x;
}
} // namespace

// The position here is the window index, so reordering the entries would change the curve behind a
// given setting.
const std::array<GrainWindowFunction, numGrainWindows> grainWindowFunctions = {
    rectangular,      triangular, trapezoidal, sineSquared, halfSine,
    roundedRectangle, curvedUp,   curvedDown,  rampUp,      rampDown,
};

} // namespace kv
