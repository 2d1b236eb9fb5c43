#pragma once
// Where a value lies on one axis of an XY plot, in whole pixels: its
// distance from the axis' lower limit in units per pixel, cut toward zero,
// taken from the axis' origin and held within the plot's far margins. Made
// once per axis for a drawing, so that the loop over many records reads no
// table of its renderer; single values go the same way, so both agree to the
// pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>

class XyAxisMapping {
public:
    struct Scale {
        // Of the range as the axis keeps it (log10 values on a log axis).
        double lower = 0;
        // 0: no scale.
        double perPixel = 0;
        bool logarithmic = false;
        // The configured lower limit, which a value of 0 or less on a log axis takes.
        double linearLower = 0;
    };
    struct Pixels {
        double origin = 0;
        // Rows run upwards from the band's bottom, columns rightwards from the plot's left.
        bool downward = false;
        // What the cut is held in.
        double low = 0;
        double high = 0;
        // No value (+infinity or NaN), a value of 0 or less on a log axis without positive lower limit, and
        // any value of an axis without scale.
        int noValue = 0;
        int nonPositive = 0;
        int noScale = 0;
    };

    XyAxisMapping(const Scale& scale, const Pixels& pixels)
        : m_scale(scale)
        , m_inverse(1.0 / scale.perPixel)
        , m_pixels(pixels)
    {
    }

    int PixelOf(double value) const
    {
        if (std::isnan(value) || value == HUGE_VAL)
            return m_pixels.noValue;
        if (m_scale.logarithmic) {
            if (value <= 0)
                value = m_scale.linearLower;
            if (value <= 0)
                return m_pixels.nonPositive;
            value = std::log10(value);
        }
        if (m_scale.perPixel == 0)
            return m_pixels.noScale;
        const double cut = TruncatedQuotient(value - m_scale.lower, m_scale.perPixel, m_inverse);
        const double pixel = m_pixels.downward ? m_pixels.origin - cut : m_pixels.origin + cut;
        return static_cast<int>(std::clamp(pixel, m_pixels.low, m_pixels.high));
    }

    // trunc(d / divisor) from the product with the divisor's inverse, which is off the quotient by a few units
    // in its last place at most: wherever no integer lies that near, both cut to the same one. Near one, and
    // for values that are not finite, the division decides.
    static double TruncatedQuotient(double d, double divisor, double inverse)
    {
        const double q = d * inverse;
        // Also false for a quotient that is not a number.
        if (std::fabs(q) < 0x1p52) {
            const double cut = static_cast<double>(static_cast<std::int64_t>(q));
            const double fraction = std::fabs(q - cut);
            const double margin = std::fabs(q) * 0x1p-46 + 0x1p-1000;
            if (fraction > margin && 1 - fraction > margin)
                return cut;
        }
        return std::trunc(d / divisor);
    }

private:
    Scale m_scale;
    double m_inverse;
    Pixels m_pixels;
};
