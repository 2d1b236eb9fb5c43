/*
 * Works out scale descriptions, division counts and drawn values for bar graphs, without state or
 * drawing. One test for a fixed step serves both Info and FirstDecimals, so flags and decimals
 * agree. Divisions come in two stages: a first estimate from the font height, then a final count
 * that, for a horizontal scale, uses the measured label room.
 */
#include "objects/meters/BarScale.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bar_scale {

namespace {

constexpr int kFallbackDivisions = 3;
constexpr double kOverRangeValue = 99999;
constexpr double kPixelLimit = 1e9;

bool HasFixedStep(const Range& range)
{
    // A negative step counts as fixed; 0 and NaN do not, as the comparison is false for both.
    return range.autoCheck == 0 && std::fabs(range.step) > 0;
}

} // namespace

int Truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The clamp must come before the cast, which is undefined for values outside the range of int.
    // -2.9 gives -2, and 5e12 gives 1000000000.
    return static_cast<int>(std::clamp(std::trunc(value), -kPixelLimit, kPixelLimit));
}

int DecimalsOf(double value, int withoutPoint)
{
    // The value 0.25 gives 2 and 10 gives withoutPoint. "%g" keeps six significant digits and
    // drops trailing zeros.
    const std::string text = FormatText("%g", value);
    const std::size_t point = text.find('.');
    return point == std::string::npos ? withoutPoint : static_cast<int>(text.size() - point - 1);
}

SCALEINFO Info(const Range& range, bool horizontal)
{
    SCALEINFO info;
    if (HasFixedStep(range)) {
        info.Flags = SCALE_FIXED_STEP_UPPER_LABEL;
        info.FixedStep = range.step;
    }
    if (horizontal)
        info.Flags |= SCALE_HORIZONTAL;
    info.Upper = range.max;
    info.Lower = range.min;
    return info;
}

int FirstDecimals(const Range& range)
{
    return HasFixedStep(range) ? DecimalsOf(range.step, -1) : -1;
}

int FirstDivisions(const RECT& area, int fontHeight, bool horizontal)
{
    if (fontHeight == 0)
        return kFallbackDivisions;
    // A font height can be negative, hence the absolute value. A width of 560 with height 14 gives
    // 560 / 56 / 2 = 5; a small area can give 0.
    const int divisions = horizontal ? RectGeometry::Width(area) / std::abs(4 * fontHeight) / 2
                                     : RectGeometry::Height(area) / std::abs(fontHeight) / 2;
    return divisions < 0 ? kFallbackDivisions : divisions;
}

int FinalDivisions(const RECT& area, int fontHeight, int labelRoom, bool horizontal)
{
    int divisions = kFallbackDivisions;
    // A room of 38 on a width of 400 gives 10 divisions. A room of -2 would divide by zero and
    // keeps the fallback instead.
    if (horizontal && labelRoom + 2 != 0)
        divisions = RectGeometry::Width(area) / (labelRoom + 2);
    else if (!horizontal && fontHeight != 0)
        divisions = RectGeometry::Height(area) / std::abs(fontHeight) / 2;
    return std::max(divisions, kFallbackDivisions);
}

double UnitsPerPixel(double shownMin, double shownMax, const RECT& area, bool horizontal)
{
    const int extent = horizontal ? RectGeometry::Width(area) : RectGeometry::Height(area);
    return extent > 0 ? (shownMax - shownMin) / extent : 0;
}

double ShownValue(double value, int status)
{
    // This test must precede the plain return for status 0, which would pass the no-data mark on
    // as a measured value.
    if (status == 0 && value >= CGetBuffer::kBadValue)
        return -kOverRangeValue;
    if (status == 0)
        return value;
    return status == 1 ? kOverRangeValue : -kOverRangeValue;
}

} // namespace bar_scale
