#pragma once
// Rectangle helpers of the trend's layout: emptiness, intersection, offset.

#include "win/kernel/WinTypes.h"

#include <algorithm>

namespace trend_rects {

inline bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

inline bool Intersect(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

inline RECT Normalised(const RECT& rect)
{
    return RECT { std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom) };
}

inline RECT Offset(const RECT& rect, LONG dx, LONG dy)
{
    return RECT { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

} // namespace trend_rects
