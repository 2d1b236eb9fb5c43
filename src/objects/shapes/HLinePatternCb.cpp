/*
 * Draws each line type from its item data alone, so a derived box only has to fill in other items.
 * FillItems packs a pen kind and a value into the data, and DrawItem unpacks them and draws the
 * sample line after the item's text, if there is one. Measuring follows the control's font, which
 * is why a font change is caught in WindowProc and followed by a repositioning notice.
 */
#include "objects/shapes/HLinePatternCb.h"

#include "win/kernel/CommandMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/GdiTypes.h"

#include <cstdlib>

namespace {

constexpr int kLineTypes = 10;
// The flags of the repositioning notice that has the box measure again.
constexpr UINT kRemeasureFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

// The value must fit into 16 bits or it would spill into the kind. A solid pen of width 3 is (2 <<
// 16) | 3 = 0x20003.
constexpr DWORD ItemData(DWORD kind, DWORD value)
{
    return (kind << 16) | value;
}

// Index = line-type code.
constexpr DWORD kItems[kLineTypes] = { ItemData(HLinePatternCb::kNoLine, 0), ItemData(HLinePatternCb::kSolidPen, 1),
    ItemData(HLinePatternCb::kSolidPen, 2), ItemData(HLinePatternCb::kSolidPen, 3),
    ItemData(HLinePatternCb::kSolidPen, 4), ItemData(HLinePatternCb::kSolidPen, 5),
    ItemData(HLinePatternCb::kDashedPen, PS_DOT), ItemData(HLinePatternCb::kDashedPen, PS_DASH),
    ItemData(HLinePatternCb::kDashedPen, PS_DASHDOT), ItemData(HLinePatternCb::kDashedPen, PS_DASHDOTDOT) };

} // namespace

void HLinePatternCb::FillItems()
{
    for (int code = 0; code < kLineTypes; ++code) {
        // The data is set at the index AddString returns. Index and line-type code agree only if
        // the list was empty and does not sort.
        const int index = AddString(code == 0 ? "なし" : "");
        SetItemData(index, kItems[code]);
    }
}

LOGFONT HLinePatternCb::CurrentLogFont() const
{
    LOGFONT font;
    if (win::CFont* current = GetFont())
        current->GetLogFont(&font);
    return font;
}

void HLinePatternCb::DrawItem(win::DRAWITEMSTRUCT* item)
{
    // An itemID of -1 means that there is no item to draw, as in an empty list.
    if (item == nullptr || item->pDC == nullptr || item->itemID == UINT(-1))
        return;
    win::CDC& dc = *item->pDC;
    const DWORD kind = DWORD(item->itemData) >> 16;
    const int value = int(item->itemData & 0xFFFF);
    // RestoreDC at the end deselects the local font and pen before they are destroyed.
    const int saved = dc.SaveDC();
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    win::CBrush background;
    background.CreateSolidBrush(selected ? win::GetSysColor(COLOR_HIGHLIGHT) : dc.GetBkColor());
    if (selected)
        dc.SetTextColor(win::GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF lineColor = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    dc.SetBkMode(TRANSPARENT);
    RECT rect = item->rcItem;
    dc.FillRect(&rect, &background);
    const std::string text = GetLBText(int(item->itemID));
    int lineLeft = rect.left;
    win::CFont font;
    if (!text.empty()) {
        const LOGFONT logFont = CurrentLogFont();
        font.CreateFontIndirect(&logFont);
        dc.SelectObject(&font);
        dc.DrawText(text, &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        TEXTMETRIC metrics;
        dc.GetTextMetrics(&metrics);
        // The line starts two average characters after the text: four bytes of text and an average
        // width of 8 put it at left + 48.
        lineLeft = rect.left + (int(text.size()) + 2) * int(metrics.tmAveCharWidth);
    }
    win::CPen pen;
    // The value is a pen style for dashed pens and a width for solid ones. Dashed pens stay at
    // width 1, since GDI draws these styles solid when they are wider. For kNoLine no pen is
    // created, and the handle test below skips the line.
    if (kind == kDashedPen)
        pen.CreatePen(value, 1, lineColor);
    else if (kind == kSolidPen)
        pen.CreatePen(PS_SOLID, value, lineColor);
    if (pen.GetSafeHandle() != nullptr) {
        dc.SelectObject(&pen);
        const int y = rect.top + (rect.bottom - rect.top) / 2;
        dc.MoveTo(lineLeft, y);
        dc.LineTo(rect.right, y);
    }
    dc.RestoreDC(saved);
}

void HLinePatternCb::MeasureItem(win::MEASUREITEMSTRUCT* item)
{
    const int height = int(CurrentLogFont().lfHeight);
    // lfHeight is negative when it gives the character height, hence the absolute value: -12 makes
    // the selection field 14 high.
    SetItemHeight(-1, UINT(std::abs(height) + 2));
    if (item != nullptr)
        item->itemHeight = UINT(height < 0 ? -height - 2 : height + 2);
}

LRESULT HLinePatternCb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT)
        return OnSetFont(wParam, lParam);
    return CComboBox::WindowProc(message, wParam, lParam);
}

LRESULT HLinePatternCb::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The default handling comes first, so that GetFont already returns the new font when the box
    // measures again.
    const LRESULT result = CComboBox::WindowProc(WM_SETFONT, wParam, lParam);
    RECT rect;
    GetWindowRect(&rect);
    win::WINDOWPOS position;
    position.hwnd = GetSafeHwnd();
    position.cx = rect.right - rect.left;
    position.cy = rect.bottom - rect.top;
    // The size is unchanged, but the flags leave out SWP_NOSIZE, so the notice counts as a size
    // change.
    position.flags = kRemeasureFlags;
    // SendMessage returns only after the notice is handled, so the local structure may be passed
    // by address.
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return result;
}
