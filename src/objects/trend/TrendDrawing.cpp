#include "objects/trend/TrendDrawing.h"

#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

RECT LogicalRectToDevice(win::CDC* dc, const RECT& rect)
{
    RECT device = rect;
    LPtoDPForPreview(dc, device);
    return device;
}

namespace {

void EdgeOn(win::CDC* dc, RECT rect, UINT edge, UINT side)
{
    dc->DrawEdge(&rect, edge, side);
}

} // namespace

void DrawFrameEdge(win::CDC* dc, const RECT& rect, UINT side, COLORREF color, int penStyle, int width)
{
    if (dc == nullptr)
        return;
    if (width <= 1) {
        EdgeOn(dc, RectGeometry::Inflated(rect, -1, -1), EDGE_SUNKEN, side);
        EdgeOn(dc, RectGeometry::Inflated(rect, 1, 1), EDGE_RAISED, side);
        return;
    }
    const int half = width / 2;
    win::CPen pen(penStyle, width, color);
    win::CPen* old = dc->SelectObject(&pen);
    if (side == BF_LEFT || side == BF_RIGHT) {
        const LONG x = side == BF_LEFT ? rect.left : rect.right;
        dc->MoveTo(x, rect.top + half);
        dc->LineTo(x, rect.bottom - half);
    } else {
        const LONG y = side == BF_TOP ? rect.top : rect.bottom;
        dc->MoveTo(rect.left + half, y);
        dc->LineTo(rect.right - half, y);
    }
    dc->SelectObject(old);
    EdgeOn(dc, RectGeometry::Inflated(rect, -half, -half), EDGE_SUNKEN, side);
    EdgeOn(dc, RectGeometry::Inflated(rect, width, width), EDGE_RAISED, side);
}
