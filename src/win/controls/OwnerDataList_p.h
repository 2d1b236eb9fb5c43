#pragma once
// The widget of a report list made with LVS_OWNERDATA (not for callers
// outside the layer): its rows are only a count, nothing is stored for them
// and the toolkit's item machinery never sees them (its model holds the
// columns alone), so a list of any length opens, scrolls and draws as fast
// as a short one. The owner draws the rows in sight (LVS_OWNERDRAWFIXED);
// the selection is a set of row ranges with a focused row, kept through
// column rebuilds. Item changes are not reported: the owner's drawing sees
// every selected and focused row.


#include "win/controls/ListViewTypes.h"

#include <string>

namespace win {

class CHeaderCtrl;
class CListCtrl;
class CWnd;

class OwnerDataList {
public:
    virtual ~OwnerDataList() = default;

    virtual DWORD SetExtendedStyle(DWORD exStyle) = 0;
    virtual DWORD GetExtendedStyle() const = 0;
    virtual CHeaderCtrl* Header(CListCtrl& wnd) = 0;
    virtual void MeasureRows(CListCtrl& wnd) = 0;

    // heading: cp932 text.
    virtual int InsertColumn(int column, const std::string& heading, int format, int width) = 0;
    virtual BOOL DeleteColumn(int column) = 0;
    virtual BOOL GetColumn(int column, LVCOLUMN* description) const = 0;
    virtual int ColumnCount() const = 0;
    virtual int ColumnWidth(int column) const = 0;
    virtual BOOL SetColumnWidth(int column, int width) = 0;

    virtual void SetItemCount(int rows) = 0;
    virtual int GetItemCount() const = 0;
    virtual BOOL SetItemState(int row, UINT state, UINT mask) = 0;
    virtual UINT GetItemState(int row, UINT mask) const = 0;
    virtual UINT GetSelectedCount() const = 0;
    virtual int GetNextItem(int start, UINT flags) const = 0;

    virtual BOOL GetSubItemRect(int row, int subItem, int area, RECT& rect) const = 0;
    virtual int HitTest(LVHITTESTINFO* info) const = 0;
    virtual int GetTopIndex() const = 0;
    virtual int GetCountPerPage() const = 0;
    virtual BOOL Scroll(SIZE size) = 0;
    virtual BOOL EnsureVisible(int row) = 0;
};

// Makes wnd an owner-data list; FALSE when the window cannot be made.
BOOL CreateOwnerDataList(CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
// The owner-data widget of the list, or null for a list of stored rows.
OwnerDataList* OwnerDataOf(const CWnd& wnd);

} // namespace win
