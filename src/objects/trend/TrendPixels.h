#pragma once
// Truncation of pixel arithmetic toward zero that stays defined for any
// double: a non-finite or huge value is held at a bound far off any surface
// (or, for times, at the ends of the 32-bit second range), so a bad value
// clips away instead of overflowing.

#include "win/kernel/WinTypes.h"

#include <cfloat>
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

// The rows of values on a linear span: bottom - Trunc32((value - lower) / perPixel). A paint maps every
// record, so the quotient is taken as a product with the reciprocal wherever that truncates alike: the two
// lie within a few units in the last place of each other, so a product farther than that from every
// integer has the quotient's whole part; anything nearer, or beyond the bounds, is divided.
class LinearRows {
public:
    LinearRows(int bottom, double lower, double perPixel)
        : m_bottom(bottom)
        , m_lower(lower)
        , m_perPixel(perPixel)
        , m_inverse(1.0 / perPixel)
    {
    }

    int operator()(double value) const
    {
        const double scaled = (value - m_lower) * m_inverse;
        if (std::fabs(scaled) < 1.0e9) {
            const int whole = static_cast<int>(scaled);
            const double fraction = std::fabs(scaled - whole);
            const double margin = std::fabs(scaled) * (8 * DBL_EPSILON);
            if (fraction > margin && 1.0 - fraction > margin)
                return m_bottom - whole;
        }
        return Exact(value);
    }

    int Exact(double value) const { return m_bottom - Trunc32((value - m_lower) / m_perPixel); }

private:
    int m_bottom;
    double m_lower;
    double m_perPixel;
    double m_inverse;
};

inline int TruncSeconds(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::fmax(static_cast<double>(INT_MIN), std::fmin(static_cast<double>(INT_MAX), value)));
}

} // namespace trend_pixels
