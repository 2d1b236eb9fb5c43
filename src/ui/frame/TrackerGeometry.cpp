#include "ui/frame/TrackerGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace TrackerGeometry {
namespace {

constexpr HandleInfo kHandles[8] = {
    { kLeft, kTop, 0, 0, 0, 0, 1, 3 },
    { kRight, kTop, 0, 0, -1, 0, 0, 2 },
    { kRight, kBottom, 0, 0, -1, -1, 3, 1 },
    { kLeft, kBottom, 0, 0, 0, -1, 2, 0 },
    { kLeft, kTop, 1, 0, 0, 0, 4, 6 },
    { kRight, kTop, 0, 1, -1, 0, 7, 5 },
    { kLeft, kBottom, 1, 0, 0, -1, 6, 4 },
    { kLeft, kTop, 0, 1, 0, 0, 5, 7 },
};

constexpr OppositeSide kOpposites[4] = {
    { kRight, 1 },
    { kBottom, 1 },
    { kLeft, -1 },
    { kTop, -1 },
};

LONG Trunc(double value)
{
    return static_cast<LONG>(value);
}

} // namespace

const HandleInfo& Handle(int hit)
{
    return kHandles[std::clamp(hit, 0, 7)];
}

const OppositeSide& Opposite(Side side)
{
    return kOpposites[side];
}

LONG& Coordinate(RECT& rect, Side side)
{
    switch (side) {
    case kLeft:
        return rect.left;
    case kTop:
        return rect.top;
    case kRight:
        return rect.right;
    default:
        return rect.bottom;
    }
}

LONG Coordinate(const RECT& rect, Side side)
{
    return Coordinate(const_cast<RECT&>(rect), side);
}

int NormalisedHit(int hit, const RECT& rect)
{
    if (hit < 0 || hit > 7)
        return hit;
    if (Width(rect) < 0)
        hit = Handle(hit).invertedX;
    if (Height(rect) < 0)
        hit = Handle(hit).invertedY;
    return hit;
}

Moved MovedCoordinates(int hit, RECT& rect)
{
    if (hit == 8)
        hit = 0;
    Moved moved;
    if (hit < 0 || hit > 7)
        return moved;
    const HandleInfo& handle = Handle(hit);
    if (handle.invertedX != hit)
        moved.x = &Coordinate(rect, handle.xFrom);
    if (handle.invertedY != hit)
        moved.y = &Coordinate(rect, handle.yFrom);
    return moved;
}

POINT ReferencePoint(int hit, const RECT& rect)
{
    RECT copy = rect;
    const Moved moved = MovedCoordinates(hit, copy);
    return POINT { moved.x != nullptr ? *moved.x : rect.left + std::abs(Width(rect)) / 2,
        moved.y != nullptr ? *moved.y : rect.top + std::abs(Height(rect)) / 2 };
}

bool LineMeetsSquare(POINT from, POINT to, POINT centre, int half)
{
    const RECT square { centre.x - half, centre.y - half, centre.x + half, centre.y + half };
    const bool alongX = std::abs(to.x - from.x) > std::abs(to.y - from.y);
    // The walk starts at the end with the smaller coordinate on the longer axis.
    if ((alongX ? from.x > to.x : from.y > to.y))
        std::swap(from, to);
    const LONG longer = alongX ? to.x - from.x : to.y - from.y;
    const LONG shorter = std::abs(alongX ? to.y - from.y : to.x - from.x);
    const LONG otherStep = (alongX ? to.y >= from.y : to.x >= from.x) ? 1 : -1;
    LONG error = longer / 2;
    POINT at = from;
    for (LONG i = 0; i <= longer; ++i) {
        if (Contains(square, at))
            return true;
        (alongX ? at.x : at.y) += 1;
        error -= shorter;
        if (error < 0) {
            error += longer;
            (alongX ? at.y : at.x) += otherStep;
        }
    }
    return false;
}

void KeepAspectRatio(int hit, RECT& r, const RECT& start)
{
    const double w0 = Width(start);
    const double h0 = Height(start);
    // A start rectangle without area has no ratio to keep.
    if (w0 == 0 || h0 == 0)
        return;
    const double w = Width(r);
    const double h = Height(r);
    const bool byWidth = std::abs(h0 - h) < std::abs(w0 - w);
    const double heightOfWidth = w / w0 * h0;
    const double widthOfHeight = h / h0 * w0;
    const auto setTop = [&] { r.top = Trunc(r.bottom - heightOfWidth); };
    const auto setBottom = [&] { r.bottom = Trunc(r.top + heightOfWidth); };
    const auto setLeft = [&] { r.left = Trunc(r.right - widthOfHeight); };
    const auto setRight = [&] { r.right = Trunc(r.left + widthOfHeight); };
    switch (hit) {
    case 0:
        byWidth ? setTop() : setLeft();
        break;
    case 1:
        byWidth ? setTop() : setRight();
        break;
    case 2:
        byWidth ? setBottom() : setRight();
        break;
    case 3:
        byWidth ? setBottom() : setLeft();
        break;
    case 4:
        setLeft();
        break;
    case 5:
        setBottom();
        break;
    case 6:
        setRight();
        break;
    case 7:
        setTop();
        break;
    default:
        break;
    }
}

void KeepSquare(int hit, RECT& r)
{
    const LONG w = Width(r);
    const LONG h = Height(r);
    // Equal extents widen a corner drag (hit 2 included).
    const bool byWidth = h < w;
    switch (hit) {
    case 0:
    case 1:
        if (byWidth)
            r.top = r.bottom - w;
        else if (hit == 0)
            r.left = r.right - h;
        else
            r.right = r.left + h;
        break;
    case 2:
    case 3:
        if (byWidth)
            r.bottom = r.top + w;
        else if (hit == 2)
            r.right = r.left + h;
        else
            r.left = r.right - h;
        break;
    case 4:
    case 6:
        r.right = r.left + h;
        break;
    case 5:
    case 7:
        r.bottom = r.top + w;
        break;
    default:
        break;
    }
}

void SnapLine(int hit, RECT& r)
{
    const bool endMoves = hit == 2;
    LONG& movingX = endMoves ? r.right : r.left;
    LONG& movingY = endMoves ? r.bottom : r.top;
    const LONG fixedX = endMoves ? r.left : r.right;
    const LONG fixedY = endMoves ? r.top : r.bottom;
    if (std::abs(movingX - fixedX) < std::abs(movingY - fixedY))
        movingX = fixedX;
    else
        movingY = fixedY;
}

} // namespace TrackerGeometry
