#pragma once
// The rows of a Mollier point list as a test reads and selects them.

#include "objects/mollier/MolPointListDlg.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDialog.h"

#include <string>
#include <vector>

namespace moltest {

inline win::CListCtrl& PointList(win::CDialog& dialog)
{
    return dynamic_cast<win::CListCtrl&>(*dialog.GetDlgItem(IDC_MOL_POINT_LIST));
}

// Every cell of the row.
inline std::vector<std::string> PointRow(win::CDialog& dialog, int row)
{
    win::CListCtrl& list = PointList(dialog);
    std::vector<std::string> cells;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}

// The first cell of every row.
inline std::vector<std::string> PointNumbers(win::CDialog& dialog)
{
    std::vector<std::string> numbers;
    for (int row = 0; row < PointList(dialog).GetItemCount(); ++row)
        numbers.push_back(PointList(dialog).GetItemText(row, 0));
    return numbers;
}

inline void SelectPointRows(win::CDialog& dialog, const std::vector<int>& rows)
{
    win::CListCtrl& list = PointList(dialog);
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, 0, LVIS_SELECTED);
    for (const int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

inline std::vector<int> SelectedPointRows(win::CDialog& dialog)
{
    win::CListCtrl& list = PointList(dialog);
    std::vector<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemState(row, LVIS_SELECTED) != 0)
            rows.push_back(row);
    return rows;
}

} // namespace moltest
