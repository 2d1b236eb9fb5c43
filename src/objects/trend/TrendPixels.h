#pragma once
// Truncation of pixel arithmetic toward zero that stays defined for any
// double: a non-finite or huge value is held at a bound far off any surface
// (or, for times, at the ends of the 32-bit second range), so a bad value
// clips away instead of overflowing.

#include "win/kernel/WinTypes.h"

#include <climits>
#include <cmath>

namespace trend_pixels {

// Plain comparisons rather than fmin and fmax: this runs for every point of every trace.
inline double Held(double value, double bound)
{
    if (std::isnan(value))
        return bound;
    return value < -bound ? -bound : value > bound ? bound : value;
}

// Origin pixels may count far beyond any surface.
inline INT64 Trunc64(double value)
{
    return static_cast<INT64>(Held(value, 1.0e15));
}

inline int Trunc32(double value)
{
    return static_cast<int>(Held(value, 1.0e9));
}

inline int TruncSeconds(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::fmax(static_cast<double>(INT_MIN), std::fmin(static_cast<double>(INT_MAX), value)));
}

} // namespace trend_pixels
