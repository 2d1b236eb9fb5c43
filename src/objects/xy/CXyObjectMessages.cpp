#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "core/RectGeometry.h"
#include "objects/xy/XyDrawingState.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/PageObjectPlace.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DoubleClickTime.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CDC.h"

#include <algorithm>

using xy_drawing::InViewer;

namespace {

constexpr int kClickGrow = 3;
constexpr int kViewTickMs = 100;
constexpr UINT kLastValuesLoaded = 0x8400;

POINT LParamPoint(LPARAM lParam)
{
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

const CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

// Previous point, next point and a point set: lParam holds the new point.
bool IsPointNotice(WPARAM kind)
{
    return kind == CVexa95View::kNoticePointBack || kind == CVexa95View::kNoticePointForward
        || kind == CVexa95View::kNoticeSetPoint;
}

} // namespace

bool CXyObject::IsOnCurrentPage() const
{
    const CGraphLayout* layout = LayoutHolding(*this);
    return layout != nullptr && layout->GetCurrentPage() == PageIndex;
}

POINT CXyObject::CursorPagePoint(const win::MSG& msg) const
{
    POINT point = msg.pt;
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    return POINT { point.x + scroll.x, point.y + scroll.y };
}

int CXyObject::OnMessage(win::MSG* msg)
{
    if (OwnerView == nullptr || msg == nullptr)
        return 0;
    const bool spin = m_itemSpin->GetSafeHwnd() != nullptr;
    if (!ScaleInfos.empty() && spin && IsOnCurrentPage()) {
        if (msg->message == WM_VSCROLL && msg->hwnd == m_itemSpin->GetSafeHwnd()) {
            RedrawItemList(msg);
            return 1;
        }
        if (msg->message == WM_MOUSEWHEEL && ScrollItemsByWheel(*msg))
            return 1;
    }
    if (msg->message == WM_LBUTTONDBLCLK) {
        ClickPending = 0;
        ClickElapsed = 0;
        ClickedChannel = -1;
        if (ToggleChannelVisible(msg) || ToggleChannelEmphasis(msg))
            return 1;
    }
    if (YScaleType == 2) {
        if (msg->message == WM_LBUTTONDOWN && PickItemChannel(msg)) {
            ClickElapsed = 0;
            ClickPending = 1;
            return 1;
        }
        if (msg->message == WM_TIMER && msg->wParam == CVexa95View::kViewTimerId && ClickPending && CountClickDelay())
            return 1;
    }
    if (msg->message == WM_COMMAND && LOWORD(msg->wParam) == kClearGraphCommand && !InViewer()
        && win::SendMessage(OwnerView->GetSafeHwnd(), CVexa95View::kCurrentObjectQuery) == ObjectIndex)
        return ClearGraph();
    if (msg->message == CVexa95View::kPageNotice && InViewer() && IsPointNotice(msg->wParam)) {
        SetCurrentRecord(static_cast<int>(msg->lParam));
        return 0;
    }
    if (msg->message == kLastValuesLoaded) {
        StartRebuild();
        return 0;
    }
    if (msg->message == WM_CONTEXTMENU && TakesContextMenu(*msg)) {
        const POINT at = LParamPoint(msg->lParam);
        ShowContextMenu(OwnerView, at.x, at.y);
        return 1;
    }
    if (msg->message == WM_LBUTTONDBLCLK && RectGeometry::Contains(DrawRect, CursorPagePoint(*msg)))
        return OnScaleDoubleClick(msg);
    return 0;
}

// Used whenever the wheel turns over the item list, moved or not.
bool CXyObject::ScrollItemsByWheel(const win::MSG& msg)
{
    POINT point = LParamPoint(msg.lParam);
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    if (!RectGeometry::Contains(ItemListArea, POINT { point.x + scroll.x, point.y + scroll.y }))
        return false;
    const int position = m_itemSpin->GetPos32();
    int next = position;
    if (GET_WHEEL_DELTA_WPARAM(msg.wParam) > 0) {
        if (position > 0)
            next = position - 1;
    } else if (position < static_cast<int>(ScaleInfos.size()) - VisibleItemLines) {
        next = position + 1;
    }
    if (next != position) {
        m_itemSpin->SetPos32(next);
        // The wheel's key states are no scroll code: SB_ENDSCROLL is MK_CONTROL's bit.
        win::MSG moved = msg;
        moved.message = WM_VSCROLL;
        moved.hwnd = m_itemSpin->GetSafeHwnd();
        moved.wParam = MAKEWPARAM(SB_THUMBPOSITION, unsigned(next));
        RedrawItemList(&moved);
    }
    return true;
}

// A single click becomes one only after the double-click time, counted in view ticks.
bool CXyObject::CountClickDelay()
{
    ClickElapsed += kViewTickMs;
    if (ClickElapsed <= static_cast<int>(win::GetDoubleClickTime()))
        return false;
    ClickElapsed = 0;
    ClickPending = 0;
    if (ClickedChannel >= 0 && ClickedChannel < static_cast<int>(ScaleInfos.size())
        && ClickedChannel != SelectedChannel) {
        SelectedChannel = ClickedChannel;
        Prepare(nullptr, nullptr);
        RepaintClipped();
    }
    return true;
}

void CXyObject::RepaintClipped()
{
    win::CDC* dc = GetClippedViewDC();
    if (dc == nullptr)
        return;
    RECT box {};
    if (ClipRegion.GetSafeHandle() != nullptr && ClipRegion.GetRgnBox(&box) != NULLREGION)
        OwnerView->InvalidateRect(&box, FALSE);
    ReleaseClippedViewDC(dc);
}

bool CXyObject::TakesContextMenu(const win::MSG& msg) const
{
    const CDisplayObjectHost* host = Host();
    if (host == nullptr || host->IsLayoutChangeMode() || !host->IsMeasuring())
        return false;
    if (msg.wParam != reinterpret_cast<WPARAM>(OwnerView->GetSafeHwnd()))
        return false;
    POINT point = LParamPoint(msg.lParam);
    OwnerView->ScreenToClient(&point);
    const POINT scroll = ViewScroll();
    return HitPlotArea(POINT { point.x + scroll.x, point.y + scroll.y }) != FALSE;
}

// Only lines at least partly inside the item lines count; an entry without a flag is passed over.
int CXyObject::HitItemLine(const win::MSG& msg, ItemShape shape, const std::vector<int>& flags) const
{
    const POINT point = LParamPoint(msg.lParam);
    if (!RectGeometry::Contains(DrawRect, CursorPagePoint(msg)) || !RectGeometry::Contains(ItemLinesRect, point))
        return -1;
    const int first = std::max(FirstItemLine(), 0);
    const auto offset = static_cast<LONG>(first * ItemLinePitch);
    for (std::size_t i = static_cast<std::size_t>(first); i < ItemSwatchRects.size() && i < flags.size(); ++i) {
        RECT line = RectGeometry::Offset(ItemSwatchRects[i], 0, -offset);
        if (line.bottom < ItemLinesRect.top || line.top > ItemLinesRect.bottom)
            continue;
        switch (shape) {
        case ItemShape::Swatch:
            line = RectGeometry::Inflated(line, kClickGrow, kClickGrow);
            break;
        case ItemShape::RightOfSwatch:
            line = RECT { line.right, line.top, ItemLinesRect.right, line.bottom };
            break;
        case ItemShape::WholeLine:
            line.right = ItemLinesRect.right;
            line = RectGeometry::Inflated(line, kClickGrow, kClickGrow);
            break;
        }
        if (RectGeometry::Contains(line, point))
            return static_cast<int>(i);
    }
    return -1;
}

int CXyObject::ToggleChannelVisible(win::MSG* msg)
{
    return ToggleItemFlag(msg, ItemShape::Swatch, ChannelVisible, false);
}

int CXyObject::ToggleChannelEmphasis(win::MSG* msg)
{
    return ToggleItemFlag(msg, ItemShape::RightOfSwatch, ChannelEmphasis, true);
}

int CXyObject::ToggleItemFlag(win::MSG* msg, ItemShape shape, std::vector<int>& flags, bool emphasis)
{
    const int entry = msg != nullptr && OwnerView != nullptr ? HitItemLine(*msg, shape, flags) : -1;
    if (entry < 0)
        return 0;
    int& flag = flags[static_cast<std::size_t>(entry)];
    flag = flag ? 0 : 1;
    for (CXyDraw* renderer : { m_live.get(), m_history.get() }) {
        if (emphasis)
            renderer->SetSeriesBold(entry, flag);
        else
            renderer->SetSeriesVisible(entry, flag);
    }
    StartRebuild();
    InvalidateOnPage(ItemLinesRect);
    return 1;
}

void CXyObject::InvalidateOnPage(const RECT& rect) const
{
    const POINT scroll = ViewScroll();
    const RECT moved = RectGeometry::Offset(rect, -scroll.x, -scroll.y);
    OwnerView->InvalidateRect(&moved, FALSE);
}

bool CXyObject::PickItemChannel(win::MSG* msg)
{
    ClickedChannel = -1;
    const int entry = msg != nullptr && OwnerView != nullptr ? HitItemLine(*msg, ItemShape::WholeLine, ChannelVisible) : -1;
    if (entry >= 0 && ChannelVisible[static_cast<std::size_t>(entry)])
        ClickedChannel = entry;
    return ClickedChannel >= 0 && ClickedChannel < static_cast<int>(ScaleInfos.size());
}

int CXyObject::RedrawItemList(win::MSG* msg)
{
    if (msg == nullptr || (msg->message == WM_VSCROLL && LOWORD(msg->wParam) == SB_ENDSCROLL))
        return 0;
    // Before the first layout there is no surface to draw on.
    if (!ItemMemDC.IsOffscreen())
        return 1;
    const COLORREF old = ItemMemDC.GetBkColor();
    ItemMemDC.FillSolidRect(&ItemLinesRect, TextBackground(&ItemMemDC));
    ItemMemDC.SetBkColor(old);
    DrawItemList(&ItemMemDC);
    const INT64 count = DataStore != nullptr ? DataStore->GetRecordCount() : 0;
    const INT64 record = count > 0 ? count - 1 : 0;
    DrawItemValues(&ItemMemDC, record, record + 1);
    DrawSplitFrame(&ItemMemDC);
    win::CDC* dc = GetClippedViewDC();
    ItemMemDC.Flush(dc);
    ReleaseClippedViewDC(dc);
    return 1;
}
