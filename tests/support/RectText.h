#pragma once
// A rectangle as "left,top,right,bottom", so that a failed comparison shows all four sides.

#include "win/kernel/WinTypes.h"

#include <string>

namespace zmotest {

inline std::string RectText(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

} // namespace zmotest
