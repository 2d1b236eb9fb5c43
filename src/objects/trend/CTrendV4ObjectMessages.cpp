/*
 * Handles window messages for a trend chart: scrolling the item table and time axis, toggling
 * traces, choosing the displayed scale and opening the scale editors. OnMessage tries the handlers
 * in a fixed order and stops at the first that takes the message, so moving one changes who wins.
 * Item clicks and double clicks find their entry through HitItemRow. Under YScaleType 2 a click is
 * only remembered in ClickedScale and ClickPending, and view timer ticks carry it out later unless
 * a double click cancels it.
 */
#include "objects/trend/CTrendV4Object.h"

#include "app/CEnvironmentSettings.h"
#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/PageObjectPlace.h"
#include "win/kernel/DoubleClickTime.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"

#include <algorithm>

namespace {

constexpr int kClickGrow = 3;
constexpr int kViewTickMs = 100;

// The casts to short restore the sign: a coordinate of -10 arrives as 65526, and such values occur
// on a monitor left of or above the primary one.
POINT LParamPoint(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

bool IsFullScreen()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr && app->Settings().WindowStyle != 0;
}

} // namespace

CGraphLayout* CTrendV4Object::OwnLayout() const
{
    return LayoutHolding(*this);
}

// An object that no layout holds counts as not on the current page.
bool CTrendV4Object::IsOnCurrentPage() const
{
    const CGraphLayout* layout = OwnLayout();
    return layout != nullptr && layout->GetCurrentPage() == PageIndex;
}

// Starts from msg.pt, which is in screen coordinates, and adds the scroll offset to reach page
// coordinates. LParamPoint, by contrast, gives whatever coordinates the message itself uses.
POINT CTrendV4Object::CursorPagePoint(const win::MSG& msg) const
{
    POINT point = msg.pt;
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    return POINT { point.x + scroll.x, point.y + scroll.y };
}

// Returns nonzero when the message has been consumed.
int CTrendV4Object::OnMessage(win::MSG* msg)
{
    if (OwnerView == nullptr || msg == nullptr)
        return 0;
    const bool spin = m_itemSpin->GetSafeHwnd() != nullptr;
    if (!ScaleInfos.empty() && spin && IsOnCurrentPage()) {
        if (msg->message == WM_VSCROLL && msg->hwnd == m_itemSpin->GetSafeHwnd()) {
            OnItemScroll(msg);
            return 1;
        }
        if (msg->message == WM_MOUSEWHEEL && WheelItemTable(msg))
            return 1;
    }
    if (msg->message == kRefreshMessagesMessage && MsgDisp == 1)
        return RefreshMessages(msg);
    // The pending click is dropped first, so that the first half of a double click does not also
    // switch the scale. If no handler here takes the message, it goes on and can still reach
    // OnScaleDoubleClick.
    if (msg->message == WM_LBUTTONDBLCLK) {
        ClickElapsedMs = 0;
        ClickPending = 0;
        ClickedScale = -1;
        if (OnItemMarkDoubleClick(msg) || OnItemTextDoubleClick(msg) || OnMessageDoubleClick(msg))
            return 1;
    }
    if (YScaleType == 2) {
        if (msg->message == WM_LBUTTONDOWN && OnItemClick(msg)) {
            ClickElapsedMs = 0;
            ClickPending = 1;
            return 1;
        }
        // OnClickTick is reached only while a click is pending; other ticks pass on to the
        // handlers below.
        if (msg->message == WM_TIMER && msg->wParam == CVexa95View::kViewTimerId && ClickPending && OnClickTick())
            return 1;
    }
    const bool viewer = InViewer();
    if (viewer) {
        // An engaged optional ends the dispatch even when it holds 0; an empty one lets the
        // message continue.
        if (const std::optional<int> taken = OnViewerCommand(msg))
            return *taken;
    }
    if (msg->message == WM_HSCROLL && ScrollBarShown && m_scrollBar->GetSafeHwnd() != nullptr
        && msg->hwnd == m_scrollBar->GetSafeHwnd()) {
        if (viewer)
            return OnTimeScroll(msg);
        // The scroll message is consumed either way, but painting is needed only if the axis
        // moved.
        if (ScrollTimeAxis(LOWORD(msg->wParam), HIWORD(msg->wParam), m_scrollBar.get())) {
            win::CDC* dc = GetClippedDC();
            PaintContents(dc, ScrollRecord, ScrollRecord + 1, kPaintScrolled, 0);
            ReleaseClippedDC(dc);
        }
        return 1;
    }
    if (viewer) {
        if (const std::optional<int> taken = OnViewerInput(msg))
            return *taken;
    }
    if (msg->message == kSetTimeWidthMessage && OnSetTimeWidth(msg))
        return 1;
    // The cast gives null when the owner is another kind of view, and the tip is then skipped.
    const auto* view = dynamic_cast<const CVexa95View*>(OwnerView);
    if (MsgDisp && view != nullptr && view->GetToolTip() != nullptr && ShowMessageTip(msg))
        return 1;
    if (msg->message == WM_LBUTTONDBLCLK && !IsFullScreen() && RectGeometry::Contains(DrawRect, CursorPagePoint(*msg)))
        return OnScaleDoubleClick(msg);
    return 0;
}

// Consumed whenever the wheel turns over the item area, moved or not.
BOOL CTrendV4Object::WheelItemTable(win::MSG* msg)
{
    // For wheel messages lParam holds screen coordinates, unlike for button messages, so the point
    // has to be converted before it is compared with ItemAreaRect.
    POINT point = LParamPoint(msg->lParam);
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    point = POINT { point.x + scroll.x, point.y + scroll.y };
    if (!RectGeometry::Contains(ItemAreaRect, point))
        return FALSE;
    const int position = m_itemSpin->GetPos32();
    int next = position;
    // Each message moves one row, whatever the size of the delta. With 20 entries and 8 visible
    // rows the last position is 12; when all rows fit, position 0 stays put.
    if (GET_WHEEL_DELTA_WPARAM(msg->wParam) > 0) {
        if (position > 0)
            next = position - 1;
    } else if (position < static_cast<int>(ScaleInfos.size()) - ItemRowsVisible) {
        next = position + 1;
    }
    if (next != position) {
        m_itemSpin->SetPos32(next);
        // The wheel's key states are no scroll code: SB_ENDSCROLL is MK_CONTROL's bit.
        win::MSG moved = *msg;
        moved.message = WM_VSCROLL;
        moved.hwnd = m_itemSpin->GetSafeHwnd();
        moved.wParam = MAKEWPARAM(SB_THUMBPOSITION, unsigned(next));
        moved.lParam = LPARAM(m_itemSpin->GetSafeHwnd());
        OnItemScroll(&moved);
    }
    return TRUE;
}

// A single click becomes one only after the double-click time, counted in view ticks.
BOOL CTrendV4Object::OnClickTick()
{
    ClickElapsedMs += kViewTickMs;
    // With a double-click time of 500 ms, the fifth tick is still too early and the sixth, at 600,
    // completes the click.
    if (ClickElapsedMs <= static_cast<int>(win::GetDoubleClickTime()))
        return FALSE;
    ClickElapsedMs = 0;
    ClickPending = 0;
    // The range is checked again because ticks pass between the click and this point, and the
    // entries may have changed.
    if (ClickedScale >= 0 && ClickedScale < static_cast<int>(ScaleInfos.size()) && ClickedScale != SelectedScale) {
        // NewScale takes limits and unit from SelectedScale under YScaleType 2, so the choice must
        // be stored before Prepare and the repaint.
        SelectedScale = ClickedScale;
        Prepare(nullptr, nullptr);
        RepaintObject();
    }
    return TRUE;
}

// Only marks the bounding box of ClipRegion as invalid, without erasing the background; an empty
// region invalidates nothing.
void CTrendV4Object::RepaintObject()
{
    win::CDC* dc = GetClippedDC();
    if (dc == nullptr)
        return;
    RECT box {};
    if (ClipRegion.GetSafeHandle() != nullptr && ClipRegion.GetRgnBox(&box) != NULLREGION)
        OwnerView->InvalidateRect(&box, FALSE);
    ReleaseClippedDC(dc);
}

// Returns the index of the entry under the pointer, or -1. By default only the stored row
// rectangle counts; wholeRow extends it to the table's right edge, and textOnly takes just the
// part to its right.
int CTrendV4Object::HitItemRow(const win::MSG& msg, bool wholeRow, int grow, bool textOnly) const
{
    const POINT point = LParamPoint(msg.lParam);
    if (!RectGeometry::Contains(DrawRect, CursorPagePoint(msg)) || !RectGeometry::Contains(ItemTableRect, point))
        return -1;
    const int first = FirstItemRow();
    // Row rectangles are stored unscrolled. With the first row at 3 and a pitch of 20, a row
    // stored at 60 is tested at 0.
    const LONG shift = static_cast<LONG>(first * ItemRowPitch);
    const int count = static_cast<int>(std::min(ScaleInfos.size(), ItemRowRects.size()));
    for (int i = std::max(first, 0); i < count; ++i) {
        RECT row = ItemRowRects[static_cast<std::size_t>(i)];
        row.top -= shift;
        row.bottom -= shift;
        // Rows scrolled out of the table are skipped before growing, so the extra margin cannot
        // bring them back.
        if (row.bottom <= ItemTableRect.top || row.top >= ItemTableRect.bottom)
            continue;
        if (textOnly)
            row = RECT { row.right, row.top, ItemTableRect.right, row.bottom };
        else if (wholeRow)
            row.right = ItemTableRect.right;
        // Where grown rows overlap, the one with the lower index wins.
        if (RectGeometry::Contains(RectGeometry::Inflated(row, grow, grow), point))
            return i;
    }
    return -1;
}

// Toggles a trace's visibility. OnMessage tries this before the text handler, so the grown margin
// around the mark takes precedence over the text beside it.
BOOL CTrendV4Object::OnItemMarkDoubleClick(win::MSG* msg)
{
    const int entry = msg != nullptr ? HitItemRow(*msg, false, kClickGrow, false) : -1;
    if (entry < 0 || entry >= static_cast<int>(TraceShown.size()))
        return FALSE;
    int& shown = TraceShown[static_cast<std::size_t>(entry)];
    shown = shown ? 0 : 1;
    // TraceShown and m_draw each hold this state, so both have to be changed together.
    m_draw->SetChannelVisible(entry, shown);
    RepaintObject();
    return TRUE;
}

BOOL CTrendV4Object::OnItemTextDoubleClick(win::MSG* msg)
{
    const int entry = msg != nullptr ? HitItemRow(*msg, false, 0, true) : -1;
    if (entry < 0 || entry >= static_cast<int>(TraceBold.size()))
        return FALSE;
    int& bold = TraceBold[static_cast<std::size_t>(entry)];
    bold = bold ? 0 : 1;
    m_draw->SetChannelBold(entry, bold);
    RepaintObject();
    return TRUE;
}

// Remembers the clicked entry without switching to it yet. Entries whose trace is hidden are
// refused, which leaves the message to later handlers.
BOOL CTrendV4Object::OnItemClick(win::MSG* msg)
{
    ClickedScale = -1;
    const int entry = msg != nullptr ? HitItemRow(*msg, true, kClickGrow, false) : -1;
    if (entry >= 0 && entry < static_cast<int>(TraceShown.size()) && TraceShown[static_cast<std::size_t>(entry)])
        ClickedScale = entry;
    return ClickedScale >= 0 && ClickedScale < static_cast<int>(ScaleInfos.size()) ? TRUE : FALSE;
}

// Handled whether the dialog ended with OK or not.
BOOL CTrendV4Object::OnScaleDoubleClick(win::MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    const ScaleTarget target = FindScaleTarget(LParamPoint(msg->lParam));
    switch (target.kind) {
    case ScaleTarget::kTimeAxis:
        EditTimeAxis();
        return TRUE;
    case ScaleTarget::kYScale:
        EditYScale(target);
        return TRUE;
    default:
        return FALSE;
    }
}

// The time axis is tested first and wins where label areas overlap.
CTrendV4Object::ScaleTarget CTrendV4Object::FindScaleTarget(POINT point) const
{
    ScaleTarget target;
    RECT labels {};
    TimeScale.CalcLabelRect(labels);
    if (RectGeometry::Contains(labels, point)) {
        target.kind = ScaleTarget::kTimeAxis;
        return target;
    }
    for (std::size_t column = 0; column < YScales.size(); ++column) {
        YScales[column].CalcLabelRect(labels);
        if (!RectGeometry::Contains(labels, point))
            continue;
        int entry = -1;
        if (YScaleType == 2) {
            entry = SelectedScale;
        } else {
            // Several entries can share a column, and the lowest index stands for it, which is the
            // entry that created it. With EntryScale 0, 1, 0, column 0 gives entry 0.
            for (std::size_t i = 0; i < EntryScale.size() && i < ScaleInfos.size() && entry < 0; ++i)
                if (EntryScale[i] == static_cast<int>(column))
                    entry = static_cast<int>(i);
        }
        // Also covers a SelectedScale that no longer fits ScaleInfos.
        if (entry < 0 || entry >= static_cast<int>(ScaleInfos.size()))
            continue;
        target.kind = ScaleTarget::kYScale;
        target.column = static_cast<int>(column);
        target.entry = entry;
        return target;
    }
    return target;
}
