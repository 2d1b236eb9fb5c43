// The viewer trend's section: its two points registered from the display
// cursor's record and cleared, their cursors, the statistics window beside
// the plot, and the export of a section's records.

#include "objects/trend/CTrendV4Object.h"

#include "core/MessageBoxes.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CRecordCsvHost.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The ids OnSectionCommand answers to; OnSectionPointCommand compares the start id again with the
// low word of wParam.
constexpr UINT kToggleSectionWindowCommand = 32855;
constexpr UINT kRegisterPointCommand = 32856;
constexpr UINT kClearSectionCommand = 32857;
constexpr UINT kSectionStartCommand = 32889;
constexpr UINT kSectionEndCommand = 32890;

// Null when no host is installed, so each caller tests the result before it copies a point there.
CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

} // namespace

// The point's cursor drawn through the object's context clipped to the plot: twice at one place it is gone.
void CTrendV4Object::DrawSectionCursor(CLineCursor& cursor)
{
    // Without a context nothing is drawn, and the section's points are still set or cleared by the
    // callers.
    win::CDC* dc = GetClippedDC();
    if (dc == nullptr)
        return;
    SelectPlotClip(dc);
    cursor.Draw(dc, FALSE);
    ReleaseClippedDC(dc);
}

// Stores the record, copies it to the host and moves the point's cursor there. A line already on
// the plot has to be erased by the caller first: once PlaceCursorOn has run, a draw lands at the
// new place and the old line would stay. With draw false the caller draws the line itself.
void CTrendV4Object::SetSectionPoint(bool start, INT64 record, bool draw)
{
    CLineCursor& cursor = start ? *m_startCursor : *m_endCursor;
    (start ? SectionStart : SectionEnd) = record;
    if (CDisplayObjectHost* host = Host()) {
        if (start)
            host->SetSectionStartCopy(record);
        else
            host->SetSectionEndCopy(record);
    }
    double axisStart = 0;
    GetTimeAxisRange(&axisStart, nullptr, nullptr);
    PlaceCursorOn(cursor, record, axisStart);
    cursor.CommitPosition();
    if (draw)
        DrawSectionCursor(cursor);
}

// Focus goes back to the owner view after the window is shown, so that keyboard input stays with
// the trend.
void CTrendV4Object::ShowSectionWindowNow()
{
    if (m_sectionWindow->GetSafeHwnd() == nullptr || SelectionDialogHide)
        return;
    m_sectionWindow->ShowWindowCmd(SW_SHOW);
    m_sectionWindow->SetShown(TRUE);
    OwnerView->SetFocus();
}

// Only a missing window is opened here. ShowSectionWindow also repositions, so calling it for an
// existing window would throw back one the user has moved.
void CTrendV4Object::OpenSectionWindowUnlessHidden()
{
    if (m_sectionWindow->GetSafeHwnd() == nullptr && !SelectionDialogHide)
        ShowSectionWindow();
}

// Successive calls go round: an unset start is set first, then an unset end, and with both set a
// new section begins. Registering records 100, 250 and 400 gives the points (100, -1), (100, 250)
// and (400, -1).
int CTrendV4Object::RegisterSectionPoint(win::MSG*)
{
    const INT64 record = m_displayCursor->GetRecord();
    bool bothSet = false;
    if (SectionStart < 0) {
        SetSectionPoint(true, record, true);
    } else if (SectionEnd < 0) {
        SetSectionPoint(false, record, true);
        bothSet = true;
    } else {
        // Both old lines are erased while their cursors still stand on them. The start is then
        // moved without drawing and drawn once at the end of this branch, while the end stays off
        // the plot.
        DrawSectionCursor(*m_startCursor);
        DrawSectionCursor(*m_endCursor);
        SetSectionPoint(true, record, false);
        m_endCursor->CommitPosition();
        SectionEnd = -1;
        if (CDisplayObjectHost* host = Host())
            host->SetSectionEndCopy(-1);
        DrawSectionCursor(*m_startCursor);
    }
    OpenSectionWindowUnlessHidden();
    if (bothSet) {
        // Statistics are computed only when the end has just completed the pair. Otherwise
        // ClearSection has to come before SetPoints, which moves the points but would leave the
        // previous section's statistics on display.
        m_sectionWindow->SetSection(SectionStart, SectionEnd, TRUE);
    } else {
        m_sectionWindow->ClearSection(TRUE);
        m_sectionWindow->SetPoints(SectionStart, SectionEnd, TRUE);
    }
    ShowSectionWindowNow();
    return 1;
}

// Sets the one point the command names and keeps the other, unlike RegisterSectionPoint, which
// chooses the point by what is already set.
int CTrendV4Object::OnSectionPointCommand(win::MSG* msg)
{
    const bool start = LOWORD(msg->wParam) == kSectionStartCommand;
    // Only a set point has a line to erase; drawing the cursor of an unset one would put a line on
    // the plot.
    if ((start ? SectionStart : SectionEnd) >= 0)
        DrawSectionCursor(start ? *m_startCursor : *m_endCursor);
    SetSectionPoint(start, m_displayCursor->GetRecord(), true);
    OpenSectionWindowUnlessHidden();
    m_sectionWindow->ClearSection(TRUE);
    m_sectionWindow->SetPoints(SectionStart, SectionEnd, TRUE);
    m_sectionWindow->SetSection(SectionStart, SectionEnd, TRUE);
    ShowSectionWindowNow();
    return 1;
}

// The window goes whatever "SelectionDialogHide" says.
int CTrendV4Object::ClearSection(win::MSG*)
{
    // The erasing has to come before the points become -1, because these tests decide which lines
    // are on the plot.
    if (SectionStart >= 0 || SectionEnd >= 0) {
        if (SectionStart >= 0)
            DrawSectionCursor(*m_startCursor);
        if (SectionEnd >= 0)
            DrawSectionCursor(*m_endCursor);
        m_startCursor->CommitPosition();
        m_endCursor->CommitPosition();
    }
    SectionStart = SectionEnd = -1;
    if (CDisplayObjectHost* host = Host()) {
        host->SetSectionStartCopy(-1);
        host->SetSectionEndCopy(-1);
    }
    m_sectionWindow->ClearSection(TRUE);
    m_sectionWindow->SetPoints(-1, -1, TRUE);
    if (m_sectionWindow->GetSafeHwnd() != nullptr) {
        m_sectionWindow->ShowWindowCmd(SW_HIDE);
        m_sectionWindow->SetShown(FALSE);
    }
    return 1;
}

// 32855 shows or hides the window whatever "SelectionDialogHide" says.
void CTrendV4Object::ToggleSectionWindow()
{
    // Creates the window on first use and moves it to its place by the plot on every toggle. It
    // remains uncreated for a non-screen object or one without an owner view, hence the handle
    // test.
    ShowSectionWindow();
    if (m_sectionWindow->GetSafeHwnd() == nullptr)
        return;
    if (m_sectionWindow->IsWindowVisible()) {
        m_sectionWindow->ShowWindowCmd(SW_HIDE);
        m_sectionWindow->SetShown(FALSE);
        return;
    }
    m_sectionWindow->Refresh();
    m_sectionWindow->ShowWindowCmd(SW_SHOW);
    m_sectionWindow->SetShown(TRUE);
    OwnerView->SetFocus();
}

// Printed copies have no window of their own.
void CTrendV4Object::ShowSectionWindow()
{
    if (DcKind != kScreen || OwnerView == nullptr)
        return;
    // The window is created once and then reused; later calls only put it back in place.
    if (m_sectionWindow->GetSafeHwnd() == nullptr && !m_sectionWindow->Create(OwnerView))
        return;
    PositionSectionWindow();
}

// Puts the window's top left corner at the plot's left edge, halfway down. A plot from 100 to 500
// on the screen gives 100 + 400 / 2 = 300. The zero size is ignored through SWP_NOSIZE.
BOOL CTrendV4Object::PositionSectionWindow()
{
    if (m_sectionWindow->GetSafeHwnd() == nullptr || OwnerView == nullptr)
        return FALSE;
    RECT plot = PlotRect;
    OwnerView->ClientToScreen(&plot);
    m_sectionWindow->SetWindowPos(nullptr, plot.left, plot.top + (plot.bottom - plot.top) / 2, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The outputs are left untouched when LC_Section is zero, so a caller has to test the result
// before reading them. Either pointer may be null.
int CTrendV4Object::GetSection(INT64* start, INT64* end)
{
    if (LC_Section) {
        if (start != nullptr)
            *start = SectionStart;
        if (end != nullptr)
            *end = SectionEnd;
    }
    return LC_Section;
}

// With point records the pair of them around the cursor, else the section's two points.
void CTrendV4Object::ExportSectionCsv()
{
    CRecordCsvHost* host = GetRecordCsvHost();
    if (host == nullptr)
        return;
    // Keeps the low 32 bits and extends their sign: 0x100000005 becomes 5 and 0xFFFFFFFF becomes
    // -1.
    const auto low = [](INT64 record) { return INT64(std::int32_t(record & 0xFFFFFFFF)); };
    if (PointInfos.size() < 2) {
        // One point alone is no section: nothing is written.
        if (SectionStart >= 0 && SectionEnd >= 0)
            host->ExportDataCsv(low(SectionStart), low(SectionEnd), KeikaDispFlag);
        return;
    }
    std::vector<INT64> records;
    for (const auto& point : PointInfos)
        records.push_back(low(point->RecordIndex));
    // Sorting makes neighbours in the list the pairs to test. Both bounds count and the first
    // match wins: points 30, 10, 20 with the cursor at 20 export 10 to 20, not 20 to 30.
    std::sort(records.begin(), records.end());
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        if (records[i] <= CursorRecord && CursorRecord <= records[i + 1]) {
            host->ExportDataCsv(records[i], records[i + 1], KeikaDispFlag);
            return;
        }
    }
    // Reached when the cursor lies before the first or after the last point record.
    ShowMessageBox(OwnerView, "ラインカーソルが範囲内にありません", "", MB_OK);
}

// An empty result tells the caller that the command is not one of the section's. The start and end
// commands share a handler that reads the id from the message again, so msg has to carry the same
// command.
std::optional<int> CTrendV4Object::OnSectionCommand(UINT command, win::MSG* msg)
{
    switch (command) {
    case kToggleSectionWindowCommand:
        ToggleSectionWindow();
        return 1;
    case kRegisterPointCommand:
        return RegisterSectionPoint(msg);
    case kSectionStartCommand:
    case kSectionEndCommand:
        return OnSectionPointCommand(msg);
    case kClearSectionCommand:
        return ClearSection(msg);
    default:
        return std::nullopt;
    }
}
