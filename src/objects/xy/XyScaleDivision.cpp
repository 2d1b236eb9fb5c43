#include "objects/xy/XyScaleDivision.h"

#include "core/TextUtility.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Far beyond any scale a user types; keeps the rounding within a long long.
constexpr double kLargestUnits = 1e15;

bool ToUnits(double value, double scale, long long& units)
{
    const double scaled = std::fabs(value) * scale;
    if (!(scaled <= kLargestUnits))
        return false;
    units = std::llround(scaled);
    return true;
}

} // namespace

int PrintedDecimals(double value)
{
    const std::string text = FormatText("%g", value);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return 0;
    int digits = 0;
    for (std::size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return digits;
}

bool DividesSpan(double lower, double upper, double step, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    long long span = 0;
    long long width = 0;
    if (!ToUnits(upper - lower, scale, span) || !ToUnits(step, scale, width) || width == 0)
        return false;
    return span % width == 0;
}

bool StepRoundsToZero(double step, int decimals)
{
    long long width = 0;
    return ToUnits(step, std::pow(10.0, decimals), width) && width == 0;
}
