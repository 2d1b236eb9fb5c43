#include "objects/xy/CXyObject.h"

#include "objects/xy/XyDrawingState.h"
#include "ui/frame/DisplayDrawContext.h"
#include "ui/frame/GraphDrawing.h"
#include "ui/frame/PageObjectPlace.h"
#include "win/frame/CView.h"
#include "win/painting/CClientDC.h"

using xy_drawing::IsPrintingDc;
using xy_drawing::InViewer;

namespace {

RECT Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

} // namespace

void CXyObject::Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    if (dc == nullptr)
        return;
    const bool printing = IsPrintingDc(*dc);
    if (!printing) {
        const RECT own = Grown(DrawRect);
        if (!dc->RectVisible(&own)) {
            if (!InViewer())
                UpdateHistoryBitmap();
            return;
        }
    }
    if (printing)
        ClipRegion.DeleteObject();
    else
        BuildClipRegion(dc, ClipRegion);
    m_live->SetClipRegion(dc, &ClipRegion);
    SelectClip(dc);
    if (InViewer()) {
        // The page's draw comes before the point's notice: its marker must not stay behind on the plot.
        if (context != nullptr && context->DisplayPoint >= 0)
            CurrentRecord = static_cast<int>(context->DisplayPoint);
        DrawPlot(dc, flag);
    } else {
        const INT64 record = context != nullptr ? context->DisplayPoint : -1;
        const INT64 pointNumber = context != nullptr ? context->ScansTaken : 0;
        Paint(dc, record, pointNumber, flag);
    }
    dc->SelectClipRgn(nullptr);
    ClipRegion.DeleteObject();
}

void CXyObject::UpdateInBackground(const DisplayDrawContext*)
{
    if (!InViewer())
        UpdateHistoryBitmap();
}

void CXyObject::BuildClipRegion(win::CDC* dc, win::CRgn& region)
{
    region.DeleteObject();
    if (DcKind != kScreen || dc == nullptr)
        return;
    const RECT own = LogicalRectToDevice(dc, Grown(DrawRect));
    region.CreateRectRgnIndirect(&own);
    win::CRgn covering;
    BuildOverlapRegion(dc, covering);
    if (covering.GetSafeHandle() != nullptr)
        region.CombineRgn(&region, &covering, RGN_DIFF);
}

void CXyObject::BuildOverlapRegion(win::CDC*, win::CRgn& region)
{
    region.DeleteObject();
    if (DcKind != kScreen)
        return;
    UniteCoveringObjects(*this, region);
}

win::CDC* CXyObject::GetClippedViewDC()
{
    if (OwnerView == nullptr)
        return nullptr;
    m_clippedDc = std::make_unique<win::CClientDC>(OwnerView);
    const POINT scroll = ViewScroll();
    m_clippedDc->SetViewportOrg(-scroll.x, -scroll.y);
    BuildClipRegion(m_clippedDc.get(), ClipRegion);
    SelectClip(m_clippedDc.get());
    return m_clippedDc.get();
}

void CXyObject::ReleaseClippedViewDC(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    dc->SelectClipRgn(nullptr);
    ClipRegion.DeleteObject();
    if (dc == m_clippedDc.get())
        m_clippedDc.reset();
}

POINT CXyObject::ViewScroll() const
{
    return ViewScrollOf(*this);
}
