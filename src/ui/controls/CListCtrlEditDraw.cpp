// The owner drawing of CListCtrlEdit's rows.
#include "ui/controls/CListCtrlEdit.h"

#include "core/DrawUtility.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

namespace {

// Counted in bytes and applied to the drawn text only; the cell keeps its full text.
constexpr std::size_t kCellTextMax = 255;
constexpr int kTextInsetLeft = 3;
constexpr int kTextInsetRight = 2;

// The mask strips the list's own column bits first: a read-only, right-aligned column has format
// 0x41, and 0x41 & 0x03 is 1, LVCFMT_RIGHT.
UINT AlignmentFlags(int format)
{
    switch (format & CListCtrlEdit::kAlignmentMask) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case 0:
        return DT_LEFT;
    default:
        return DT_CENTER;
    }
}

} // namespace

// Paints one row: background first, then each visible cell with its right grid line, and last the
// row's bottom and top lines, which therefore lie over the cell fills.
void CListCtrlEdit::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    RECT client;
    GetClientRect(&client);
    if (!IsWindowEnabled()) {
        // Fills the whole client area rather than this row, so the space below the last row turns
        // grey too.
        dc.FillSolidRect(&client, kDisabledColor);
        return;
    }
    const int row = static_cast<int>(item->itemID);
    // Drawing is also where the parent learns of a new selected or focused row. m_lastReported
    // keeps repaints of the same row from repeating the message, which is posted so that the
    // parent handles it outside the painting.
    if ((item->itemState & (ODS_SELECTED | ODS_FOCUS)) && row != m_lastReported) {
        m_lastReported = row;
        if (win::CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, (GetDlgCtrlID() & 0xFFFF) | (1u << 16), LPARAM(GetSafeHwnd()));
    }
    win::CPen blackPen;
    win::CPen* gridPen = &m_gridPen;
    // The control's id picks the pen: 0x82 has the bit and gets black lines, 0x42 does not and
    // gets m_gridPen.
    if (GetDlgCtrlID() & kBlackGridIdBit) {
        blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        gridPen = &blackPen;
    }
    win::CPen* oldPen = dc.SelectObject(gridPen);
    dc.SetBkMode(TRANSPARENT);
    // With editing enabled the highlight belongs to marked cells, decided in DrawCell, and not to
    // the whole row.
    const bool selectedRow = !m_editingEnabled && (item->itemState & ODS_SELECTED);
    const COLORREF oldText = dc.SetTextColor(selectedRow ? win::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    const COLORREF oldBack = dc.SetBkColor(win::GetSysColor(selectedRow ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RECT& rowRect = item->rcItem;
    dc.FillRect(&rowRect, selectedRow ? &m_highlightBrush : &m_windowBrush);
    RECT cell = rowRect;
    cell.right = cell.left;
    for (int column = 0; column <= m_lastColumn; ++column) {
        // The cells lie edge to edge from the row's left side, which is negative after a
        // horizontal scroll: from -20, widths 50 and 80 give -20 to 30 and 30 to 110. The edges
        // move on before the visibility test, so skipped columns still count.
        cell.left = cell.right;
        cell.right = cell.left + GetColumnWidth(column);
        if (cell.right < client.left || cell.left > client.right)
            continue;
        DrawCell(dc, row, column, cell, selectedRow);
        dc.MoveTo(cell.right - 1, rowRect.top);
        dc.LineTo(cell.right - 1, rowRect.bottom);
    }
    dc.MoveTo(rowRect.left, rowRect.bottom - 1);
    dc.LineTo(rowRect.right, rowRect.bottom - 1);
    dc.MoveTo(rowRect.left, rowRect.top);
    dc.LineTo(rowRect.right, rowRect.top);
    // The black pen is local to this call and must be out of the device context before it is
    // destroyed.
    dc.SelectObject(oldPen);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
    dc.SetBkMode(OPAQUE);
}

// The order of the tests sets which look wins: a marked cell is highlighted even when it is the
// current one, and the current cell keeps its colour and frame even in a read-only column.
void CListCtrlEdit::DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selectedRow)
{
    const COLORREF oldText = dc.GetTextColor();
    if (!m_editingEnabled) {
        dc.FillRect(&cell, selectedRow ? &m_highlightBrush : &m_windowBrush);
    } else if (IsCellSelected(row, column)) {
        dc.FillRect(&cell, &m_highlightBrush);
        dc.SetTextColor(win::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (row == m_row && column == m_column) {
        dc.FillSolidRect(&cell, kCurrentCellColor);
        RECT frame = cell;
        // DrawItem later draws the row's top line over the first pixel row, so the frame starts
        // one lower to stay visible.
        frame.top += 1;
        DrawFrameRect(&dc, frame, 1, RGB(0, 0, 0), PS_SOLID, 2);
    } else if (!IsCellEditable(column)) {
        dc.FillSolidRect(&cell, kReadOnlyColor);
    } else {
        dc.FillRect(&cell, &m_windowBrush);
    }
    // Cut at a character boundary, so no half of a double-byte character is drawn.
    const std::string text = win::TruncateBytes(GetItemText(row, column), kCellTextMax);
    RECT textRect = cell;
    textRect.left += kTextInsetLeft;
    textRect.right -= kTextInsetRight;
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
    dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignmentFlags(ColumnFormat(column)));
    dc.SetTextColor(oldText);
}
