#pragma once
// What the output dialog tests of the driver families do with a list and
// its detail dialogs: choose by text, select rows, read rows and the boxes
// shown.

#include "support/DialogControls.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/controls/CComboBox.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace dialogtest {

// The selected item's text, empty without a selection.
inline std::string Chosen(win::CDialog& dialog, int id)
{
    win::CComboBox& combo = ComboOf(dialog, id);
    return combo.GetCurSel() < 0 ? std::string() : combo.GetLBText(combo.GetCurSel());
}

inline void SelectRows(CListCtrlEx& list, std::initializer_list<int> rows)
{
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

inline std::vector<int> SelectedRows(const CListCtrlEx& list)
{
    std::vector<int> rows;
    list.GetSelectedItems(rows);
    return rows;
}

inline std::vector<std::string> RowTexts(const CListCtrlEx& list, int row)
{
    std::vector<std::string> cells;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}

inline std::vector<std::string> BoxTexts()
{
    std::vector<std::string> texts;
    for (const win::testing::MessageBoxRecord& box : win::testing::MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

// The detail dialog the next click of the list's setting button opens, run
// by the script; fails the test when none opened.
inline void EditSelected(win::CDialog& list, int settingId, const std::function<void(win::CDialog&)>& script)
{
    bool shown = false;
    win::testing::ScriptNextDialog([&](win::CDialog& detail) {
        shown = true;
        script(detail);
    });
    win::testing::Click(list, settingId);
    EXPECT_TRUE(shown);
}

// A detail dialog confirmed after the script: its box texts when OK was
// refused (the dialog then cancelled), none when it closed with OK.
template <class Dialog, class Record>
std::vector<std::string> ConfirmDetail(Record& record, const std::function<void(win::CDialog&)>& script)
{
    win::testing::Reset();
    Dialog detail(record);
    const INT_PTR result = RunScripted<win::CDialog>(detail, [&](win::CDialog& shown) {
        script(shown);
        win::testing::Click(shown, IDOK);
        // A refused OK tells why and leaves the dialog open.
        if (!win::testing::MessageBoxes().empty())
            win::testing::Click(shown, IDCANCEL);
    });
    return result == IDOK ? std::vector<std::string>() : BoxTexts();
}

} // namespace dialogtest
