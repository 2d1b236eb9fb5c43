#pragma once
// The report list of the setting and list dialogs. It draws its rows itself
// (the dialogs make it with LVS_REPORT | LVS_OWNERDRAWFIXED), so that each
// cell can carry a text colour or a colour swatch from a grid of per-cell
// colours kept in step with inserted and deleted rows and columns; column 0
// may be right-aligned or centred. It tells its parent of a newly selected
// row (WM_COMMAND, notification code 1) and passes keys, characters, double
// clicks and the context menu on to it.

#include "ui/controls/CCellGridList.h"
#include "ui/controls/CellGrid.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {
class CDC;
}

class CListCtrlEx : public CCellGridList {
public:
    static constexpr int kHeadingMargin = 15;
    static constexpr int kExtraRowHeight = 4;
    // Format bits of a column: each cell's text in its colour, or a swatch of its colour.
    static constexpr int kCellTextColor = 0x10;
    static constexpr int kColorColumn = 0x20;
    // A cell colour that asks for a spectrum swatch.
    static constexpr COLORREF kGradientColor = 0xEEFFFFFF;
    static constexpr UINT kDefaultColumnMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;

    CListCtrlEx();
    ~CListCtrlEx() override;

    void DrawItem(win::DRAWITEMSTRUCT* item) override;
    virtual void InsertColorRow(int row);
    // The number of grid rows.
    virtual int InsertColorColumn(int index);

    void MeasureItem(win::MEASUREITEMSTRUCT* item);

    // A width below 1 makes the column as wide as its heading plus 15 pixels;
    // sub-item -1 is the column index. The index of the new column, or -1.
    int AddColumn(
        const std::string& heading, int width, int column, int subItem, int format, UINT mask = kDefaultColumnMask);
    int AddColumn(const std::string& heading, int width, int column, int format = LVCFMT_LEFT);
    void DeleteAllColumns();
    // The format the column was added with (in the order of AddColumn), or -1.
    int GetColumnFormat(int column) const;
    // The width of a text in the list's font plus the heading margin.
    int GetTextColumnWidth(const std::string& text) const;

    // A missing row is inserted when column 0 is set; any other column of a
    // missing row is refused (FALSE).
    BOOL SetCellText(int row, int column, const std::string& text);
    // FALSE outside the rows and columns; a cell never coloured is 0 (black).
    BOOL SetCellColor(int row, int column, COLORREF color);
    COLORREF GetCellColor(int row, int column) const;

    int GetFocusedItem() const;
    int GetSelectedItems(std::vector<int>& items) const;
    int GetSelectedItemArray(int* items, int max) const;
    int GetFirstSelectedItem() const;
    // A negative index applies to every row (only row 0 then takes the focus).
    BOOL SetItemSelected(int index, BOOL select);
    BOOL SelectItem(int index);
    BOOL ScrollRows(int rows);
    // Makes the row the top row.
    BOOL ScrollToRow(int row);
    // The column under the last right click on a row, -1 before any.
    int GetClickedColumn() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void GridRowInserted(int row) override { InsertColorRow(row); }
    void GridRowDeleted(int row) override { m_cellColors.EraseRow(row); }
    void GridCleared() override { m_cellColors.rows.clear(); }
    void GridColumnInserted(int column) override { InsertColorColumn(column); }
    void GridColumnDeleted(int column) override { m_cellColors.EraseColumn(column); }

private:
    int EffectiveFormat(int column) const;
    void DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selected);
    void DrawSpectrum(win::CDC& dc, const RECT& rect) const;
    int RowHeight() const;
    void OnRightButtonDown(POINT point);

    int m_lastReported = 0;
    int m_extraHeight = kExtraRowHeight;
    int m_column0Format = 0;
    int m_clickedColumn = -1;
    CellGrid<std::uint32_t> m_cellColors;
    std::vector<std::uint32_t> m_columnFormats;
};
