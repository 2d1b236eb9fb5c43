// The viewer's XY graph: the loaded records never grow, so the plot is the
// history picture (or, on paper, every record drawn directly) with a marker
// on the record at the display point.

#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "core/RectGeometry.h"
#include "objects/xy/XyDrawingState.h"
#include "win/frame/CMenu.h"
#include "win/painting/CDC.h"

using xy_drawing::IsPrintingDc;

void CXyObject::DrawPlot(win::CDC* dc, int kind)
{
    if (dc == nullptr)
        return;
    const COLORREF background = TextBackground(dc);
    const COLORREF old = dc->SetBkColor(background);
    const bool fast = (kind & kFastRedraw) != 0;
    if (!fast) {
        if (kind == 0)
            FillAroundPlot(dc, background);
        DrawItemList(dc);
    }
    // The values follow the display point as the marker does, in a fast redraw too.
    DrawItemValues(dc, CurrentRecord, INT64(CurrentRecord) + 1);
    if (!fast) {
        DrawSplitFrame(dc);
        DrawXScale(dc);
        DrawYScales(dc);
    }
    DrawViewerPlotArea(dc);
    DrawRecordMark(dc, CurrentRecord);
    dc->SetBkColor(old);
}

// On the screen the plot is left out, so that it does not flash before its picture comes.
void CXyObject::FillAroundPlot(win::CDC* dc, COLORREF background)
{
    const bool screen = !IsPrintingDc(*dc);
    if (screen)
        dc->ExcludeClipRect(&PlotRect);
    dc->FillSolidRect(&DrawRect, background);
    if (screen)
        SelectClip(dc);
}

void CXyObject::DrawViewerPlotArea(win::CDC* dc)
{
    if (PaintsPlotStandIn(dc))
        return;
    if (IsPrintingDc(*dc)) {
        PrintEveryRecord(dc);
        return;
    }
    CopyHistoryPicture(dc);
    DrawPlotFrame(dc, kLiveRenderer, 0);
}

void CXyObject::PrintEveryRecord(win::CDC* dc)
{
    DrawPlotBase(dc, kLiveRenderer);
    if (DataStore != nullptr) {
        const INT64 first = DataStore->GetFirstIndex();
        const INT64 last = DataStore->GetRecordCount() - 1;
        if (first <= last)
            DrawTraces(dc, kLiveRenderer, DataStore, first, last, TRUE, 1);
    }
    DrawPlotFrame(dc, kLiveRenderer, 1);
}

BOOL CXyObject::HitPlotArea(POINT point) const
{
    return RectGeometry::Contains(PlotRect, point) ? TRUE : FALSE;
}

void CXyObject::SetCurrentRecord(int record)
{
    CurrentRecord = record < 0 ? 0 : record;
    if (!IsOnCurrentPage())
        return;
    win::CDC* dc = GetClippedViewDC();
    if (dc == nullptr)
        return;
    m_live->SetClipRegion(dc, &ClipRegion);
    DrawRecordMark(dc, CurrentRecord);
    ReleaseClippedViewDC(dc);
}

// The viewer keeps what was recorded: no clearing, and no separator left standing alone.
void CXyObject::AdaptViewerMenu(win::CMenu& popup) const
{
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        if (popup.GetMenuItemID(i) != kClearGraphCommand)
            continue;
        popup.DeleteMenu(UINT(i), MF_BYPOSITION);
        if (i > 0 && (popup.GetMenuState(UINT(i - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            popup.DeleteMenu(UINT(i - 1), MF_BYPOSITION);
        return;
    }
}
