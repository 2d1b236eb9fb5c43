#include "core/RectGeometry.h"

#include <algorithm>

namespace RectGeometry {

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool IsEmpty(const RECT& rect)
{
    return Width(rect) <= 0 || Height(rect) <= 0;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

RECT Normalised(const RECT& rect)
{
    return RECT { std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
        std::max(rect.top, rect.bottom) };
}

RECT Inflated(const RECT& rect, LONG dx, LONG dy)
{
    return RECT { rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy };
}

RECT Offset(const RECT& rect, LONG dx, LONG dy)
{
    return RECT { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

RECT UnionOf(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return RECT { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

RECT IntersectionOf(const RECT& a, const RECT& b)
{
    const RECT both { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    return both.right <= both.left || both.bottom <= both.top ? RECT { a.left, a.top, a.left, a.top } : both;
}

} // namespace RectGeometry
