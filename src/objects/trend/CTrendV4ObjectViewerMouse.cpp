// The viewer's display cursor under the mouse: a press in the plot's column
// puts it on the nearest record, a drag moves it and scrolls the axis at the
// plot's sides, and the view's notice of the press (0x83EF) takes the record.

#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "core/RectGeometry.h"
#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CView.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"

#include <array>
#include <cstdlib>

namespace {

// How far above the plot the mouse may stray before a drag ends.
constexpr int kDragBandAbove = 8;

POINT PointOf(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

} // namespace

// The view answers with the index of its active object; without a view no object counts as active.
bool CTrendV4Object::IsActiveObject() const
{
    return OwnerView != nullptr && OwnerView->SendMessage(kActiveObjectQuery, 0, 0) == ObjectIndex;
}

// While only the start is set, the window shows the cursor as the section's other end.
void CTrendV4Object::ShowProvisionalSection()
{
    if (LC_Section && SectionStart >= 0 && SectionEnd < 0)
        m_sectionWindow->SetPoints(SectionStart, CursorRecord, TRUE);
}

// The cursor record always goes to the view. The flag limits only the second message, the notice
// that lets other objects follow, which is also sent only while RealDouki is set.
void CTrendV4Object::TellCursorRecord(bool onlyWhileActive)
{
    OwnerView->SendMessage(kCursorRecordMessage, WPARAM(unsigned(CursorRecord)), 0);
    if (RealDouki && (!onlyWhileActive || IsActiveObject()))
        OwnerView->SendMessage(kPageNoticeMessage, kSetPointNotice, LPARAM(CursorRecord));
}

void CTrendV4Object::SelectPlotClip(win::CDC* dc)
{
    win::CRgn plot;
    BuildPlotClipRegion(dc, plot);
    // Selecting a region copies it, so the local one may go at the end. Without a region the null
    // pointer lifts the clip altogether.
    dc->SelectClipRgn(plot.GetSafeHandle() != nullptr ? &plot : nullptr);
}

int CTrendV4Object::OnCursorButtonDown(win::MSG* msg)
{
    if (!IsOnCurrentPage() || msg->hwnd != OwnerView->GetSafeHwnd())
        return 0;
    const POINT point = PointOf(msg->lParam);
    // Selection comes before the column test, so a press beside the plot can still select an
    // object.
    if (CGraphLayout* layout = OwnLayout())
        layout->ClickSelect(PageIndex, point, 0);
    // The column starts at the top of DrawRect, so that the handles above the plot can be grabbed
    // too.
    const RECT column { PlotRect.left, DrawRect.top, PlotRect.right, PlotRect.bottom };
    if (!RectGeometry::Contains(column, point))
        return 0;
    Dragging = DraggingCursor = 1;
    // CursorRecordFromPoint also moves the message's x onto the record, so it must run before
    // OnMouse for the cursor to snap there. The record waits in the display cursor; OnPageClick
    // copies it to CursorRecord.
    m_displayCursor->SetRecord(CursorRecordFromPoint(*m_displayCursor, msg));
    win::CDC* dc = GetClippedDC();
    if (dc != nullptr) {
        SelectPlotClip(dc);
        m_displayCursor->OnMouse(dc, msg);
        SelectClip(dc);
        if (CursorRecord >= 0)
            DrawItemValues(dc, CursorRecord, CursorRecord + 1);
        ReleaseClippedDC(dc);
    }
    ShowProvisionalSection();
    return 1;
}

// Also called by OnCursorMouseMove to end a drag that leaves the plot at the top or bottom.
int CTrendV4Object::OnCursorButtonUp(win::MSG*)
{
    if (!Dragging || !IsActiveObject())
        return 0;
    Dragging = DraggingCursor = 0;
    return 1;
}

int CTrendV4Object::OnCursorMouseMove(win::MSG* msg)
{
    if (!Dragging || msg->hwnd != OwnerView->GetSafeHwnd() || !IsActiveObject())
        return 0;
    const POINT point = PointOf(msg->lParam);
    const RECT band { PlotRect.left, PlotRect.top - kDragBandAbove, PlotRect.right, PlotRect.bottom };
    // Leaving above or below ends the drag: with the plot's top at 50, a y of 41 is outside the
    // band starting at 42. Beyond the left or right side each mouse move scrolls the axis by one
    // line step instead. When the axis cannot move any further, the code below puts the cursor on
    // the outermost visible record.
    if (!RectGeometry::Contains(band, point)) {
        if (point.x >= PlotRect.left && point.x <= PlotRect.right)
            return OnCursorButtonUp(msg);
        if (ScrollTimeAxis(point.x < PlotRect.left ? SB_LINELEFT : SB_LINERIGHT, 0, m_scrollBar.get())) {
            RepaintMovedAxis();
            TellCursorRecord(true);
            return 1;
        }
    }
    win::CDC* dc = GetClippedDC();
    if (dc == nullptr)
        return 1;
    SelectPlotClip(dc);
    if (DraggingCursor) {
        m_displayCursor->SetRecord(CursorRecordFromPoint(*m_displayCursor, msg));
        m_displayCursor->OnMouse(dc, msg);
    }
    SelectClip(dc);
    ReleaseClippedDC(dc);
    return 1;
}

// The nearest visible record; between two equally near ones the earlier.
INT64 CTrendV4Object::CursorRecordFromPoint(const CLineCursor& cursor, win::MSG* msg)
{
    CDataMem* store = trend_condition::DataStore();
    const INT64 count = store != nullptr ? store->GetRecordCount() : 0;
    if (count <= 0)
        return 0;
    double start = 0;
    double end = 0;
    GetTimeAxisRange(&start, &end, nullptr);
    const auto startMs = static_cast<INT64>(start * 1000);
    const auto endMs = static_cast<INT64>(end * 1000);
    const auto at = [store](INT64 ms) { return store->FindRecordByTime64(ms / 1000, static_cast<int>(ms % 1000), 0); };
    INT64 first = at(startMs);
    // The lookup may give a record before the left edge; the next one is then the first visible.
    if (store->GetRecordTimeMs(first) < startMs && first + 1 < count)
        ++first;
    INT64 last = at(endMs);
    if (store->GetRecordTimeMs(last) > endMs && last > first)
        --last;
    const POINT point = PointOf(msg->lParam);
    const auto pointMs = static_cast<INT64>((cursor.XToValue(point.x) + start) * 1000);
    INT64 record = 0;
    if (pointMs > store->GetRecordTimeMs(last)) {
        record = last;
    } else if (pointMs < store->GetRecordTimeMs(first)) {
        record = first;
    } else {
        const INT64 found = at(pointMs);
        record = found;
        INT64 best = std::llabs(store->GetRecordTimeMs(found) - pointMs);
        // The record found need not be the nearest. With records at 2000 and 3000 ms, a point at
        // 2700 gives 3000 whichever of them was found, and a point at 2500 gives 2000, since a tie
        // goes to the lower index.
        for (const INT64 neighbour : std::array<INT64, 2> { found - 1, found + 1 }) {
            if (neighbour < 0 || neighbour >= count)
                continue;
            const INT64 distance = std::llabs(store->GetRecordTimeMs(neighbour) - pointMs);
            if (distance < best || (distance == best && neighbour < record)) {
                record = neighbour;
                best = distance;
            }
        }
    }
    int milliseconds = 0;
    const INT64 seconds = store->GetRecordTime(record, &milliseconds);
    const int x = cursor.ValueToX(static_cast<double>(seconds) + milliseconds / 1000.0 - start);
    // Only the low word is replaced, so y stays; the mask keeps a negative x within 16 bits, and
    // PointOf restores its sign.
    msg->lParam = MAKELPARAM(unsigned(x) & 0xFFFF, HIWORD(msg->lParam));
    return record;
}

int CTrendV4Object::OnPageClick(win::MSG* msg)
{
    if (!AreCursorsActive() || !IsActiveObject() || !RectGeometry::Contains(DrawRect, PointOf(msg->lParam)))
        return 0;
    // The display cursor already holds the snapped record, so nothing is worked out from the point
    // again. CursorRecord must be set before the section window, the read-out and the view are
    // told, as all of them use it.
    CursorRecord = static_cast<int>(m_displayCursor->GetRecord());
    ShowProvisionalSection();
    if (win::CDC* dc = GetClippedDC()) {
        DrawItemValues(dc, CursorRecord, CursorRecord + 1);
        ReleaseClippedDC(dc);
    }
    TellCursorRecord(true);
    return 1;
}
