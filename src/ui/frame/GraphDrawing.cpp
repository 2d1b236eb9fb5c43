/*
 * Draws the grooved edges of plot frames and converts rectangles to device units. DrawFrameEdge
 * works in layers: first a pen line through the points EdgeLine gives, then a sunken edge inside
 * the rectangle and a raised one outside it. The same edge code picks the sides in every layer,
 * and the 3-D edges come last so that the pen line does not cover them.
 */
#include "ui/frame/GraphDrawing.h"

#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <array>
#include <cstddef>

RECT LogicalRectToDevice(win::CDC* dc, const RECT& rect)
{
    // The conversion works in place, so it is given a copy and the caller's rectangle stays as it
    // was.
    RECT device = rect;
    LPtoDPForPreview(dc, device);
    return device;
}

namespace {

// The rectangle comes by value because DrawEdge takes a pointer to one it may change.
void EdgeOn(win::CDC* dc, RECT rect, UINT edge, UINT edges)
{
    dc->DrawEdge(&rect, edge, edges);
}

// The points of the pen line along the edges: a single side stops half the width short of both corners,
// a corner or the whole rectangle runs through them.
std::size_t EdgeLine(const RECT& r, UINT edges, int half, std::array<POINT, 5>& points)
{
    const LONG l = r.left, t = r.top, rt = r.right, b = r.bottom;
    switch (edges) {
    case BF_TOP:
        // With left 10, right 110 and a pen 4 wide, half is 2 and the line runs from 12 to 108.
        points = { POINT { l + half, t }, POINT { rt - half, t } };
        return 2;
    case BF_BOTTOM:
        points = { POINT { l + half, b }, POINT { rt - half, b } };
        return 2;
    case BF_LEFT:
        points = { POINT { l, t + half }, POINT { l, b - half } };
        return 2;
    case BF_RIGHT:
        points = { POINT { rt, t + half }, POINT { rt, b - half } };
        return 2;
    case BF_RECT:
        // Polyline does not close a figure, so the first corner is repeated as the fifth point.
        points = { POINT { l, t }, POINT { rt, t }, POINT { rt, b }, POINT { l, b }, POINT { l, t } };
        return 5;
    case BF_TOPLEFT:
        points = { POINT { rt, t }, POINT { l, t }, POINT { l, b } };
        return 3;
    case BF_TOPRIGHT:
        points = { POINT { l, t }, POINT { rt, t }, POINT { rt, b } };
        return 3;
    case BF_BOTTOMLEFT:
        points = { POINT { l, t }, POINT { l, b }, POINT { rt, b } };
        return 3;
    case BF_BOTTOMRIGHT:
        points = { POINT { rt, t }, POINT { rt, b }, POINT { l, b } };
        return 3;
    default:
        return 0;
    }
}

} // namespace

void DrawFrameEdge(win::CDC* dc, const RECT& rect, UINT edges, COLORREF color, int penStyle, int width)
{
    if (dc == nullptr)
        return;
    // A thin frame needs no pen: for 10, 10, 110, 60 the sunken edge lies on 11, 11, 109, 59 and
    // the raised one on 9, 9, 111, 61.
    if (width <= 1) {
        EdgeOn(dc, RectGeometry::Inflated(rect, -1, -1), EDGE_SUNKEN, edges);
        EdgeOn(dc, RectGeometry::Inflated(rect, 1, 1), EDGE_RAISED, edges);
        return;
    }
    const int half = width / 2;
    std::array<POINT, 5> points {};
    const std::size_t count = EdgeLine(rect, edges, half, points);
    if (count > 0) {
        win::CPen pen(penStyle, width, color);
        win::CPen* old = dc->SelectObject(&pen);
        dc->Polyline(points.data(), static_cast<int>(count));
        // The pen is destroyed at the end of this block and has to leave the context before that.
        dc->SelectObject(old);
    }
    // The two edges are not symmetric: at width 4 the sunken one lies 2 inside the rectangle and
    // the raised one 4 outside.
    EdgeOn(dc, RectGeometry::Inflated(rect, -half, -half), EDGE_SUNKEN, edges);
    EdgeOn(dc, RectGeometry::Inflated(rect, width, width), EDGE_RAISED, edges);
}
