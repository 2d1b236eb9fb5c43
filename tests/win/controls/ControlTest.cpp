/*
 * Exercises a report list, a list box, a spin control with its edit, and a progress bar, all
 * placed in one dialog. The dialog overrides its window procedure to record what the controls
 * send, then lets nearly everything go on to the base class. Tests change a control by program or
 * through simulated input, then compare its state with those records. Each test builds its own
 * dialog, so the records start empty.
 */
#include "win/controls/CEdit.h"
#include "win/controls/CListBox.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/CProgressCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum { IDC_REPORT = 10, IDC_LIST, IDC_VALUE, IDC_SPIN, IDC_BAR };

// A dialog that records the notifications its controls send.
class Panel : public win::CDialog {
public:
    std::vector<win::NMLISTVIEW> itemChanges;
    std::vector<WORD> reportKeys;
    std::vector<int> spinPositions;
    std::vector<UINT> listCommands;
    // When set, the dialog answers UDN_DELTAPOS with 1, which tells the spin control not to take
    // the step.
    bool refuseSteps = false;

    // The window is created at once, so the controls can be used as soon as the object exists.
    Panel()
        : CDialog(Template())
    {
        Create();
    }
    win::CListCtrl& Report() { return *static_cast<win::CListCtrl*>(GetDlgItem(IDC_REPORT)); }
    win::CListBox& List() { return *static_cast<win::CListBox*>(GetDlgItem(IDC_LIST)); }
    win::CSpinButtonCtrl& Spin() { return *static_cast<win::CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN)); }

protected:
    // Records first and passes on afterwards. Only UDN_DELTAPOS is answered here, because its
    // return value decides whether the step happens.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
            // The structure is copied, since the pointer in lParam is meant only for the length of
            // the message.
            if (header->code == LVN_ITEMCHANGED)
                itemChanges.push_back(*reinterpret_cast<const win::NMLISTVIEW*>(lParam));
            if (header->code == LVN_KEYDOWN && header->idFrom == IDC_REPORT)
                reportKeys.push_back(reinterpret_cast<const win::NMLVKEYDOWN*>(lParam)->wVKey);
            if (header->code == UDN_DELTAPOS)
                return refuseSteps ? 1 : 0;
        }
        // The position is taken as a signed 16-bit number, so a negative one would be recorded as
        // negative.
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION)
            spinPositions.push_back(short(HIWORD(wParam)));
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_LIST)
            listCommands.push_back(HIWORD(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Static, because it is called for the base class's argument, before the Panel itself has been
    // built.
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 300;
        t.cy = 200;
        // The order matters: UDS_AUTOBUDDY makes the spin control take the control just before it,
        // the edit, as its buddy. UDS_SETBUDDYINT then writes the position into that edit.
        t.items = {
            { IDC_REPORT, win::ControlKind::ListCtrl, "", win::Units(5, 5, 200, 100) },
            { IDC_LIST, win::ControlKind::ListBox, "", win::Units(210, 5, 80, 100), LBS_EXTENDEDSEL },
            { IDC_VALUE, win::ControlKind::Edit, "", win::Units(5, 110, 40, 12), ES_NUMBER },
            { IDC_SPIN, win::ControlKind::Spin, "", win::Units(45, 110, 10, 12), UDS_AUTOBUDDY | UDS_SETBUDDYINT },
            { IDC_BAR, win::ControlKind::Progress, "", win::Units(5, 130, 200, 10) },
        };
        return t;
    }
};

TEST(ReportList, ColumnsItemsDataAndSelection)
{
    Panel panel;
    win::CListCtrl& report = panel.Report();
    report.InsertColumn(0, "番号", LVCFMT_LEFT, 40);
    report.InsertColumn(1, "値", LVCFMT_RIGHT, 60);
    for (int row = 0; row < 3; ++row) {
        report.InsertItem(row, std::to_string(row + 1));
        report.SetItemText(row, 1, "v" + std::to_string(row));
        report.SetItemData(row, DWORD_PTR(500 + row));
    }
    // A column inserted in the middle moves the later cells along.
    EXPECT_EQ(report.InsertColumn(1, "名称", LVCFMT_LEFT, 80), 1);
    EXPECT_EQ(report.GetColumnCount(), 3);
    EXPECT_EQ(report.GetItemText(2, 1), "");
    EXPECT_EQ(report.GetItemText(2, 2), "v2");
    // The width moves along with its column: the values, inserted at index 1 with width 60, are
    // now at index 2.
    EXPECT_EQ(report.GetColumnWidth(2), 60);
    // With the numbers gone, the names are column 0 and the values column 1 again. The items keep
    // their data.
    EXPECT_TRUE(report.DeleteColumn(0));
    EXPECT_EQ(report.GetItemText(1, 1), "v1");
    EXPECT_EQ(report.GetItemData(1), 501u);

    report.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    report.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(report.GetSelectedCount(), 2u);
    std::vector<int> selected;
    // A position of 0 ends the walk. GetNextSelectedItem returns the current item and moves the
    // position on to the next selected one.
    for (POSITION pos = report.GetFirstSelectedItemPosition(); pos != 0;)
        selected.push_back(report.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int> { 0, 2 }));
    // Only the two selections are reported; inserting the rows and setting their text and data
    // sent no item change.
    ASSERT_EQ(panel.itemChanges.size(), 2u);
    EXPECT_EQ(panel.itemChanges[1].iItem, 2);
    EXPECT_EQ(panel.itemChanges[1].uNewState, LVIS_SELECTED);
    EXPECT_EQ(panel.itemChanges[1].lParam, 502);
    // The selected row 2 moves up to row 1 and stays selected.
    EXPECT_TRUE(report.DeleteItem(0));
    EXPECT_EQ(report.GetNextItem(-1, LVNI_SELECTED), 1);
}

TEST(ReportList, CheckBoxesChangeAndNotify)
{
    Panel panel;
    win::CListCtrl& report = panel.Report();
    report.InsertColumn(0, "チャネル");
    report.InsertItem(0, "CH001");
    // Without the check box style there is nothing to check, so the call is refused.
    EXPECT_FALSE(report.SetCheck(0));
    report.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    report.InsertItem(1, "CH002");
    EXPECT_FALSE(report.GetCheck(0));
    EXPECT_TRUE(report.SetCheck(1, TRUE));
    EXPECT_TRUE(report.GetCheck(1));
    // One notice, from the successful SetCheck. The refused call, the style change and the second
    // insertion sent none.
    ASSERT_EQ(panel.itemChanges.size(), 1u);
    EXPECT_EQ(panel.itemChanges[0].iItem, 1);
    // The check is stored as a state image index within the item's state: 2 stands for checked, so
    // the mask picks out those bits.
    EXPECT_EQ(panel.itemChanges[0].uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
}

TEST(ReportList, TellsItsParentOfEveryKeyAndStillMovesTheSelection)
{
    win::testing::Reset();
    Panel panel;
    win::CListCtrl& report = panel.Report();
    report.InsertColumn(0, "番号");
    for (int row = 0; row < 3; ++row)
        report.InsertItem(row, std::to_string(row + 1));
    // Keys go to the window with the focus, so the dialog is made active before the list is given
    // it.
    win::testing::ActivateWindow(panel);
    report.SetFocus();
    // Starts on the first row, with selection and focus together. Down then leads to row 1 and End
    // to row 2.
    report.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (UINT key : { VK_DOWN, VK_END })
        win::testing::PressKey(panel, key);
    EXPECT_EQ(panel.reportKeys, (std::vector<WORD> { VK_DOWN, VK_END }));
    EXPECT_EQ(report.GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST(ListBox, MultipleSelectionAndUserChangesOnlyNotify)
{
    Panel panel;
    win::CListBox& list = panel.List();
    for (const char* text : { "入口", "出口", "外気" })
        list.AddString(text);
    list.SetSel(0);
    list.SetSel(2);
    int items[3] = {};
    ASSERT_EQ(list.GetSelItems(3, items), 2);
    EXPECT_EQ(items[1], 2);
    EXPECT_EQ(list.GetSelCount(), 2);
    // Selecting by program sends no command; choosing an item as the user does sends one.
    EXPECT_TRUE(panel.listCommands.empty());
    win::testing::ChooseListItem(panel, IDC_LIST, 1);
    EXPECT_EQ(panel.listCommands, std::vector<UINT> { LBN_SELCHANGE });
    // FindString matches the start of an item, so one character is enough, and -1 searches from
    // the top.
    EXPECT_EQ(list.FindString(-1, "出"), 1);
    // The search begins after item 1 and wraps round past the end to find item 0.
    EXPECT_EQ(list.FindStringExact(1, "入口"), 0);
}

TEST(Spin, StepsWithinRangeThroughItsBuddyAndMayBeRefused)
{
    Panel panel;
    win::CSpinButtonCtrl& spin = panel.Spin();
    spin.SetRange32(0, 3);
    spin.SetPos32(2);
    EXPECT_EQ(panel.GetDlgItemText(IDC_VALUE), "2");
    spin.Step(+1);
    // The position is already at the top of the range, so this step leaves it at 3, yet the parent
    // is told again. Hence two entries of 3.
    spin.Step(+1);
    EXPECT_EQ(spin.GetPos32(), 3);
    EXPECT_EQ(panel.spinPositions, (std::vector<int> { 3, 3 }));
    // Text typed into the buddy counts as the position: the spin control reads 1 from it.
    panel.SetDlgItemText(IDC_VALUE, "1");
    EXPECT_EQ(spin.GetPos32(), 1);
    panel.refuseSteps = true;
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos32(), 1);
}

TEST(Progress, StepItStartsAgainPastTheEnd)
{
    Panel panel;
    auto& bar = *static_cast<win::CProgressCtrl*>(panel.GetDlgItem(IDC_BAR));
    bar.SetRange32(0, 100);
    bar.SetStep(40);
    bar.SetPos(80);
    // StepIt returns the position before the step. 80 + 40 = 120 is 20 past the end, so the bar
    // starts again at 20.
    EXPECT_EQ(bar.StepIt(), 80);
    EXPECT_EQ(bar.GetPos(), 20);
    // OffsetPos also returns the old position, but it stops at the end of the range instead of
    // starting again: 20 + 500 becomes 100.
    EXPECT_EQ(bar.OffsetPos(500), 20);
    EXPECT_EQ(bar.GetPos(), 100);
}

} // namespace
