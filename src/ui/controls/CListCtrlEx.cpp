/*
 * Manages the columns, cells, selection and scrolling of a report list and keeps a grid of cell
 * colours beside it. AddColumn records each column's format for the drawing code and for
 * GetColumnFormat. The selection and focus queries read the list's own item states, so no second
 * copy of the selection has to be kept in step. WindowProc is where window messages enter: it
 * answers row measuring, remeasures after a font change, passes keys, double clicks and context
 * menus to the parent, and notes the column of a right click.
 */
#include "ui/controls/CListCtrlEx.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

// The state bits that a selection change rewrites. A bit in this mask but not in the new state is
// cleared, so selecting a row also removes its cut and drop-highlight marks.
constexpr UINT kSelectionMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_DROPHILITED;

} // namespace

CListCtrlEx::CListCtrlEx() = default;

CListCtrlEx::~CListCtrlEx() = default;

void CListCtrlEx::MeasureItem(win::MEASUREITEMSTRUCT* item)
{
    item->itemHeight = FontRowHeight(m_extraHeight);
}

// The format is appended in call order, while GetColumnFormat and EffectiveFormat look it up by
// column index. The two agree when columns are added from left to right, starting at 0.
int CListCtrlEx::AddColumn(const std::string& heading, int width, int column, int subItem, int format, UINT mask)
{
    // Kept apart from the list as well, because EffectiveFormat falls back on it when the list has
    // no entry for column 0.
    if (column == 0)
        m_column0Format = format;
    m_columnFormats.push_back(std::uint32_t(format));
    win::LVCOLUMN description;
    description.mask = mask;
    description.fmt = format;
    // With a width of 0 or -1, a heading 40 pixels wide gives a column of 40 + 15 = 55 pixels.
    description.cx = width < 1 ? GetTextColumnWidth(heading) : width;
    description.pszText = heading.c_str();
    if (mask & LVCF_SUBITEM)
        description.iSubItem = subItem == -1 ? column : subItem;
    const int inserted = InsertColumnKeepingFormat(column, description);
    // These styles belong to the whole control, so they are set once, with the first column.
    if (column == 0)
        SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return inserted;
}

int CListCtrlEx::AddColumn(const std::string& heading, int width, int column, int format)
{
    return AddColumn(heading, width, column, -1, format);
}

int CListCtrlEx::InsertColorColumn(int index)
{
    return m_cellColors.InsertColumn(index);
}

void CListCtrlEx::DeleteAllColumns()
{
    // The remaining columns move left after each deletion, so index 0 is always the next one. A
    // refused deletion ends the loop instead of repeating for ever.
    while (GetColumnCount() > 0 && DeleteColumn(0)) { }
    // Without this the next AddColumn would append behind the old formats, and lookups by index
    // would find those.
    m_columnFormats.clear();
}

int CListCtrlEx::GetColumnFormat(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnFormats.size())
        ? static_cast<int>(m_columnFormats[static_cast<std::size_t>(column)])
        : -1;
}

int CListCtrlEx::GetTextColumnWidth(const std::string& text) const
{
    return MeasureText(text).cx + kHeadingMargin;
}

void CListCtrlEx::InsertColorRow(int row)
{
    m_cellColors.InsertRow(row, GetColumnCount());
}

// A new row has to be filled starting with column 0, as only that column inserts the item the
// other columns need.
BOOL CListCtrlEx::SetCellText(int row, int column, const std::string& text)
{
    if (row < GetItemCount())
        return SetItemText(row, column, text);
    win::LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text.c_str();
    if (column == 0)
        return InsertItemStruct(&item) != -1 ? TRUE : FALSE;
    return SetItem(&item);
}

// The grid grows only when a colour needs it. With 5 rows, 3 columns and an empty grid, colouring
// cell (2, 1) first makes 5 rows of 3 zeros and then changes that one cell.
BOOL CListCtrlEx::SetCellColor(int row, int column, COLORREF color)
{
    const int columns = GetColumnCount();
    if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns)
        return FALSE;
    std::vector<std::vector<std::uint32_t>>& grid = m_cellColors.rows;
    const auto index = static_cast<std::size_t>(row);
    if (grid.size() <= index)
        grid.resize(std::size_t(GetItemCount()), std::vector<std::uint32_t>(std::size_t(columns), 0));
    // A grid row can be shorter than the list is wide. All rows are then brought to the present
    // column count, with 0 in the added cells.
    if (grid[index].size() <= static_cast<std::size_t>(column)) {
        for (std::vector<std::uint32_t>& cells : grid)
            cells.resize(std::size_t(columns), 0);
    }
    grid[index][static_cast<std::size_t>(column)] = color;
    return TRUE;
}

COLORREF CListCtrlEx::GetCellColor(int row, int column) const
{
    return m_cellColors.Get(row, column);
}

int CListCtrlEx::GetFocusedItem() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetItemState(row, LVIS_FOCUSED))
            return row;
    }
    return -1;
}

int CListCtrlEx::GetSelectedItems(std::vector<int>& items) const
{
    items.clear();
    for (POSITION position = GetFirstSelectedItemPosition(); position != 0;)
        items.push_back(GetNextSelectedItem(position));
    return static_cast<int>(items.size());
}

// The caller's array needs room for max entries. A result equal to max can mean that further
// selected rows were left out.
int CListCtrlEx::GetSelectedItemArray(int* items, int max) const
{
    const int selected = static_cast<int>(GetSelectedCount());
    int count = 0;
    // Counting against the number of selected rows ends the scan early: with rows 3 and 7 selected
    // out of 1000, it stops after row 7.
    for (int row = 0; row < GetItemCount() && count < max && count < selected; ++row) {
        if (GetItemState(row, LVIS_SELECTED))
            items[count++] = row;
    }
    return count;
}

int CListCtrlEx::GetFirstSelectedItem() const
{
    std::vector<int> items;
    return GetSelectedItems(items) > 0 ? items.front() : -1;
}

BOOL CListCtrlEx::SetItemSelected(int index, BOOL select)
{
    if (index >= 0)
        return SetItemState(index, select ? LVIS_SELECTED | LVIS_FOCUSED : 0, kSelectionMask);
    BOOL result = FALSE;
    for (int row = 0; row < GetItemCount(); ++row) {
        const UINT state = !select ? 0 : row == 0 ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
        // For a negative index the result is that of the last row, and FALSE for an empty list.
        result = SetItemState(row, state, kSelectionMask);
    }
    return result;
}

BOOL CListCtrlEx::SelectItem(int index)
{
    return SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, kSelectionMask);
}

// Measured on row 0, so an empty list gives 0 and the scroll methods then move by nothing.
int CListCtrlEx::RowHeight() const
{
    RECT label;
    return GetItemRect(0, &label, LVIR_LABEL) ? label.bottom - label.top : 0;
}

BOOL CListCtrlEx::ScrollRows(int rows)
{
    return Scroll(SIZE { 0, rows * RowHeight() });
}

// Scroll takes a relative distance in pixels, so the list first goes back to the top. With rows 18
// pixels high, top row 10 and target row 4, it moves by -180 and then by 72.
BOOL CListCtrlEx::ScrollToRow(int row)
{
    const int height = RowHeight();
    Scroll(SIZE { 0, -GetTopIndex() * height });
    return Scroll(SIZE { 0, row * height });
}

int CListCtrlEx::GetClickedColumn() const
{
    return m_clickedColumn;
}

void CListCtrlEx::OnRightButtonDown(POINT point)
{
    const int item = HitTest(point);
    for (int column = 0; column < GetColumnCount(); ++column) {
        RECT cell;
        GetSubItemRect(item, column, LVIR_BOUNDS, cell);
        // The right edge comes from the column width because the bounds of sub-item 0 span the
        // whole row; with cell.right, every click would count as column 0. If no column matches,
        // the earlier value stays.
        if (point.x >= cell.left && point.x < cell.left + GetColumnWidth(column)) {
            m_clickedColumn = column;
            return;
        }
    }
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    win::CWnd* parent = GetParent();
    switch (message) {
    case WM_REFLECT_BASE + WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_SETFONT: {
        // The base class takes the new font first, since the rows are measured with it.
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        MeasureRowsAgain();
        return result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        // The parent gets the key before the list acts on it, and the list still handles it
        // afterwards.
        if (parent != nullptr)
            parent->SendMessage(message, wParam, LPARAM(DWORD(lParam)));
        break;
    case WM_LBUTTONDBLCLK:
        if (parent != nullptr)
            parent->SendMessage(message, wParam, lParam);
        break;
    case WM_CONTEXTMENU:
        // The parent receives this list's handle as the window clicked. Returning here keeps the
        // default handling from passing the message up a second time.
        if (parent != nullptr)
            parent->SendMessage(message, reinterpret_cast<WPARAM>(GetSafeHwnd()), lParam);
        return 0;
    case WM_RBUTTONDOWN: {
        const POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        // On empty space the press is dropped, so the selection stays.
        if (HitTest(point) < 0)
            return 0;
        // The column is stored before the base class handles the press, so a context menu that
        // follows can ask GetClickedColumn.
        OnRightButtonDown(point);
        break;
    }
    default:
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
