// The owner drawing of CListCtrlEx's rows.
#include "ui/controls/CListCtrlEx.h"

#include "core/DrawUtility.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

namespace {

// The size of the drawing buffer a cell's text is read into, terminator included.
constexpr std::size_t kCellTextBuffer = 256;
constexpr int kSwatchInset = 3;

// Moves each edge inwards, so a rectangle of 20 by 16 deflated by 3 becomes 14 by 10.
void Deflate(RECT& rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
}

} // namespace

// Draws one row. It sets the text and background colours that DrawCell relies on, walks the cells
// from the row's left edge by column width, and puts the context's colours back at the end.
void CListCtrlEx::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    const int row = static_cast<int>(item->itemID);
    RECT client;
    GetClientRect(&client);
    // The parent is told of a new row from within drawing, when a row is first drawn selected or
    // focused. Repainting the row last reported sends nothing. The message is posted, so the
    // parent acts on it after this painting call and not inside it.
    if ((item->itemState & (ODS_SELECTED | ODS_FOCUS)) && row != m_lastReported) {
        m_lastReported = row;
        if (win::CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, (GetDlgCtrlID() & 0xFFFF) | (1u << 16), LPARAM(GetSafeHwnd()));
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    dc.SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc.SetTextColor(selected ? win::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    const COLORREF oldBack = dc.SetBkColor(win::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT cell = item->rcItem;
    cell.right = cell.left + GetColumnWidth(0);
    for (int column = 0; column < GetColumnCount(); ++column) {
        // Cells wholly outside the client area are skipped, but the position below still advances
        // past them.
        if (cell.right >= 0 && cell.left <= client.right)
            DrawCell(dc, row, column, cell, selected);
        cell.left = cell.right;
        // After the last column this asks for a column that does not exist; the loop ends before
        // the result is used.
        cell.right = cell.left + GetColumnWidth(column + 1);
    }
    if (item->itemState & ODS_FOCUS) {
        RECT focus = item->rcItem;
        focus.right -= 1;
        focus.bottom -= 1;
        dc.DrawFocusRect(&focus);
    }
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

// Combines the control's format, less its two alignment bits, with the format given to AddColumn.
// The control keeps column 0 left-aligned, so its own answer is not enough: a stored 0x21 gives a
// right-aligned colour column even where the control reports 0.
int CListCtrlEx::EffectiveFormat(int column) const
{
    win::LVCOLUMN description;
    description.mask = LVCF_FMT;
    GetColumn(column, &description);
    if (column < static_cast<int>(m_columnFormats.size()))
        return (description.fmt & ~0x3) | static_cast<int>(m_columnFormats[static_cast<std::size_t>(column)]);
    if (column == 0)
        return (description.fmt & ~0x3) | m_column0Format;
    return description.fmt;
}

void CListCtrlEx::DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selected)
{
    // Cut whole-character, so no half of a double-byte character is drawn.
    const std::string text = win::TruncateBytes(GetItemText(row, column), kCellTextBuffer - 1);
    const int format = EffectiveFormat(column);
    const UINT flags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | TextAlignment(format);
    // The whole cell is filled before the insets are taken off, so nothing of an earlier text or
    // swatch remains at the edges.
    dc.FillRect(&cell, selected ? &m_highlightBrush : &m_windowBrush);
    cell.left += 1;
    cell.right -= 2;
    const COLORREF color = GetCellColor(row, column);
    if (format & kColorColumn) {
        // The spectrum is drawn on selected rows too, while a plain swatch gives way to the
        // highlight. The cell's text then goes on top, inside the rectangle as reduced so far.
        if (color == kGradientColor) {
            Deflate(cell, kSwatchInset);
            DrawSpectrum(dc, cell);
        } else if (!selected) {
            Deflate(cell, kSwatchInset);
            win::CBrush swatch(color);
            dc.FillRect(&cell, &swatch);
        }
        dc.DrawText(text, &cell, flags);
        return;
    }
    const bool colouredText = (format & kCellTextColor) && !selected;
    // Either way this holds the colour in force before the cell, because SetTextColor returns the
    // old one. Setting it again below keeps one cell's colour out of the next.
    const COLORREF textColor = colouredText ? dc.SetTextColor(color) : dc.GetTextColor();
    cell.left += 2;
    dc.DrawText(text, &cell, flags);
    dc.SetTextColor(textColor);
}

// One spectrum colour per pixel column, from left to right.
void CListCtrlEx::DrawSpectrum(win::CDC& dc, const RECT& rect) const
{
    // The insets in DrawCell take 9 pixels off the column width, so a column of 9 pixels or fewer
    // leaves no width and the loop draws nothing.
    const int width = rect.right - rect.left;
    for (int x = 0; x < width; ++x)
        dc.FillSolidRect(rect.left + x, rect.top, 1, rect.bottom - rect.top, GetGradientColor(x, 0, width));
}
