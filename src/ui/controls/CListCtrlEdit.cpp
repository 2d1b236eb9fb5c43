#include "ui/controls/CListCtrlEdit.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/SystemParameters.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

constexpr RECT kHiddenEditorRect { 0, 0, 10, 10 };

} // namespace

CListCtrlEdit::CListCtrlEdit()
{
    m_gridPen.CreatePen(PS_SOLID, 1, kGridColor);
}

CListCtrlEdit::~CListCtrlEdit()
{
    m_comboEdit.UnsubclassWindow();
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.DestroyWindow();
    if (m_combo.GetSafeHwnd() != nullptr)
        m_combo.DestroyWindow();
}

BOOL CListCtrlEdit::Create(const std::string& text, DWORD style, const RECT& rect, win::CWnd* parent, UINT id)
{
    return CListCtrl::Create(text, style | WS_CLIPCHILDREN, rect, parent, id);
}

void CListCtrlEdit::MeasureItem(win::MEASUREITEMSTRUCT* item)
{
    item->itemHeight = FontRowHeight(4);
}

int CListCtrlEdit::AddColumn(const std::string& heading, int width, int column, int subItem, int format, UINT mask)
{
    if (column == 0)
        m_column0Format = format;
    win::LVCOLUMN description;
    description.mask = mask;
    description.fmt = format;
    description.cx = width < 1 ? MeasureText(heading).cx + 15 : width;
    description.pszText = heading.c_str();
    if (mask & LVCF_SUBITEM)
        description.iSubItem = subItem == -1 ? column : subItem;
    const int inserted = InsertColumnKeepingFormat(column, description);
    m_lastColumn = std::max(m_lastColumn, inserted);
    return inserted;
}

void CListCtrlEdit::CreateCellEditors()
{
    m_editingEnabled = true;
    m_row = -1;
    m_column = -1;
    if (m_edit.GetSafeHwnd() == nullptr) {
        m_edit.Create("", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, kHiddenEditorRect, this, CEditLsctr::kControlId);
        m_edit.SetFont(&m_font);
    }
    if (m_combo.GetSafeHwnd() == nullptr) {
        m_combo.Create("", WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_HASSTRINGS, kHiddenEditorRect,
            this, CComboBoxLsctr::kControlId);
        m_combo.SetFont(&m_font);
    }
    AttachComboEdit();
    MoveToCell(-1, -1);
}

// The drop-down list made above has no edit part, so the box's edit stays unattached.
void CListCtrlEdit::AttachComboEdit()
{
    if (m_comboEdit.GetSafeHwnd() != nullptr)
        return;
    if (const win::HWND part = win::FindWindowEx(m_combo.GetSafeHwnd(), nullptr, "EDIT", nullptr))
        m_comboEdit.SubclassWindow(part);
}

void CListCtrlEdit::EnableContextMenu()
{
    m_ownMenu = true;
}

void CListCtrlEdit::SetComboItems(int column, const std::vector<std::string>& items)
{
    for (auto& [key, texts] : m_choices) {
        if (key == column) {
            texts = items;
            return;
        }
    }
    m_choices.emplace_back(column, items);
}

void CListCtrlEdit::GetComboItems(int column, std::vector<std::string>& items) const
{
    for (const auto& [key, texts] : m_choices) {
        if (key == column) {
            items = texts;
            return;
        }
    }
}

BOOL CListCtrlEdit::SetCellText(int row, int column, const std::string& text)
{
    win::CHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr)
        return FALSE;
    m_lastColumn = GetColumnCount() - 1;
    if (row < GetItemCount())
        return SetItemText(row, column, text);
    if (column != 0)
        return FALSE;
    win::LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text.c_str();
    return InsertItemStruct(&item) != -1 ? TRUE : FALSE;
}

int CListCtrlEdit::ColumnFormat(int column) const
{
    if (column == 0)
        return m_column0Format;
    win::LVCOLUMN description;
    description.mask = LVCF_FMT;
    return GetColumn(column, &description) ? description.fmt : 0;
}

bool CListCtrlEdit::IsCellEditable(int column) const
{
    return column >= 0 && !(ColumnFormat(column) & kReadOnlyColumn);
}

bool CListCtrlEdit::IsCellSelected(int row, int column) const
{
    return m_marks.Get(row, column);
}

void CListCtrlEdit::InsertCellRow(int row)
{
    m_marks.InsertRow(row, m_lastColumn + 1);
}

void CListCtrlEdit::InsertCellColumn(int column)
{
    m_marks.InsertColumn(column);
}

void CListCtrlEdit::MarkBlock(int fromRow, int fromColumn, int toRow, int toColumn)
{
    for (std::vector<bool>& marks : m_marks.rows)
        std::fill(marks.begin(), marks.end(), false);
    if (toRow < fromRow || toColumn < fromColumn || fromRow < 0 || fromColumn < 0)
        return;
    const std::size_t rows = std::size_t(std::max(GetItemCount(), toRow + 1));
    const std::size_t columns = std::size_t(std::max(m_lastColumn, toColumn) + 1);
    if (m_marks.rows.size() < rows)
        m_marks.rows.resize(rows);
    for (std::vector<bool>& marks : m_marks.rows) {
        if (marks.size() < columns)
            marks.resize(columns, false);
    }
    for (int row = fromRow; row <= toRow; ++row) {
        for (int column = fromColumn; column <= toColumn; ++column)
            m_marks.rows[std::size_t(row)][std::size_t(column)] = true;
    }
}

void CListCtrlEdit::ClearCellSelection()
{
    for (std::vector<bool>& marks : m_marks.rows)
        std::fill(marks.begin(), marks.end(), false);
    m_blockSelecting = false;
    m_extent = POINT { 0, 0 };
    Invalidate();
}

BOOL CListCtrlEdit::GetCellRect(int row, int column, RECT& rect) const
{
    RECT first;
    if (column < 0 || !GetItemRect(row, &rect, LVIR_BOUNDS) || !GetItemRect(0, &first, LVIR_BOUNDS))
        return FALSE;
    int left = first.left;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    rect.left = left;
    rect.right = left + GetColumnWidth(column);
    return TRUE;
}

std::pair<int, int> CListCtrlEdit::CellFromPoint(POINT point) const
{
    RECT first;
    if (!GetItemRect(0, &first, LVIR_BOUNDS))
        return { -1, -1 };
    const int top = GetTopIndex();
    const int last = std::min(top + GetCountPerPage() + 1, GetItemCount());
    for (int row = top; row < last; ++row) {
        RECT rect;
        GetItemRect(row, &rect, LVIR_BOUNDS);
        if (point.y < rect.top || point.y >= rect.bottom || point.x < rect.left || point.x >= rect.right)
            continue;
        int left = first.left;
        for (int column = 0; column < GetColumnCount(); ++column) {
            const int right = left + GetColumnWidth(column);
            if (point.x >= left && point.x <= right)
                return { row, column };
            left = right;
        }
        break;
    }
    return { -1, -1 };
}

void CListCtrlEdit::InvalidateCell(int row, int column)
{
    RECT rect;
    if (GetCellRect(row, column, rect))
        InvalidateRect(&rect);
}

void CListCtrlEdit::FitToRows(int mode, int extraWidth, int extraHeight)
{
    if (GetColumnCount() < 2)
        return;
    int width = 0;
    for (int column = 0; column < GetColumnCount(); ++column)
        width += GetColumnWidth(column);
    RECT cell { 0, 0, 0, 0 };
    GetCellRect(0, 1, cell);
    const int rowHeight = cell.bottom - cell.top;
    const win::CHeaderCtrl* header = GetHeaderCtrl();
    RECT headerRect { 0, 0, 0, 0 };
    if (header != nullptr)
        header->GetClientRect(&headerRect);
    const int tableHeight
        = header != nullptr ? int(headerRect.bottom) + rowHeight * GetItemCount() : 2 * rowHeight * GetItemCount();
    int height = 2 + tableHeight;
    RECT client;
    GetClientRect(&client);
    if (client.bottom < tableHeight) {
        ++height;
        ++width;
    }
    int cx = 0;
    int cy = 0;
    switch (mode) {
    case 0:
        ModifyStyle(0, LVS_NOSCROLL);
        cx = width - 1 + extraWidth;
        cy = height + extraHeight;
        break;
    case 1:
        cx = width + win::GetSystemMetrics(SM_CXVSCROLL) + 3 + extraWidth;
        cy = client.bottom;
        break;
    case 2:
        cx = client.right;
        cy = height + win::GetSystemMetrics(SM_CYHSCROLL) + 4 + extraHeight;
        break;
    default:
        return;
    }
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_FRAMECHANGED);
}
