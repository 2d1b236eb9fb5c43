#include "objects/meters/MeterDrawing.h"

#include "core/RectGeometry.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CDC.h"
#include "win/text/Cp932.h"

namespace meter_drawing {

namespace {

// Room past the right and bottom edges for what an object draws on them.
constexpr LONG kSurfaceSlack = 10;

} // namespace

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

void PaintThroughSurface(
    win::CDC* target, const CDisplayObjectInfo& object, bool keepPage, const std::function<void(win::CDC*)>& paint)
{
    if (IsPrintingDc(*target)) {
        paint(target);
        return;
    }
    const RECT& rect = object.DrawRect;
    CZmMemDC surface;
    if (!surface.BeginShown(
            target, RECT { rect.left, rect.top, rect.right + kSurfaceSlack, rect.bottom + kSurfaceSlack }))
        return;
    if (keepPage)
        CopyArea(&surface, target, rect);
    paint(&surface);
    page_overlaps::ExcludeOverlaps(object, target);
    CopyArea(target, &surface, rect);
    target->SelectClipRgn(nullptr);
}

std::string WholeCharactersThatFit(const win::CDC& dc, const std::string& text, int width)
{
    return win::CutToWidth(
        text, width, [&dc](std::string_view part) { return dc.GetTextExtent(std::string(part)).cx; });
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
