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
        if (std::fabs(scaled) < kFastBound) {
            const int whole = static_cast<int>(scaled);
            const double fraction = std::fabs(scaled - whole);
            if (fraction > kFastMargin && fraction < 1.0 - kFastMargin)
                return m_bottom - whole;
        }
        return Exact(value);
    }

    // The rows of two values at once: one test for both where neither lies near a row's edge.
    void Pair(double a, double b, int& rowA, int& rowB) const
    {
        const double scaledA = (a - m_lower) * m_inverse;
        const double scaledB = (b - m_lower) * m_inverse;
        const double heldA = std::fabs(scaledA) < kFastBound ? scaledA : 0.5;
        const double heldB = std::fabs(scaledB) < kFastBound ? scaledB : 0.5;
        const int wholeA = static_cast<int>(heldA);
        const int wholeB = static_cast<int>(heldB);
        const double fractionA = std::fabs(heldA - wholeA);
        const double fractionB = std::fabs(heldB - wholeB);
        const bool fast = (std::fabs(scaledA) < kFastBound) & (std::fabs(scaledB) < kFastBound)
            & (fractionA > kFastMargin) & (fractionA < 1.0 - kFastMargin) & (fractionB > kFastMargin)
            & (fractionB < 1.0 - kFastMargin);
        if (fast) {
            rowA = m_bottom - wholeA;
            rowB = m_bottom - wholeB;
            return;
        }
        rowA = (*this)(a);
        rowB = (*this)(b);
    }

    int Exact(double value) const { return m_bottom - Trunc32((value - m_lower) / m_perPixel); }

private:
    // The few units in the last place at the largest product taken as it is: one margin for every product
    // saves scaling it to each.
    static constexpr double kFastBound = 1.0e9;
    static constexpr double kFastMargin = kFastBound * (8 * DBL_EPSILON);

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
