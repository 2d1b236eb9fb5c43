#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPaintFlags.h"
#include "ui/frame/DisplayDrawContext.h"
#include "ui/frame/GraphDrawing.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

bool PaintIsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

RECT PaintGrown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

} // namespace

void CTrendV4Object::Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE type)
{
    if (dc == nullptr)
        return;
    const bool printing = PaintIsPrintingDc(*dc);
    if (!printing) {
        const RECT own = PaintGrown(DrawRect);
        if (!dc->RectVisible(&own))
            return;
    }
    if (printing)
        ClipRegion.DeleteObject();
    else
        BuildClipRegion(dc, ClipRegion);
    m_draw->SetClipRegion(dc, &ClipRegion);
    if (MsgDisp)
        m_msg->SetClipRegion(dc, &ClipRegion);
    SelectClip(dc);
    const INT64 first = context != nullptr ? context->DisplayPoint : -1;
    const INT64 second = context != nullptr ? context->NewestRecord : -1;
    PaintContents(dc, first, second, type, 0);
    dc->SelectClipRgn(nullptr);
    ClipRegion.DeleteObject();
}

void CTrendV4Object::PaintContents(win::CDC* dc, INT64 first, INT64 second, int type, int noBackground)
{
    if (dc == nullptr)
        return;
    m_draw->SetClipRegion(dc, &ClipRegion);
    if (MsgDisp)
        m_msg->SetClipRegion(dc, &ClipRegion);
    SelectClip(dc);
    if (InViewer()) {
        PaintAtCursor(dc, type, noBackground);
        SelectClip(dc);
        return;
    }
    const COLORREF background = TextBackground(dc);
    const COLORREF oldBackground = dc->SetBkColor(background);
    if (type == kPaintWhole && !noBackground)
        FillObjectBackground(dc, background);
    const BOOL moved = PaintIsPrintingDc(*dc) ? FALSE : FollowNewest();
    if (type == kPaintUpdate && (moved || ScrollMoved)) {
        type = kPaintPlot;
        ScrollMoved = 0;
    }
    switch (type) {
    case kPaintScrolled:
        DrawTimeAxis(dc);
        PaintFullPlot(dc);
        break;
    case kPaintPlot:
        DrawItemValues(dc, first, second);
        DrawTimeAxis(dc);
        PaintFullPlot(dc);
        break;
    case kPaintWhole:
        DrawItemTable(dc);
        DrawItemValues(dc, first, second);
        DrawItemFrames(dc);
        DrawTimeAxis(dc);
        DrawYScales(dc);
        PaintFullPlot(dc);
        break;
    case kPaintUpdate:
        DrawItemValues(dc, first, second);
        if (PauseBaseTime == -1) {
            PaintNewRecords(dc);
            if (MsgDisp)
                m_msg->Paint(dc, 0);
        }
        break;
    default:
        break;
    }
    if (type != kPaintUpdate && MsgDisp)
        m_msg->Paint(dc, 1);
    dc->SetBkColor(oldBackground);
    SelectClip(dc);
}

// On the screen the plot keeps its picture; the full plot paint replaces it in one copy.
void CTrendV4Object::FillObjectBackground(win::CDC* dc, COLORREF background)
{
    if (!PaintIsPrintingDc(*dc)) {
        win::CRgn around;
        if (ClipRegion.GetSafeHandle() != nullptr) {
            around.CreateRectRgn(0, 0, 0, 0);
            around.CopyRgn(&ClipRegion);
        } else {
            const RECT own = LogicalRectToDevice(dc, PaintGrown(DrawRect));
            around.CreateRectRgnIndirect(&own);
        }
        const RECT plot = LogicalRectToDevice(dc, PlotRect);
        win::CRgn plotRegion;
        plotRegion.CreateRectRgnIndirect(&plot);
        around.CombineRgn(&around, &plotRegion, RGN_DIFF);
        dc->SelectClipRgn(&around);
    }
    dc->FillSolidRect(&DrawRect, background);
    dc->SetBkColor(background);
    SelectClip(dc);
}

int CTrendV4Object::PlotFlags(win::CDC* dc) const
{
    int flags = 0;
    if (VDispFlag)
        flags |= TREND_PAINT_STEPS;
    if (KyoukaiFlag)
        flags |= TREND_PAINT_NO_FRAME;
    if (PaintIsPrintingDc(*dc))
        flags |= TREND_PAINT_THIN_FRAME;
    return flags;
}

// One record before and after the window, so that the traces run to the plot's edges.
void CTrendV4Object::PaintFullPlot(win::CDC* dc)
{
    CDataMem* store = trend_condition::DataStore();
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    INT64 first = 0;
    INT64 last = count - 1;
    if (PauseBaseTime == -1) {
        first = ScrollRecord > 0 ? ScrollRecord - 1 : 0;
    } else if (store != nullptr) {
        first = store->FindRecordByTime(static_cast<int>(ScrollTime), 0);
        if (first > 0)
            --first;
        last = store->FindRecordByTime(static_cast<int>(ScrollTime + XTimeWidth), 0);
        if (last > 0)
            ++last;
        last = std::min(last, count - 1);
    }
    m_draw->Paint(dc, store, first, last, TREND_PAINT_FULL | PlotFlags(dc), TRUE);
    LastPaintedRecord = std::max<INT64>(last, 0);
}

// Straight to the screen: each trace continues from its last drawn point.
void CTrendV4Object::PaintNewRecords(win::CDC* dc)
{
    CDataMem* store = trend_condition::DataStore();
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    INT64 first = LastPaintedRecord;
    if (first < ScrollRecord)
        first = ScrollRecord > 0 ? ScrollRecord - 1 : 0;
    const INT64 last = count - 1;
    m_draw->Paint(dc, store, first, last, PlotFlags(dc), FALSE);
    LastPaintedRecord = std::max<INT64>(last, 0);
}
