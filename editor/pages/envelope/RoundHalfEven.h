#pragma once

#include <cmath>

// The nearest integer, halves to even (the default floating-point rounding mode).
inline int roundHalfEven (float x)
{
    return static_cast<int> (std::nearbyint (x));
}

inline int roundHalfEven (double x)
{
    return static_cast<int> (std::nearbyint (x));
}
