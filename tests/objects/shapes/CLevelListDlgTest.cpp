#include "objects/shapes/CLevelListDlg.h"
#include "LevelChannels.h"
#include "app/CRegistryProfile.h"
#include "core/DrawUtility.h"
#include "objects/shapes/CLevelSetDlg.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "support/OutputDialogs.h"
#include "win/kernel/SysColor.h"
#include "win/painting/GdiTypes.h"
#include "win/testing.h"
#include "win/kernel/DialogResults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using win::testing::Click;
using win::testing::MessageBoxes;

class LevelListDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterShapeObjectTypes();
        app.CreateModelObjects();
        FillLevelChannels(*app.GetCurrentCondition());
    }

    // Entries whose String tells them apart.
    void AddRangeEntries(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto entry = MakeLevelEntry();
            entry->Channel = i % 3;
            entry->Min = i;
            entry->Max = i + 1;
            entry->String = "E" + std::to_string(i);
            levels.Add(std::move(entry));
        }
    }

    INT_PTR Run(UINT flags, const std::function<void(CLevelListDlg&, CListCtrlEx&)>& script)
    {
        CLevelListDlg dialog(levels, flags);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_LEVEL_LIST));
            script(static_cast<CLevelListDlg&>(shown), list);
        });
        return dialog.DoModal();
    }

    static std::vector<int> Selected(const CListCtrlEx& list)
    {
        std::vector<int> rows;
        for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }

    static std::vector<std::string> Strings(const CLevelInfo& entries)
    {
        std::vector<std::string> texts;
        for (const LEVEL_INFO& entry : entries)
            texts.push_back(entry.String);
        return texts;
    }

    // The entry dialog that the next button opens: it sets the upper field and answers.
    static void ScriptEntryDialog(const std::string& upper, int answer)
    {
        win::testing::ScriptNextDialog([upper, answer](win::CDialog& entry) {
            win::testing::SetText(entry, IDC_LEVEL_SET_UPPER, upper);
            Click(entry, answer);
        });
    }

    LevelTestApp app;
    CLevelInfo levels;
};

TEST_F(LevelListDialog, RowsShowEachKindOfEntry)
{
    auto range = MakeLevelEntry();
    range->Channel = 2;
    range->Min = 0.5;
    range->Max = 2.0;
    range->AutoColor = 1;
    range->Color2 = RGB(1, 2, 3);
    range->String = "圧力";
    auto alarm = MakeLevelEntry();
    alarm->AlarmLevel = 0x5;
    alarm->Color = RGB(255, 0, 0);
    auto all = MakeLevelEntry();
    all->AllAlarmSet = 1;
    all->Channel = 1;
    for (auto* entry : { &range, &alarm, &all })
        levels.Add(std::move(*entry));

    const CConditionInfoAll& condition = *app.GetCurrentCondition();
    Run(kLevelText, [&](CLevelListDlg& dialog, CListCtrlEx& list) {
        EXPECT_EQ("表示条件設定", dialog.GetWindowText());
        ASSERT_EQ(9, list.GetColumnCount());
        ASSERT_EQ(3, list.GetItemCount());
        const std::vector<std::vector<std::string>> rows {
            { condition.GetChannelLabel(2), "Pressure", "0.500", "2.000", "", "", "", "圧力" },
            { condition.GetChannelLabel(0), "Inlet", "", "", "警報1,3", "", "", "" },
            { "", "", "", "", "全体警報", "", "", "" },
        };
        const std::vector<std::vector<COLORREF>> colours {
            { CListCtrlEx::kGradientColor, RGB(1, 2, 3) },
            { RGB(255, 0, 0), 0 },
            { RGB(255, 255, 255), 0 },
        };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(rows[row][column], list.GetItemText(row, column)) << row << "," << column;
            EXPECT_EQ(colours[row][0], list.GetCellColor(row, 5)) << row;
            EXPECT_EQ(colours[row][1], list.GetCellColor(row, 6)) << row;
        }
        for (int column : { 5, 6 })
            EXPECT_EQ(CListCtrlEx::kColorColumn | LVCFMT_CENTER, list.GetColumnFormat(column));
        EXPECT_EQ(127, list.GetColumnWidth(1));
        Click(dialog, IDCANCEL);
    });
    Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        EXPECT_EQ(8, list.GetColumnCount()) << "no text column without texts";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(LevelListDialog, ColourCellsShowSwatchesAndGradientSpectra)
{
    auto range = MakeLevelEntry();
    range->Min = 0;
    range->Max = 1;
    range->AutoColor = 1;
    range->Color2 = RGB(20, 200, 40);
    auto alarm = MakeLevelEntry();
    alarm->AlarmLevel = 0x1;
    alarm->Color = RGB(230, 30, 20);
    levels.Add(std::move(range));
    levels.Add(std::move(alarm));
    Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        const win::Image image = win::testing::RenderWindow(list);
        RECT window;
        list.GetWindowRect(&window);
        POINT origin { 0, 0 };
        list.ClientToScreen(&origin);
        const auto cell = [&](int row, int column) {
            RECT rect;
            list.GetSubItemRect(row, column, LVIR_LABEL, rect);
            const int dx = origin.x - window.left;
            const int dy = origin.y - window.top;
            return RECT { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
        };
        const auto centre = [&](const RECT& rect) {
            return image.GetPixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        };
        EXPECT_EQ(RGB(230, 30, 20), centre(cell(1, 5)));
        EXPECT_EQ(RGB(20, 200, 40), centre(cell(0, 6)));
        const RECT spectrum = cell(0, 5);
        const int left = spectrum.left + 4;
        const int width = spectrum.right - 5 - left;
        const int y = (spectrum.top + spectrum.bottom) / 2;
        EXPECT_EQ(GetGradientColor(0, 0, width), image.GetPixel(left, y));
        EXPECT_EQ(GetGradientColor(width - 1, 0, width), image.GetPixel(left + width - 1, y));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(LevelListDialog, AddAppendsWhatTheEntryDialogGivesAndCancelOfTheListKeepsTheLevels)
{
    AddRangeEntries(2);
    ASSERT_EQ(IDCANCEL, Run(kLevelDisable, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        ScriptEntryDialog("77", IDOK);
        Click(dialog, IDC_LEVEL_LIST_ADD);
        ASSERT_EQ(3u, dialog.GetLevels().size());
        const LEVEL_INFO& added = dialog.GetLevels()[2];
        EXPECT_EQ("TI01", added.TagStr);
        EXPECT_DOUBLE_EQ(0.0, added.Min) << "channel 0's display range";
        EXPECT_DOUBLE_EQ(77.0, added.Max);
        EXPECT_EQ(win::GetSysColor(COLOR_BTNFACE), added.Color);
        EXPECT_EQ(win::GetSysColor(COLOR_BTNTEXT), added.Color2);
        EXPECT_EQ(std::vector<int> { 2 }, Selected(list));

        dialogtest::SelectRows(list, { 1 });
        ScriptEntryDialog("88", IDOK);
        Click(dialog, IDC_LEVEL_LIST_ADD);
        ASSERT_EQ(4u, dialog.GetLevels().size());
        EXPECT_EQ("E1", dialog.GetLevels()[3].String) << "a copy of the selected entry";
        EXPECT_DOUBLE_EQ(88.0, dialog.GetLevels()[3].Max);
        EXPECT_EQ(4, list.GetItemCount());

        ScriptEntryDialog("99", IDCANCEL);
        Click(dialog, IDC_LEVEL_LIST_ADD);
        EXPECT_EQ(4u, dialog.GetLevels().size());

        dialogtest::SelectRows(list, { 0 });
        Click(dialog, IDC_LEVEL_LIST_DELETE);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ((std::vector<std::string> { "E0", "E1" }), Strings(levels));
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(LevelListDialog, EditCopiesTheResultIntoEverySelectedEntryAndOkHandsTheListOver)
{
    AddRangeEntries(3);
    ASSERT_EQ(IDOK, Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 0, 2 });
        win::testing::ScriptNextDialog([](win::CDialog& entry) {
            EXPECT_EQ("1", win::testing::GetText(entry, IDC_LEVEL_SET_UPPER)) << "the first selected entry";
            win::testing::SetText(entry, IDC_LEVEL_SET_UPPER, "50");
            Click(entry, IDOK);
        });
        Click(dialog, IDC_LEVEL_LIST_EDIT);
        EXPECT_EQ("50.0", list.GetItemText(2, 3));

        dialogtest::SelectRows(list, { 1 });
        ScriptEntryDialog("60", IDOK);
        win::NMHDR doubleClick;
        doubleClick.hwndFrom = list.GetSafeHwnd();
        doubleClick.idFrom = IDC_LEVEL_LIST;
        doubleClick.code = NM_DBLCLK;
        dialog.SendMessage(WM_NOTIFY, IDC_LEVEL_LIST, reinterpret_cast<LPARAM>(&doubleClick));
        win::testing::PumpMessages(10);
        EXPECT_DOUBLE_EQ(60.0, dialog.GetLevels()[1].Max) << "a double click edits the row";
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, levels.size());
    EXPECT_DOUBLE_EQ(50.0, levels[0].Max);
    EXPECT_DOUBLE_EQ(60.0, levels[1].Max);
    EXPECT_DOUBLE_EQ(50.0, levels[2].Max);
    EXPECT_EQ("E0", levels[2].String);
}

TEST_F(LevelListDialog, DeleteRemovesTheSelectedEntriesAndSelectsTheNextRow)
{
    AddRangeEntries(4);
    ASSERT_EQ(IDOK, Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 1, 2 });
        Click(dialog, IDC_LEVEL_LIST_DELETE);
        EXPECT_EQ(2, list.GetItemCount());
        EXPECT_EQ(std::vector<int> {}, Selected(list)) << "no row at index 2 any more";
        dialogtest::SelectRows(list, { 0 });
        Click(dialog, IDC_LEVEL_LIST_DELETE);
        EXPECT_EQ(std::vector<int> { 0 }, Selected(list));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string> { "E3" }), Strings(levels));
}

TEST_F(LevelListDialog, NoMoreThanThirtyEntries)
{
    AddRangeEntries(29);
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::AnswerNextMessageBox(IDOK);
    ASSERT_EQ(IDOK, Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        dialogtest::SelectRows(list, { 3, 4 });
        Click(dialog, IDC_LEVEL_LIST_DUPLICATE);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("設定登録数は最大30件です。", MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(29u, dialog.GetLevels().size());

        dialogtest::SelectRows(list, { 4 });
        Click(dialog, IDC_LEVEL_LIST_DUPLICATE);
        ASSERT_EQ(30u, dialog.GetLevels().size());
        EXPECT_EQ("E4", dialog.GetLevels()[29].String);
        EXPECT_EQ(std::vector<int> { 29 }, Selected(list));

        Click(dialog, IDC_LEVEL_LIST_ADD);
        EXPECT_EQ(2u, MessageBoxes().size()) << "no entry dialog opens";
        EXPECT_EQ(30u, dialog.GetLevels().size());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(30u, levels.size());
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no entry dialog opened";
}

TEST_F(LevelListDialog, MovingKeepsTheSelectionOnTheMovedEntries)
{
    AddRangeEntries(5);
    ASSERT_EQ(IDOK, Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        const LEVEL_INFO* second = &dialog.GetLevels()[2];
        dialogtest::SelectRows(list, { 2, 3 });
        Click(dialog, IDC_LEVEL_LIST_UP);
        EXPECT_EQ((std::vector<int> { 1, 2 }), Selected(list));
        EXPECT_EQ(second, &dialog.GetLevels()[2]) << "contents move, entries stay";
        EXPECT_EQ("E2", dialog.GetLevels()[1].String);
        EXPECT_EQ("2.000", list.GetItemText(1, 2)) << "the row shows the moved entry";

        dialogtest::SelectRows(list, { 0, 4 });
        Click(dialog, IDC_LEVEL_LIST_UP);
        EXPECT_EQ((std::vector<int> { 0, 4 }), Selected(list)) << "row 0 cannot move up";
        Click(dialog, IDC_LEVEL_LIST_DOWN);
        EXPECT_EQ((std::vector<int> { 0, 4 }), Selected(list)) << "the last row cannot move down";

        dialogtest::SelectRows(list, { 0, 1 });
        Click(dialog, IDC_LEVEL_LIST_DOWN);
        EXPECT_EQ((std::vector<int> { 1, 2 }), Selected(list));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string> { "E3", "E0", "E2", "E1", "E4" }), Strings(levels));
}

TEST_F(LevelListDialog, ColumnWidthsAndPlacementPersistInTheProfile)
{
    CRegistryProfile& profile = app.Profile();
    profile.WriteProfileInt(CLevelListDlg::kPlacementSection, "Col1.Width", 200);
    Run(0, [](CLevelListDlg& dialog, CListCtrlEx& list) {
        EXPECT_EQ(200, list.GetColumnWidth(1));
        list.SetColumnWidth(2, 90);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(90, profile.GetProfileInt(CLevelListDlg::kPlacementSection, "Col2.Width", 0));
    EXPECT_EQ(200, profile.GetProfileInt(CLevelListDlg::kPlacementSection, "Col1.Width", 0));
    EXPECT_EQ(0, profile.GetProfileInt(CLevelListDlg::kPlacementSection, "Window.Max", -1));
    EXPECT_GT(profile.GetProfileInt(CLevelListDlg::kPlacementSection, "Window.Right", 0),
        profile.GetProfileInt(CLevelListDlg::kPlacementSection, "Window.Left", 0));
}

} // namespace
