#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/TrendConditionAccess.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"

#include <algorithm>

// Whole save intervals per position, at least one second.
BOOL CTrendV4Object::ScrollTimeAxis(int code, int, win::CScrollBar* bar)
{
    if (ScrollMax <= 0)
        return FALSE;
    win::CScrollBar* target = bar != nullptr ? bar : m_scrollBar.get();
    if (InViewer())
        return ScrollRecords(code, target);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (target->GetSafeHwnd() != nullptr)
        target->GetScrollInfo(SB_CTL, &info, SIF_ALL);
    const int p0 = ScrollPos;
    CDataMem* store = trend_condition::DataStore();
    if (PauseBaseTime == -1) {
        PauseBaseTime = store != nullptr && store->GetRecordCount() > 0 ? store->GetRecordTime(0) : 0;
        PauseStartTime = Now();
    }
    switch (code) {
    case SB_LINEUP:
        ScrollPos -= 1;
        break;
    case SB_LINEDOWN:
        ScrollPos += 1;
        break;
    case SB_PAGEUP:
        ScrollPos = p0 - ScrollPage;
        break;
    case SB_PAGEDOWN:
        ScrollPos = p0 + ScrollPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollPos = info.nTrackPos;
        break;
    case SB_TOP:
        ScrollPos = 0;
        break;
    case SB_BOTTOM:
        ScrollPos = ScrollMax;
        break;
    case SB_ENDSCROLL:
        ScrollMoved = 1;
        if (ScrollPos == ScrollMax) {
            PauseBaseTime = PauseStartTime = -1;
            ScrollRangeChanged = 1;
        }
        return TRUE;
    default:
        return FALSE;
    }
    ScrollPos = std::clamp(ScrollPos, 0, ScrollMax);
    if (target->GetSafeHwnd() != nullptr)
        target->SetScrollPos(SB_CTL, ScrollPos, TRUE);
    if (ScrollPos == p0)
        return FALSE;
    ScrollTime = PauseBaseTime + static_cast<INT64>(ScrollPos) * ScrollSeconds();
    ScrollRecord = store != nullptr ? store->FindRecordByTime(static_cast<int>(ScrollTime), 0) : 0;
    SetTimeAxisStart(ScrollTime);
    ScrollMoved = 1;
    return TRUE;
}

// Only the item table again, drawn off screen and copied in one step.
BOOL CTrendV4Object::OnItemScroll(win::MSG* msg)
{
    if (msg == nullptr || LOWORD(msg->wParam) == SB_ENDSCROLL)
        return FALSE;
    // Before the first preparation pass there is no surface to draw on.
    if (!MemDC.IsOffscreen())
        return TRUE;
    const COLORREF old = MemDC.GetBkColor();
    MemDC.FillSolidRect(&ItemTableRect, TextBackground(&MemDC));
    MemDC.SetBkColor(old);
    CDataMem* store = trend_condition::DataStore();
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    // The viewer reads out its cursor's record, the measurement the newest one.
    const INT64 record = InViewer() ? CursorRecord : count > 0 ? count - 1 : 0;
    DrawItemTable(&MemDC);
    if (record >= 0)
        DrawItemValues(&MemDC, record, record + 1);
    DrawItemFrames(&MemDC);
    win::CDC* dc = GetClippedDC();
    MemDC.Flush(dc);
    ReleaseClippedDC(dc);
    return TRUE;
}

int CTrendV4Object::OnSetTimeWidth(win::MSG* msg)
{
    if (msg == nullptr)
        return 0;
    XTimeWidth = static_cast<int>(msg->lParam);
    Prepare(nullptr, nullptr);
    InvalidateObject(TRUE);
    return 0;
}

CTrendV4Object* CTrendV4Object::ResetData()
{
    if (InViewer()) {
        ResetViewerData();
        return this;
    }
    ScrollMax = -1;
    ScrollPos = 0;
    LastPaintedRecord = 0;
    ScrollMoved = 0;
    PauseBaseTime = -1;
    PauseStartTime = -1;
    if (m_scrollBar->GetSafeHwnd() != nullptr)
        m_scrollBar->SetScrollPos(SB_CTL, 0, FALSE);
    ScrollRecord = 0;
    return this;
}
