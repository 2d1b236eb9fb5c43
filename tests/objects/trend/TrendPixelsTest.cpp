// The rows of a linear span taken with the reciprocal, one value or two at once, must be the rows the
// division gives, for values on, beside and between the pixel boundaries, far off the span and not numbers
// at all.

#include "objects/trend/TrendPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

struct Span {
    int bottom;
    double lower;
    double perPixel;
};

std::vector<double> ValuesAround(const Span& span)
{
    std::vector<double> values { std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, span.lower };
    for (int n = -2000; n <= 2000; ++n) {
        const double onBoundary = span.lower + n * span.perPixel;
        values.push_back(onBoundary);
        values.push_back(std::nextafter(onBoundary, HUGE_VAL));
        values.push_back(std::nextafter(onBoundary, -HUGE_VAL));
        values.push_back(onBoundary + span.perPixel * 0.37);
    }
    // Near the bounds Trunc32 holds to.
    for (const double pixels : { 0.999e9, 1.0e9, 1.001e9, -1.0e9 })
        values.push_back(span.lower + pixels * span.perPixel);
    return values;
}

} // namespace

TEST(TrendPixels, LinearRowsByTheReciprocalAreTheRowsOfTheQuotient)
{
    const Span spans[] = {
        { 1000, 0, 100.0 / 1000 },
        { 500, 0, 1 },
        { 700, -50, 0.1 },
        { 300, 3, 1.0 / 3 },
        { 210, 100, -100.0 / 200 },
        { 64, 1e6, 1e-7 },
        { 1080, -1e-3, 7.3e-6 },
    };
    for (const Span& span : spans) {
        const trend_pixels::LinearRows rows(span.bottom, span.lower, span.perPixel);
        const std::vector<double> values = ValuesAround(span);
        int differing = 0;
        for (const double value : values)
            differing += rows(value) != rows.Exact(value) ? 1 : 0;
        // Two at once, each beside values of every kind: one near a boundary must not take the other's fast way.
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            int first = 0;
            int second = 0;
            rows.Pair(values[i], values[i + 1], first, second);
            differing += first != rows.Exact(values[i]) || second != rows.Exact(values[i + 1]) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << span.lower << " " << span.perPixel;
    }
}
