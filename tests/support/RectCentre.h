#pragma once
// The middle of a rectangle, where a test clicks or points at what the rectangle holds.

#include "win/kernel/WinTypes.h"

namespace zmotest {

inline POINT RectCentre(const RECT& rect)
{
    return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

} // namespace zmotest
