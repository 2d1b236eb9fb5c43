#pragma once
// A report list: columns with headings and widths, rows of cells, an item
// data per row, single or multiple selection (LVS_SINGLESEL) and optional
// check boxes (LVS_EX_CHECKBOXES) and grid lines (LVS_EX_GRIDLINES).
//
// With LVS_OWNERDRAWFIXED the owner draws every visible row (WM_DRAWITEM)
// and gives the row height (WM_MEASUREITEM, asked when the list is made and
// when it hears WM_WINDOWPOSCHANGED); both reach the list's DrawItem and
// WindowProc when the owner leaves them to it. The list's client area is the
// area of its rows below the header; the user's keys, characters, double
// clicks, right button and context menu reach WindowProc, whose base handling
// is the list's own.
//
// With LVS_OWNERDATA the rows are only a count (SetItemCountEx) and hold no
// text or data: the owner draws them and knows their cells.

#include "win/controls/ListViewTypes.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"

namespace win {

class CHeaderCtrl;

class CListCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    DWORD SetExtendedStyle(DWORD exStyle);
    // An owner-drawn list asks its owner for the row height again, as it does
    // when it hears that it moved (after a new font).
    void MeasureRowsAgain();
    DWORD GetExtendedStyle() const;
    CHeaderCtrl* GetHeaderCtrl() const;

    int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1);
    // LVCF_FMT, LVCF_WIDTH and LVCF_TEXT as the mask says (a column always starts left-aligned at index 0).
    int InsertColumn(int column, const LVCOLUMN* description);
    // LVCF_FMT and LVCF_WIDTH of the column; FALSE for a missing column.
    BOOL GetColumn(int column, LVCOLUMN* description) const;
    // The column's heading; empty for a missing column.
    std::string GetColumnText(int column) const;
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    int InsertItem(int item, const std::string& text);
    int InsertItem(int item, const std::string& text, int image);
    int InsertItem(UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam);
    // LVIF_TEXT, LVIF_PARAM and LVIF_STATE of an item at iItem (sub-item 0).
    int InsertItem(const LVITEM* item);
    // LVIF_TEXT of a cell and, for sub-item 0, LVIF_PARAM and LVIF_STATE; FALSE for a missing item.
    BOOL SetItem(const LVITEM* item);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Owner-data lists only; the flags (LVSICF_*) change nothing here: only the rows in sight are drawn.
    void SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL);
    BOOL SetItemText(int item, int subItem, const std::string& text);
    std::string GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    // LVIS_SELECTED and LVIS_FOCUSED; item -1 means every item.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    UINT GetSelectedCount() const;
    // The next item after start (-1: from the top) with the flags (LVNI_SELECTED, LVNI_FOCUSED), or -1.
    int GetNextItem(int start, UINT flags) const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;

    BOOL SetCheck(int item, BOOL check = TRUE);
    BOOL GetCheck(int item) const;
    BOOL EnsureVisible(int item, BOOL partialOk = FALSE);

    // Client coordinates. LVIR_BOUNDS: the whole row; LVIR_LABEL (and LVIR_ICON): its first cell.
    BOOL GetItemRect(int item, RECT* rect, UINT area) const;
    // A cell's rectangle; sub-item 0 with LVIR_BOUNDS is the whole row, as on the platform.
    BOOL GetSubItemRect(int item, int subItem, int area, RECT& rect) const;
    // The item under the point (LVHT_ONITEM) or -1 (LVHT_NOWHERE, LVHT_ABOVE, LVHT_BELOW); iSubItem its column.
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(POINT point, UINT* flags = nullptr) const;
    int GetTopIndex() const;
    // The rows that fit wholly in the client area.
    int GetCountPerPage() const;
    // Scrolls by pixels; vertically by whole rows, rounded as the platform rounds.
    BOOL Scroll(SIZE size);

    // Owner-drawn rows are drawn here when the owner leaves WM_DRAWITEM to the list.
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace win
