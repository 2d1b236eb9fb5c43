/*
 * Works out where the trend may paint and hands out a client DC limited to that area. The clip is
 * the object's rectangle minus the opaque objects above it, kept in ClipRegion, which SelectClip
 * puts into a DC. GetClippedDC and ReleaseClippedDC must be paired, as nested calls share one DC
 * and a depth count. The invalidate methods turn page coordinates into client coordinates before
 * they ask the view to repaint.
 */
#include "objects/trend/CTrendV4Object.h"

#include "ui/frame/PageObjectPlace.h"
#include "ui/frame/GraphDrawing.h"
#include "win/frame/CView.h"
#include "win/painting/CClientDC.h"

namespace {

constexpr int kPlotBandMargin = 5;
constexpr int kPrintPlotBandMargin = 9;

bool ClipIsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

// Rectangle regions leave out their right and bottom edges. One more unit keeps those edges
// paintable: 10 to 20 becomes 10 to 21, which covers 20 as well.
RECT Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

} // namespace

// Opaque objects placed above this one are never painted over; straight lines
// and transparent objects are drawn again over it instead.
void CTrendV4Object::GetCoveringRegion(win::CDC* dc, win::CRgn& region)
{
    // Emptied first, so that an early return leaves a null handle, which callers read as nothing
    // to subtract.
    region.DeleteObject();
    if (dc == nullptr || ClipIsPrintingDc(*dc))
        return;
    UniteCoveringObjects(*this, region);
}

void CTrendV4Object::BuildClipRegion(win::CDC* dc, win::CRgn& region)
{
    region.DeleteObject();
    // For printing and preview the region stays null, and SelectClip then removes the clip
    // altogether.
    if (dc == nullptr || ClipIsPrintingDc(*dc))
        return;
    const RECT own = LogicalRectToDevice(dc, Grown(DrawRect));
    region.CreateRectRgnIndirect(&own);
    win::CRgn covering;
    GetCoveringRegion(dc, covering);
    if (covering.GetSafeHandle() != nullptr)
        region.CombineRgn(&region, &covering, RGN_DIFF);
}

// The plot with the message strip above it, which boxes may overhang at both sides.
void CTrendV4Object::BuildPlotClipRegion(win::CDC* dc, win::CRgn& region)
{
    region.DeleteObject();
    if (dc == nullptr || ClipIsPrintingDc(*dc))
        return;
    const int margin = DcKind != kScreen ? kPrintPlotBandMargin : kPlotBandMargin;
    const RECT plot = LogicalRectToDevice(dc, Grown(PlotRect));
    // The strip ends at PlotRect.top, where the plot's own rectangle begins, so only its right
    // side needs the extra unit.
    const RECT band = LogicalRectToDevice(
        dc, RECT { PlotRect.left - margin, DrawRect.top, PlotRect.right + margin + 1, PlotRect.top });
    region.CreateRectRgnIndirect(&plot);
    win::CRgn strip;
    strip.CreateRectRgnIndirect(&band);
    region.CombineRgn(&region, &strip, RGN_OR);
    win::CRgn covering;
    GetCoveringRegion(dc, covering);
    if (covering.GetSafeHandle() != nullptr)
        region.CombineRgn(&region, &covering, RGN_DIFF);
}

win::CDC* CTrendV4Object::GetClippedDC()
{
    if (OwnerView == nullptr)
        return nullptr;
    // A non-null result must be matched by one ReleaseClippedDC; the null return above is not
    // counted.
    ++m_clippedDepth;
    if (m_clippedDc != nullptr)
        return m_clippedDc.get();
    m_clippedDc = std::make_unique<win::CClientDC>(OwnerView);
    const POINT scroll = ViewScroll();
    // The origin must be shifted before BuildClipRegion, which converts page coordinates to device
    // units through this DC.
    m_clippedDc->SetViewportOrg(-scroll.x, -scroll.y);
    BuildClipRegion(m_clippedDc.get(), ClipRegion);
    SelectClip(m_clippedDc.get());
    return m_clippedDc.get();
}

void CTrendV4Object::ReleaseClippedDC(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    // After two GetClippedDC calls the first release lowers the depth to 1 and only selects the
    // clip again; the second reaches 0 and falls through to the cleanup. A DC from elsewhere fails
    // the first test and leaves the depth untouched.
    if (dc == m_clippedDc.get() && --m_clippedDepth > 0) {
        SelectClip(dc);
        return;
    }
    dc->SelectClipRgn(nullptr);
    ClipRegion.DeleteObject();
    if (dc == m_clippedDc.get())
        m_clippedDc.reset();
}

void CTrendV4Object::InvalidatePlot(BOOL erase)
{
    if (OwnerView == nullptr)
        return;
    const POINT scroll = ViewScroll();
    // The view expects client coordinates: a plot edge at 300 with the page scrolled by 120 lies
    // at 180.
    RECT rect { PlotRect.left - scroll.x, PlotRect.top - scroll.y, PlotRect.right - scroll.x,
        PlotRect.bottom - scroll.y };
    OwnerView->InvalidateRect(&rect, erase);
}

void CTrendV4Object::InvalidateObject(BOOL erase)
{
    if (OwnerView == nullptr)
        return;
    const POINT scroll = ViewScroll();
    RECT rect { DrawRect.left - scroll.x, DrawRect.top - scroll.y, DrawRect.right - scroll.x,
        DrawRect.bottom - scroll.y };
    OwnerView->InvalidateRect(&rect, erase);
}
