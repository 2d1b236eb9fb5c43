#pragma once
// One coloured mark of a scale's mark band: kind 0 none, 1 the band from the
// value to the upper end, 2 from the lower end to the value.

#include "win/kernel/WinTypes.h"

#include <cstdint>

struct SCALEMARK {
    std::int32_t Kind = 0;
    double Value = 0;
    COLORREF Color = 0;
};
