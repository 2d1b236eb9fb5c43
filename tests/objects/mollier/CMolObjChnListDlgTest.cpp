#include "objects/mollier/CMolObjChnListDlg.h"

#include "MolDialogTestApp.h"
#include "MolPointRows.h"
#include "objects/mollier/CMolObjChnSetDlg.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using moltest::MolDialogTestApp;
using moltest::PointRow;
using moltest::SelectPointRows;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

using ChnListDlgDialog = CMolObjChnListDlg;
using ChnListDlgRows = std::vector<std::string>;

MolChannelInfo Point(int pressure, int pressureUnit, int temperature, int temperatureUnit, int throttling = 0)
{
    MolChannelInfo point;
    point.ChnIdxP = pressure;
    point.UntIdxP = pressureUnit;
    point.ChnIdxT = temperature;
    point.UntIdxT = temperatureUnit;
    point.RefH = throttling;
    return point;
}

class MolChannelList : public ::testing::Test {
protected:
    MolChannelList() { win::testing::Reset(); }

    INT_PTR Run(const std::function<void(ChnListDlgDialog&)>& script)
    {
        ChnListDlgDialog dialog(set);
        return dialogtest::RunScripted(dialog, script);
    }

    // OK pressed: the warning it gave, answered, or empty when it gave none.
    static std::string WarningOnOk(ChnListDlgDialog& dialog)
    {
        const std::size_t boxes = win::testing::MessageBoxes().size();
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        return win::testing::MessageBoxes().size() == boxes ? std::string() : win::testing::MessageBoxes().back().text;
    }
    static int FocusedId()
    {
        return win::CWnd::GetFocus() != nullptr ? static_cast<int>(win::CWnd::GetFocus()->GetDlgCtrlID()) : 0;
    }

    MolDialogTestApp app;
    MolChannelSet set;
};

TEST_F(MolChannelList, RowsNameTheChannelsOfTheSequenceNumbers)
{
    set.ChnInfs = { Point(5, 3, 0, 0), Point(7, 2, 9, 1), Point(5, 1, 0, 0, 1), Point(42, 0, 3, 1), Point(4, 9, 4, 5) };
    ASSERT_EQ(IDCANCEL, Run([](ChnListDlgDialog& dialog) {
        EXPECT_EQ("チャネル設定", dialog.GetWindowText());
        win::CListCtrl& list = moltest::PointList(dialog);
        ASSERT_EQ(6, list.GetColumnCount()) << "the dummy column is gone";
        EXPECT_EQ("番号", list.GetColumnText(0));
        EXPECT_EQ("絞り膨張", list.GetColumnText(5));
        win::LVCOLUMN column;
        column.mask = LVCF_FMT;
        ASSERT_TRUE(list.GetColumn(0, &column));
        EXPECT_EQ(LVCFMT_CENTER, column.fmt & (LVCFMT_RIGHT | LVCFMT_CENTER)) << "the number is centred";
        EXPECT_EQ(
            (ChnListDlgRows { "01", "006 吸入圧力(PS)", "MPa", "001 吸入温度(TS)", "℃", "□" }), PointRow(dialog, 0));
        EXPECT_EQ((ChnListDlgRows { "02", "008 吐出圧力(PD)", "KPa", "010 TD", "K", "□" }), PointRow(dialog, 1));
        EXPECT_EQ((ChnListDlgRows { "03", "006 吸入圧力(PS)", "hPa", "-", "-", "■" }), PointRow(dialog, 2));
        EXPECT_EQ((ChnListDlgRows { "04", "006 吸入圧力(PS)", "Pa", "004 大気圧", "K", "□" }), PointRow(dialog, 3))
            << "a number without a channel names the first channel";
        EXPECT_EQ((ChnListDlgRows { "05", "005 PS2", "", "005 PS2", "", "□" }), PointRow(dialog, 4));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(MolChannelList, TheAtmosphereAndTheMarksShowAndAreStoredOnOk)
{
    set.AtmoAdd = 1;
    set.AtmoMode = 1;
    set.AtmoMnlVal = 101.325;
    set.AtmoMnlUnt = 2;
    set.AtmoSmpChn = 3;
    set.AtmoSmpUnt = 0;
    set.PlotNumb = 1;
    ASSERT_EQ(IDOK, Run([](ChnListDlgDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_MOL_ATMO_ADD));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_MOL_ATMO_MEASURED));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_MOL_ATMO_MANUAL));
        EXPECT_EQ("101.325", GetText(dialog, IDC_MOL_ATMO_VALUE));
        EXPECT_EQ("KPa", GetText(dialog, IDC_MOL_ATMO_VALUE_UNIT));
        EXPECT_EQ(3, dialogtest::SelectedData(dialog, IDC_MOL_ATMO_CHANNEL));
        EXPECT_EQ(4, dialogtest::ComboOf(dialog, IDC_MOL_ATMO_CHANNEL).GetCurSel()) << "the channel of number 3";
        EXPECT_EQ("Pa", GetText(dialog, IDC_MOL_ATMO_CHANNEL_UNIT));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_MOL_PLOT_MARK));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_MOL_PLOT_NUMBER));

        SetCheck(dialog, IDC_MOL_ATMO_ADD, false);
        Click(dialog, IDC_MOL_ATMO_MANUAL);
        SetText(dialog, IDC_MOL_ATMO_VALUE, "1013.25");
        win::testing::ChooseComboItem(dialog, IDC_MOL_ATMO_VALUE_UNIT, 1);
        win::testing::ChooseComboItem(dialog, IDC_MOL_ATMO_CHANNEL, 1);
        win::testing::ChooseComboItem(dialog, IDC_MOL_ATMO_CHANNEL_UNIT, 3);
        SetCheck(dialog, IDC_MOL_PLOT_MARK, true);
        SetCheck(dialog, IDC_MOL_PLOT_NUMBER, false);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, set.AtmoAdd);
    EXPECT_EQ(0, set.AtmoMode);
    EXPECT_EQ(1013.25, set.AtmoMnlVal);
    EXPECT_EQ(1, set.AtmoMnlUnt);
    EXPECT_EQ(7, set.AtmoSmpChn) << "the channel's sequence number";
    EXPECT_EQ(3, set.AtmoSmpUnt);
    EXPECT_EQ(1, set.PlotMark);
    EXPECT_EQ(0, set.PlotNumb);
}

TEST_F(MolChannelList, OkWantsTheAtmosphereOfTheModeOnly)
{
    struct Case {
        const char* name;
        int radio;
        int cleared;
        std::string refusal;
    };
    const Case cases[] = {
        { "manual without its unit", IDC_MOL_ATMO_MANUAL, IDC_MOL_ATMO_VALUE_UNIT,
            "手入力単位が選択されていません。\n" },
        { "measured without the manual unit", IDC_MOL_ATMO_MEASURED, IDC_MOL_ATMO_VALUE_UNIT, "" },
        { "measured without a channel", IDC_MOL_ATMO_MEASURED, IDC_MOL_ATMO_CHANNEL,
            "実測値チャネルが選択されていません。\n" },
        { "manual without a channel", IDC_MOL_ATMO_MANUAL, IDC_MOL_ATMO_CHANNEL, "" },
        { "measured without the channel's unit", IDC_MOL_ATMO_MEASURED, IDC_MOL_ATMO_CHANNEL_UNIT,
            "大気圧単位が選択されていません。\n" },
        { "manual without the channel's unit", IDC_MOL_ATMO_MANUAL, IDC_MOL_ATMO_CHANNEL_UNIT, "" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        set = MolChannelSet();
        set.AtmoMnlUnt = 3;
        set.AtmoSmpChn = 7;
        set.AtmoSmpUnt = 2;
        std::string refusal;
        int focused = 0;
        Run([&](ChnListDlgDialog& dialog) {
            Click(dialog, c.radio);
            dialogtest::ComboOf(dialog, c.cleared).SetCurSel(-1);
            refusal = WarningOnOk(dialog);
            focused = FocusedId();
            if (!refusal.empty())
                Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(c.refusal, refusal) << c.name;
        if (!c.refusal.empty()) {
            EXPECT_EQ(c.cleared, focused) << c.name;
            EXPECT_EQ(0, set.AtmoMode) << c.name << ": the set is unchanged";
            continue;
        }
        const int stored = c.cleared == IDC_MOL_ATMO_VALUE_UNIT ? set.AtmoMnlUnt
            : c.cleared == IDC_MOL_ATMO_CHANNEL                 ? set.AtmoSmpChn
                                                                : set.AtmoSmpUnt;
        EXPECT_EQ(c.cleared == IDC_MOL_ATMO_CHANNEL ? 0 : 1, stored) << c.name << ": what an unused box stores";
    }
}

TEST_F(MolChannelList, AThrottlingFirstPointWaitsUntilItIsMovedDown)
{
    set.ChnInfs = { Point(5, 3, 0, 0, 1), Point(7, 3, 9, 0) };
    ASSERT_EQ(IDOK, Run([](ChnListDlgDialog& dialog) {
        EXPECT_EQ("プロット1には、絞り膨張を設定できません。\n", WarningOnOk(dialog));
        SelectPointRows(dialog, { 0 });
        Click(dialog, IDC_MOL_POINT_DOWN);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(2u, set.ChnInfs.size());
    EXPECT_EQ(7, set.ChnInfs[0].ChnIdxP);
    EXPECT_EQ(1, set.ChnInfs[1].RefH);
}

TEST_F(MolChannelList, AddTakesTheNewPointUpToTwelveAndCancelKeepsTheSet)
{
    set.ChnInfs.assign(11, Point(5, 3, 0, 0));
    const auto add = [](ChnListDlgDialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& point) {
            EXPECT_EQ(IDD_MOL_CHANNEL_POINT, point.GetTemplate().id);
            win::testing::ChooseComboItem(point, IDC_MOL_POINT_PRESSURE, 1);
            Click(point, IDOK);
        });
        Click(dialog, IDC_MOL_POINT_ADD);
        ASSERT_EQ(12, moltest::PointList(dialog).GetItemCount());
        EXPECT_EQ(
            (ChnListDlgRows { "12", "008 吐出圧力(PD)", "MPa", "001 吸入温度(TS)", "℃", "□" }), PointRow(dialog, 11));
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_MOL_POINT_ADD);
        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ("12 件以上登録できません。\n", win::testing::MessageBoxes()[0].text);
        EXPECT_EQ("警告", win::testing::MessageBoxes()[0].caption);
        EXPECT_EQ(12, moltest::PointList(dialog).GetItemCount());
    };
    ASSERT_EQ(IDCANCEL, Run([&](ChnListDlgDialog& dialog) {
        add(dialog);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(11u, set.ChnInfs.size());
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no point dialog opened for the thirteenth";

    win::testing::Reset();
    ASSERT_EQ(IDOK, Run([&](ChnListDlgDialog& dialog) {
        add(dialog);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(12u, set.ChnInfs.size());
    EXPECT_EQ(7, set.ChnInfs[11].ChnIdxP);
}

TEST_F(MolChannelList, ChangeEditsTheFirstSelectedPointAndDeleteAsksFirst)
{
    set.ChnInfs = { Point(5, 3, 0, 0), Point(7, 3, 9, 0), Point(9, 3, 0, 0), Point(4, 3, 0, 0) };
    ASSERT_EQ(IDOK, Run([](ChnListDlgDialog& dialog) {
        SelectPointRows(dialog, { 1, 3 });
        win::testing::ScriptNextDialog([](win::CDialog& point) {
            EXPECT_EQ(7, dialogtest::SelectedData(point, IDC_MOL_POINT_PRESSURE)) << "the first selected point";
            SetCheck(point, IDC_MOL_POINT_THROTTLING, true);
            Click(point, IDOK);
        });
        Click(dialog, IDC_MOL_POINT_CHANGE);
        EXPECT_EQ("■", PointRow(dialog, 1)[5]);
        EXPECT_EQ("□", PointRow(dialog, 3)[5]);

        win::testing::AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_MOL_POINT_DELETE);
        EXPECT_EQ(4, moltest::PointList(dialog).GetItemCount());
        win::testing::AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_MOL_POINT_DELETE);
        ASSERT_EQ(2u, win::testing::MessageBoxes().size());
        const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes()[0];
        EXPECT_EQ("選択項目を削除しますか？", box.text);
        EXPECT_EQ("確認", box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), box.type);
        EXPECT_EQ((ChnListDlgRows { "01", "02" }), moltest::PointNumbers(dialog));
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(2u, set.ChnInfs.size());
    EXPECT_EQ(5, set.ChnInfs[0].ChnIdxP);
    EXPECT_EQ(9, set.ChnInfs[1].ChnIdxP);
}

} // namespace
