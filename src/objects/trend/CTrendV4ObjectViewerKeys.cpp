// The viewer's display cursor by keys and display points: Shift+Left and
// Shift+Right step it, Shift+Up and Shift+Down page the axis, a record set
// from outside moves it and re-centres the axis when the record lies outside.

#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CView.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds of the axis edge, cut toward zero, in ms.
INT64 EdgeMs(double seconds)
{
    return static_cast<INT64>(std::trunc(seconds)) * 1000;
}

// The cursor record's time in ms when it lies outside the axis; -1 inside it or without records.
INT64 CursorTimeOutsideAxis(const CTrendV4Object& trend)
{
    CDataMem* store = trend_condition::DataStore();
    if (store == nullptr || store->GetRecordCount() <= 0)
        return -1;
    const INT64 recordMs = store->GetRecordTimeMs(trend.CursorRecord);
    double start = 0;
    double end = 0;
    trend.GetTimeAxisRange(&start, &end, nullptr);
    return recordMs < EdgeMs(start) || recordMs > EdgeMs(end) ? recordMs : -1;
}

} // namespace

int CTrendV4Object::OnKeyStep(win::MSG* msg)
{
    const CGraphLayout* layout = OwnLayout();
    if (layout == nullptr || layout->GetCurrentPage() < 0 || !IsActiveObject() || !win::IsKeyDown(VK_SHIFT))
        return 0;
    CDataMem* store = trend_condition::DataStore();
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    switch (msg->wParam) {
    case VK_LEFT:
    case VK_RIGHT:
        if (msg->wParam == VK_LEFT && CursorRecord > 0)
            --CursorRecord;
        else if (msg->wParam == VK_RIGHT && CursorRecord < count - 1)
            ++CursorRecord;
        // Told even when the cursor already stood at the first or last record.
        SetCursorRecord(CursorRecord);
        TellCursorRecord(false);
        return 1;
    case VK_UP:
    case VK_DOWN:
        if (!ScrollTimeAxis(msg->wParam == VK_UP ? SB_PAGELEFT : SB_PAGERIGHT, 0, m_scrollBar.get()))
            return 0;
        RepaintMovedAxis();
        TellCursorRecord(true);
        return 1;
    default:
        return 0;
    }
}

// The axis goes half a width before the record: at that whole second when a record has it, else at the next
// record's second with the one before as start record, so that the traces reach the left edge.
void CTrendV4Object::SetCursorRecord(int record)
{
    CursorRecord = std::max(record, 0);
    const INT64 recordMs = CursorTimeOutsideAxis(*this);
    const bool outside = recordMs >= 0;
    if (outside) {
        CDataMem* store = trend_condition::DataStore();
        const INT64 axisStart = recordMs / 1000 - XTimeWidth / 2;
        const INT64 found = store->FindRecordByTime64(axisStart, 0, 0);
        const INT64 exact = store->FindRecordExact(static_cast<int>(axisStart), 0);
        ScrollTime = exact == -1 ? store->GetRecordTime(std::min(found + 1, store->GetRecordCount() - 1)) : axisStart;
        ScrollRecord = exact == -1 ? found : exact;
        SetTimeAxisStart(ScrollTime);
        FollowAxisWithBar();
        if (IsOnCurrentPage())
            InvalidateAxisAndPlot();
    }
    // The section cursors stay where they are unless the axis moved.
    if (AreCursorsActive())
        UpdateSectionCursors();
    if (!IsOnCurrentPage())
        return;
    ShowProvisionalSection();
    win::CDC* dc = GetClippedDC();
    if (dc == nullptr)
        return;
    const COLORREF old = dc->SetBkColor(TextBackground(dc));
    DrawItemValues(dc, CursorRecord, CursorRecord + 1);
    if (outside)
        DrawTimeAxis(dc);
    UpdateCursors(dc);
    dc->SetBkColor(old);
    ReleaseClippedDC(dc);
    ReadoutPending = 0;
}

// Nothing is drawn: the view repaints the page once every object has the point.
int CTrendV4Object::OnSyncPoint(win::MSG* msg)
{
    CursorRecord = static_cast<int>(msg->wParam);
    const INT64 recordMs = CursorTimeOutsideAxis(*this);
    if (recordMs >= 0) {
        CDataMem* store = trend_condition::DataStore();
        ScrollTime = std::max<INT64>(recordMs / 1000 - XTimeWidth / 2, store->GetRecordTime(0));
        ScrollRecord = store->FindRecordByTime64(ScrollTime, 0, 0);
        SetTimeAxisStart(ScrollTime);
        FollowAxisWithBar();
    }
    if (AreCursorsActive())
        UpdateSectionCursors();
    ReadoutPending = 1;
    return 0;
}

void CTrendV4Object::FollowAxisWithBar()
{
    ScrollPos = static_cast<int>(ScrollRecord);
    if (m_scrollBar->GetSafeHwnd() != nullptr)
        m_scrollBar->SetScrollPos(SB_CTL, ScrollPos, TRUE);
}

void CTrendV4Object::InvalidateAxisAndPlot()
{
    const POINT scroll = ViewScroll();
    RECT area { PlotRect.left - scroll.x, DrawRect.top - scroll.y, PlotRect.right - scroll.x,
        PlotRect.bottom - scroll.y };
    OwnerView->InvalidateRect(&area, FALSE);
}
