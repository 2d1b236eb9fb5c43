// The viewer's trend painting: the plot from the axis' start record to the
// record at its right edge, the cursors over it and the read-out of the
// cursor record; the time scroll bar counted in records.

#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPaintFlags.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/frame/CView.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

bool IsLayoutChangeMode()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr && host->IsLayoutChangeMode();
}

} // namespace

void CTrendV4Object::PaintAtCursor(win::CDC* dc, int type, int noBackground)
{
    const COLORREF background = TextBackground(dc);
    const COLORREF old = dc->SetBkColor(background);
    if (type == kPaintWhole && !noBackground) {
        FillObjectBackground(dc, background);
        ResetCursors();
    }
    if (type == kPaintWhole) {
        DrawItemTable(dc);
        DrawItemFrames(dc);
        if (!ReadoutPending) {
            UpdateSectionCursors();
            ResetCursors();
        }
        CDataMem* store = trend_condition::DataStore();
        const INT64 last = store != nullptr ? LastVisibleRecord(*store) : 0;
        DrawTimeAxis(dc);
        DrawYScales(dc);
        dc->SetBkColor(BackColor);
        m_draw->Paint(dc, store, ScrollRecord, last, TREND_PAINT_FULL | PlotFlags(dc), TRUE);
        if (MsgDisp)
            m_msg->Paint(dc, 1);
        dc->SetBkColor(background);
        if (AreCursorsActive() && !IsLayoutChangeMode())
            DrawCursors(dc, FALSE);
    }
    if (CursorRecord >= 0)
        DrawItemValues(dc, CursorRecord, CursorRecord + 1);
    dc->SetBkColor(old);
}

// The record at the axis' right edge, one more when it lies before the edge.
INT64 CTrendV4Object::LastVisibleRecord(CDataMem& store) const
{
    double end = 0;
    GetTimeAxisRange(nullptr, &end, nullptr);
    const auto endMs = static_cast<INT64>(end * 1000);
    INT64 last = store.FindRecordByTime64(endMs / 1000, static_cast<int>(endMs % 1000), 0);
    if (store.GetRecordCount() > 0 && store.GetRecordTimeMs(last) < endMs)
        ++last;
    return last;
}

// A position that has milliseconds puts the axis at its whole second.
BOOL CTrendV4Object::ScrollRecords(int code, win::CScrollBar* bar)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nTrackPos = ScrollPos;
    if (bar->GetSafeHwnd() != nullptr)
        bar->GetScrollInfo(SB_CTL, &info, SIF_ALL);
    int position = ScrollPos;
    switch (code) {
    case SB_LINELEFT:
        position -= 1;
        break;
    case SB_LINERIGHT:
        position += 1;
        break;
    case SB_PAGELEFT:
        position -= ScrollPage;
        break;
    case SB_PAGERIGHT:
        position += ScrollPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (info.nTrackPos == ScrollPos)
            return FALSE;
        position = info.nTrackPos;
        break;
    case SB_LEFT:
        position = 0;
        break;
    case SB_RIGHT:
        position = ScrollMax;
        break;
    case SB_ENDSCROLL:
        break;
    default:
        return FALSE;
    }
    // The last position is the last record held, as the bar's own range says.
    position = std::clamp(position, 0, ScrollMax - 1);
    ScrollPos = position;
    if (bar->GetSafeHwnd() != nullptr)
        bar->SetScrollPos(SB_CTL, position, TRUE);
    if (position == ScrollRecord)
        return FALSE;
    CDataMem* store = trend_condition::DataStore();
    if (store == nullptr)
        return FALSE;
    ScrollRecord = position;
    int milliseconds = 0;
    ScrollTime = store->GetRecordTime(position, &milliseconds);
    if (milliseconds != 0)
        ScrollRecord = store->FindRecordByTime64(ScrollTime, 0, 0);
    SetTimeAxisStart(ScrollTime);
    return TRUE;
}

int CTrendV4Object::OnTimeScroll(win::MSG* msg)
{
    ReadoutPending = 0;
    const int code = LOWORD(msg->wParam);
    if (code == SB_ENDSCROLL || code == SB_THUMBPOSITION)
        return 1;
    if (ScrollTimeAxis(code, HIWORD(msg->wParam), m_scrollBar.get()))
        RepaintMovedAxis();
    return 1;
}

// The handles lie above the plot, where the repaint does not reach: they go first.
void CTrendV4Object::RepaintMovedAxis()
{
    win::CDC* dc = GetClippedDC();
    if (dc == nullptr)
        return;
    if (AreCursorsActive() && !IsLayoutChangeMode())
        DrawCursors(dc, TRUE);
    PaintContents(dc, CursorRecord, CursorRecord + 1, kPaintWhole, 1);
    ReleaseClippedDC(dc);
}

// The viewer's history can be edited, so every marker is made again.
int CTrendV4Object::RefreshMessagesInViewer()
{
    m_msg->Redraw(1);
    if (IsOnCurrentPage())
        InvalidateObject(FALSE);
    return 0;
}

void CTrendV4Object::TakeAxisStart(INT64 start)
{
    CDataMem* store = trend_condition::DataStore();
    if (store != nullptr && store->GetRecordCount() > 0)
        start = std::max<INT64>(start, store->GetRecordTime(0));
    ScrollTime = start;
    ScrollRecord = store != nullptr ? store->FindRecordByTime64(start, 0, 0) : 0;
    Prepare(nullptr, nullptr);
    SetTimeAxisStart(start);
    ScrollPos = static_cast<int>(ScrollRecord);
    if (m_scrollBar->GetSafeHwnd() != nullptr)
        m_scrollBar->SetScrollPos(SB_CTL, ScrollPos, TRUE);
}
