#include "objects/trend/TrendDrawing.h"

#include "core/DrawUtility.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

RECT LogicalRectToDevice(win::CDC* dc, const RECT& rect)
{
    RECT device = rect;
    LPtoDPForPreview(dc, device);
    return device;
}

namespace {

RECT Inflated(const RECT& rect, int by)
{
    return RECT { rect.left - by, rect.top - by, rect.right + by, rect.bottom + by };
}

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
        EdgeOn(dc, Inflated(rect, -1), EDGE_SUNKEN, side);
        EdgeOn(dc, Inflated(rect, 1), EDGE_RAISED, side);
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
    EdgeOn(dc, Inflated(rect, -half), EDGE_SUNKEN, side);
    EdgeOn(dc, Inflated(rect, width), EDGE_RAISED, side);
}
