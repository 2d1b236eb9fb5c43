#pragma once
// How a built-in function reads an argument as an integer: a count, a unit,
// a point, a channel or a string literal's number.

#include <cmath>

namespace calcargument {

// 0.4 added, truncated toward zero; 0 past what an int holds.
inline int Int(double value)
{
    const double shifted = std::trunc(value + 0.4);
    if (!(std::fabs(shifted) < 2.0e9))
        return 0;
    return static_cast<int>(shifted);
}

} // namespace calcargument
