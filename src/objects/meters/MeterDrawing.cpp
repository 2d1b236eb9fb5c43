#include "objects/meters/MeterDrawing.h"

#include "core/RectGeometry.h"
#include "win/painting/CDC.h"

namespace meter_drawing {

bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

RECT Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

void CopyArea(win::CDC* target, win::CDC* source, const RECT& area)
{
    if (RectGeometry::IsEmpty(area))
        return;
    target->BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, source, area.left, area.top,
        SRCCOPY);
}

UINT AlignmentOf(int format)
{
    switch (format) {
    case 0:
        return DT_LEFT;
    case 2:
        return DT_RIGHT;
    default:
        return DT_CENTER;
    }
}

} // namespace meter_drawing
