/*
 * Shows a row of text panes and keeps them current. Pane positions are not stored: GetItemRect
 * works them out from the client area, the borders and the panes' widths and styles, and painting
 * and invalidation both use it, so they agree on where a pane is. OnUpdateCmdUI asks a frame about
 * each pane's command and passes the answers to the ordinary setters, which repaint only when a
 * value differs. While a modal window is up, the bar's timer messages drive that update.
 */
#include "win/frame/CStatusBar.h"

#include "win/frame/CCmdUI.h"
#include "win/frame/CFrameWnd.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CPaintDC.h"

#include <QApplication>

#include <algorithm>

namespace win {
namespace {

// Room inside a pane's edges on each side, and between panes.
constexpr int kPanePadding = 3;
constexpr int kPaneGap = 2;

// Right and bottom edges are exclusive: a pane ending at 100 does not overlap an area starting at
// 100.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // Set before the bar is created, so that a layout made during creation already counts the
    // borders.
    SetBorders(0, 2, 0, 0);
    return CreateBar(parent, style, id);
}

BOOL CStatusBar::SetIndicators(const std::vector<UINT>& ids)
{
    // The panes start over from their defaults, so texts, widths and styles set earlier are lost.
    m_panes.clear();
    for (const UINT id : ids) {
        Pane pane;
        pane.id = id;
        m_panes.push_back(pane);
    }
    // A separator in front becomes the borderless pane that takes the room the others leave.
    if (!m_panes.empty() && m_panes.front().id == ID_SEPARATOR)
        m_panes.front().style = SBPS_STRETCH | SBPS_NOBORDERS;
    Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    // When several panes share an ID, the leftmost one is found.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].id == id)
            return i;
    }
    return -1;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount()) {
        id = 0;
        style = 0;
        width = 0;
        return;
    }
    const Pane& pane = m_panes[std::size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[std::size_t(index)];
    // Clamped before the comparison, so a width of -5 for a pane already 0 wide does not count as
    // a move.
    const int newWidth = std::max(width, 0);
    // A new width moves the panes beside it; a new style changes this pane alone.
    const bool moves = pane.width != newWidth;
    const bool restyled = pane.style != style;
    pane.id = id;
    pane.style = style;
    pane.width = newWidth;
    if (moves)
        Invalidate();
    else if (restyled)
        InvalidatePane(index);
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    // OnUpdateCmdUI comes through here on each update, so an unchanged style must not cause a
    // repaint.
    if (index < 0 || index >= GetCount() || m_panes[std::size_t(index)].style == style)
        return;
    m_panes[std::size_t(index)].style = style;
    InvalidatePane(index);
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    if (m_panes[std::size_t(index)].text != text) {
        m_panes[std::size_t(index)].text = text;
        // Without update the new text is stored but appears only when something else repaints the
        // pane.
        if (update)
            InvalidatePane(index);
    }
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[std::size_t(index)].text : std::string();
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT {};
    // The rectangle is already zeroed here, so a bad index gives an empty one.
    if (index < 0 || index >= GetCount())
        return;
    RECT client;
    GetClientRect(&client);
    const RECT borders = GetBorders();
    const int top = borders.top;
    // Keeps the height from going negative when the bar is lower than its borders.
    const int bottom = std::max<int>(top, client.bottom - borders.bottom);
    // Fixed panes stand from the right edge; the stretching one takes what is left.
    int right = client.right - borders.right;
    std::vector<RECT> rects(m_panes.size());
    int stretching = -1;
    // A fixed pane's place depends on the panes to its right, so the walk goes from last to first.
    // If several panes stretch, the leftmost gets the room and the others keep empty rectangles.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const Pane& pane = m_panes[std::size_t(i)];
        if (pane.style & SBPS_STRETCH) {
            stretching = i;
            continue;
        }
        // With right at 400, a pane of width 50 is 56 wide outside and spans 344 to 400; the next
        // one ends at 342.
        const int outer = pane.width + 2 * kPanePadding;
        rects[std::size_t(i)] = RECT { right - outer, top, right, bottom };
        right -= outer + kPaneGap;
    }
    // When the fixed panes use up the whole width, the stretching pane shrinks to zero width
    // instead of turning inside out.
    if (stretching >= 0)
        rects[std::size_t(stretching)] = RECT { borders.left, top, std::max<int>(borders.left, right), bottom };
    *rect = rects[std::size_t(index)];
}

SIZE CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    const RECT borders = GetBorders();
    // The sample has a tall letter and one with a descender, so the height fits both. With text 15
    // high, a top border of 2 and a bottom border of 0, the bar is 2 + 15 + 6 = 23 high.
    const SIZE text = MeasureText("Ag");
    int width = 0;
    for (const Pane& pane : m_panes)
        width += pane.width + 2 * kPanePadding + kPaneGap;
    return SIZE { width, borders.top + text.cy + 2 * kPanePadding + borders.bottom };
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].id == ID_SEPARATOR)
            continue;
        CCmdUI ui(m_panes[std::size_t(i)].id);
        target->UpdateCommandUI(ui);
        // A pane whose command nobody answers keeps the text and style set by hand.
        if (!ui.IsAnswered())
            continue;
        // The handler may have changed the pane's width and style.
        const UINT style = m_panes[std::size_t(i)].style;
        // Only the disabled bit changes; borders and stretching stay as the handler left them.
        SetPaneStyle(i, ui.IsEnabled() ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
        if (ui.HasText())
            SetPaneText(i, ui.GetText());
    }
}

void CStatusBar::InvalidatePane(int index)
{
    RECT rect;
    GetItemRect(index, &rect);
    // No erase is asked for, because Paint fills the background itself.
    InvalidateRect(&rect, FALSE);
}

// Only the panes that the update area touches are drawn again.
void CStatusBar::Paint()
{
    CPaintDC dc(this);
    const RECT area = dc.m_rcPaint;
    // This fill must come first: WM_ERASEBKGND is answered without drawing, so old text would
    // otherwise show through.
    dc.FillSolidRect(&area, GetSysColor(COLOR_BTNFACE));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[std::size_t(i)];
        RECT rect;
        GetItemRect(i, &rect);
        if (!Overlap(rect, area))
            continue;
        if (!(pane.style & SBPS_NOBORDERS)) {
            // A popped-out pane has its light edge at the top left and looks raised; the others
            // swap the colours and look sunken.
            const bool out = (pane.style & SBPS_POPOUT) != 0;
            dc.Draw3dRect(&rect, GetSysColor(out ? COLOR_3DHILIGHT : COLOR_3DSHADOW),
                GetSysColor(out ? COLOR_3DSHADOW : COLOR_3DHILIGHT));
        }
        // A disabled pane keeps its border but hides its text. The text stays stored and shows
        // again once the pane is enabled.
        if (pane.style & SBPS_DISABLED)
            continue;
        RECT inside { rect.left + kPanePadding, rect.top, rect.right - kPanePadding, rect.bottom };
        dc.DrawText(pane.text, &inside, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // The message ends here, since Paint has already drawn the whole bar.
        Paint();
        return 0;
    }
    // The paint fills the whole update area itself.
    if (message == WM_ERASEBKGND)
        return 1;
    // The application's idle pass stands still while a window is modal: the bar's own tick keeps its panes
    // (the clock among them) current then.
    if (message == WM_TIMER && QApplication::activeModalWidget() != nullptr) {
        if (CFrameWnd* frame = GetDockingFrame())
            OnUpdateCmdUI(frame);
    }
    // Timer messages go on to the base class even after the update above, so its own timer
    // handling still runs.
    return CControlBar::WindowProc(message, wParam, lParam);
}

} // namespace win
