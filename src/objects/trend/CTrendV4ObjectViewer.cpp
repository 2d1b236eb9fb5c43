// The viewer's trend: a time axis counted in the records of the data store,
// three line cursors laid out with the plot, and the section window that
// follows the object's page.

#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/frame/CView.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

constexpr int kDisplayHandleStyle = 1;
constexpr int kSectionHandleStyle = 2;
constexpr int kLeastPageStep = 2;

CDisplayObjectHost* ViewerHost()
{
    return GetDisplayObjectHost();
}

bool HasRecords(const CDataMem* store)
{
    return store != nullptr && store->GetRecordCount() > 0;
}

} // namespace

bool CTrendV4Object::InViewer()
{
    const CDisplayObjectHost* host = ViewerHost();
    return host != nullptr && host->IsViewerProgram();
}

// The first layout with data starts at the first record, later ones where the user left the axis.
INT64 CTrendV4Object::RecordedAxisStart()
{
    // A ScrollTime of 0 means that no axis start has been chosen yet; without records the elapsed
    // origin serves.
    if (ScrollTime != 0)
        return ScrollTime;
    CDataMem* store = trend_condition::DataStore();
    return HasRecords(store) ? store->GetRecordTime(0) : ElapsedOrigin;
}

// The page step is the index of the record a quarter of the axis width after the first one. With a
// width of 60 s and a record every second that is 15 s, so record 15 and a step of 15. With one
// record per minute the lookup can give only 0 or 1, which is raised to 2.
void CTrendV4Object::SetUpRecordScrollBar()
{
    CDataMem* store = trend_condition::DataStore();
    ScrollMax = store != nullptr ? static_cast<int>(store->GetRecordCount()) : 0;
    ScrollPage = kLeastPageStep;
    if (HasRecords(store)) {
        const INT64 quarter = store->GetRecordTimeMs(0) + static_cast<INT64>(XTimeWidth) * 1000 / 4;
        const INT64 found = store->FindRecordByTime64(quarter / 1000, static_cast<int>(quarter % 1000), 0);
        ScrollPage = static_cast<int>(std::max<INT64>(found, kLeastPageStep));
    }
    // The scroll fields are filled in before the window test because paging by keys works from
    // them even when the bar has no window.
    ScrollPos = static_cast<int>(ScrollRecord);
    if (m_scrollBar->GetSafeHwnd() == nullptr)
        return;
    // A page of 0, so that the thumb reaches the last record.
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // ScrollMax is a count, while the bar runs over record indices, so its end is one less; an
    // empty store gives the range 0 to 0.
    info.nMax = std::max(ScrollMax - 1, 0);
    info.nPage = 0;
    info.nPos = ScrollPos;
    m_scrollBar->SetScrollInfo(SB_CTL, info, TRUE);
}

// The order matters: the cursors first get the rectangle and the axis range, then
// UpdateSectionCursors puts them on their records, and only then are the positions committed.
void CTrendV4Object::LayOutCursors()
{
    CursorRect = PlotRect;
    if (!KyoukaiFlag)
        CursorRect.top -= ScaleLengthForPrint(4, 0);
    // The cursor stands on the first record until the user or the display point moves it.
    if (CursorRecord < 0 && HasRecords(trend_condition::DataStore()))
        CursorRecord = 0;
    if (OwnerView == nullptr || !AreCursorsActive())
        return;
    // A new layout ends a drag in progress, since the plot under the mouse may have moved.
    Dragging = DraggingCursor = 0;
    double start = 0;
    double end = 0;
    GetTimeAxisRange(&start, &end, nullptr);
    // Only the display cursor gets a notify message, which OnViewerCommand passes to OnPageClick;
    // the section cursors get 0.
    m_displayCursor->Create(
        OwnerView, CursorRect, start, end, kCursorNotifyMessage, LC_ColorB, kDisplayHandleStyle, PS_SOLID);
    m_startCursor->Create(OwnerView, CursorRect, start, end, 0, LC_ColorS, kSectionHandleStyle, PS_SOLID);
    m_endCursor->Create(OwnerView, CursorRect, start, end, 0, LC_ColorE, kSectionHandleStyle, PS_SOLID);
    if (CDisplayObjectHost* host = ViewerHost()) {
        // A negative record means an end that is not set, so the host keeps the copy it has.
        if (SectionStart >= 0)
            host->SetSectionStartCopy(SectionStart);
        if (SectionEnd >= 0)
            host->SetSectionEndCopy(SectionEnd);
    }
    UpdateSectionCursors();
    ResetCursors();
}

// Every layout computes the section's statistics again.
void CTrendV4Object::RefreshSectionWindow()
{
    // Only the window is destroyed here; the dialog object stays and is still used below.
    CDisplayObjectHost* host = ViewerHost();
    if (host != nullptr && host->IsLayoutChangeMode() && m_sectionWindow->GetSafeHwnd() != nullptr)
        m_sectionWindow->DestroyWindow();
    // Layouts for a device other than the screen, such as a printer, leave the section window's
    // contents alone.
    if (DcKind != kScreen)
        return;
    std::vector<int> channels;
    GetChannels(channels);
    m_sectionWindow->SetChannels(channels, TRUE);
    m_sectionWindow->ClearSection(TRUE);
    m_sectionWindow->SetSection(SectionStart, SectionEnd, TRUE);
}

// Hidden with its page, the window comes back with it.
void CTrendV4Object::ShowSectionWindowWith(int show)
{
    // Hiding goes straight to the window. On the way back IsShown decides: a window for which it
    // is false stays hidden, and one already visible is not refreshed again.
    if (m_sectionWindow->GetSafeHwnd() == nullptr)
        return;
    const bool visible = m_sectionWindow->IsWindowVisible() != FALSE;
    if (!show) {
        if (visible)
            m_sectionWindow->ShowWindowCmd(SW_HIDE);
        return;
    }
    if (!m_sectionWindow->IsShown() || visible)
        return;
    m_sectionWindow->Refresh();
    m_sectionWindow->ShowWindowCmd(SW_SHOW);
    // Showing the window activates it, so the focus goes back to the view, where the cursor keys
    // are handled.
    if (OwnerView != nullptr)
        OwnerView->SetFocus();
}

// The start time stays, so that the next layout starts the axis there again.
void CTrendV4Object::ResetViewerData()
{
    Dragging = DraggingCursor = 0;
    // Unset is -1 because 0 is a valid record, the first one.
    SectionStart = SectionEnd = -1;
    ResetCursors();
    ScrollMax = -1;
    ScrollPos = 0;
    if (m_scrollBar->GetSafeHwnd() != nullptr)
        m_scrollBar->SetScrollPos(SB_CTL, 0, FALSE);
    ScrollRecord = 0;
    CursorRecord = 0;
}

// The cursor's value is in seconds from the axis start, with the milliseconds as a fraction: a
// record at 1005 s and 250 ms on an axis starting at 1000 gives 5.25. The record number is stored
// beside it, so that it need not be derived from the position again. Without records the cursor
// stays as it is.
void CTrendV4Object::PlaceCursorOn(CLineCursor& cursor, INT64 record, double axisStart)
{
    CDataMem* store = trend_condition::DataStore();
    if (!HasRecords(store))
        return;
    int milliseconds = 0;
    const INT64 seconds = store->GetRecordTime(record, &milliseconds);
    cursor.SetValue(static_cast<double>(seconds) - axisStart + milliseconds / 1000.0);
    cursor.SetRecord(record);
}

// Has to run after each change of the axis start, because the cursors hold offsets from that start
// and not absolute times.
void CTrendV4Object::UpdateSectionCursors()
{
    double start = 0;
    GetTimeAxisRange(&start, nullptr, nullptr);
    if (SectionStart >= 0)
        PlaceCursorOn(*m_startCursor, SectionStart, start);
    if (SectionEnd >= 0)
        PlaceCursorOn(*m_endCursor, SectionEnd, start);
    if (CursorRecord != -1)
        PlaceCursorOn(*m_displayCursor, CursorRecord, start);
}

void CTrendV4Object::ResetCursors()
{
    m_displayCursor->CommitPosition();
    if (!LC_Section)
        return;
    m_startCursor->CommitPosition();
    m_endCursor->CommitPosition();
}

void CTrendV4Object::DrawCursors(win::CDC* dc, BOOL handleOnly)
{
    if (dc == nullptr)
        return;
    SelectPlotClip(dc);
    m_displayCursor->Draw(dc, handleOnly);
    if (LC_Section) {
        if (SectionStart >= 0)
            m_startCursor->Draw(dc, handleOnly);
        if (SectionEnd >= 0)
            m_endCursor->Draw(dc, handleOnly);
    }
    // The object's own clip must be back before returning, since PaintAtCursor goes on to draw the
    // item values with the same device context.
    SelectClip(dc);
}

void CTrendV4Object::UpdateCursors(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    SelectPlotClip(dc);
    m_displayCursor->Update(dc, FALSE);
    if (LC_Section) {
        if (SectionStart >= 0)
            m_startCursor->Update(dc, FALSE);
        if (SectionStart >= 0 && SectionEnd >= 0)
            m_endCursor->Update(dc, FALSE);
    }
    SelectClip(dc);
}

// The reverse of PlaceCursorOn: a value of 5.25 on an axis starting at 1000 gives 1005250 ms,
// split into 1005 s and 250 ms. Either output pointer may be null.
INT64 CTrendV4Object::RecordTimeOfValue(const CLineCursor& cursor, INT64* seconds, short* milliseconds) const
{
    double start = 0;
    GetTimeAxisRange(&start, nullptr, nullptr);
    const auto timeMs = static_cast<INT64>((cursor.GetValue() + start) * 1000);
    if (seconds != nullptr)
        *seconds = timeMs / 1000;
    if (milliseconds != nullptr)
        *milliseconds = static_cast<short>(timeMs % 1000);
    return timeMs;
}
