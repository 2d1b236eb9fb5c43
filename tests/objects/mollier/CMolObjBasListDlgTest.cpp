#include "objects/mollier/CMolObjBasListDlg.h"

#include "MolDialogTestApp.h"
#include "MolPointRows.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/CMolObjBasSetDlg.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using moltest::PointNumbers;
using moltest::PointRow;
using moltest::SelectedPointRows;
using moltest::SelectPointRows;
using win::testing::Click;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

using Dialog = CMolObjBasListDlg;
using Rows = std::vector<std::string>;

// A pixel of the upper line of the cycle in the picture.
constexpr int kCycleTopX = 80;
constexpr int kCycleTopY = 42;

class MolBaseList : public ::testing::Test {
protected:
    MolBaseList()
        : chart(moltest::NewChart())
    {
        win::testing::Reset();
    }

    INT_PTR Run(const std::function<void(Dialog&)>& script)
    {
        return dialogtest::RunSettingsScript<Dialog>(*chart, script);
    }
    // The pressures of the points in the list's order.
    static Rows Pressures(Dialog& dialog)
    {
        Rows pressures;
        for (int row = 0; row < moltest::PointList(dialog).GetItemCount(); ++row)
            pressures.push_back(PointRow(dialog, row)[1]);
        return pressures;
    }

    moltest::MolDialogTestApp app;
    std::unique_ptr<CMolObj> chart;
};

TEST_F(MolBaseList, RowsShowThePointsAndOkAssignsTheGivenChartOnly)
{
    chart->BasInfs = { { 1.5, 40, 0 }, { 0.35, -10.25, 1 } };
    const auto addPoint = [](Dialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& point) {
            EXPECT_EQ(IDD_MOL_BASE_POINT, point.GetTemplate().id);
            SetText(point, IDC_MOL_BASE_PRESSURE, "0.35");
            SetText(point, IDC_MOL_BASE_TEMPERATURE, "5");
            Click(point, IDOK);
        });
        Click(dialog, IDC_MOL_POINT_ADD);
    };
    ASSERT_EQ(IDCANCEL, Run([&](Dialog& dialog) {
        EXPECT_EQ("基準値設定", dialog.GetWindowText());
        ASSERT_EQ(4, moltest::PointList(dialog).GetColumnCount());
        EXPECT_EQ("圧力データ", moltest::PointList(dialog).GetColumnText(1));
        EXPECT_EQ((Rows { "01", "1.5", "40", "□" }), PointRow(dialog, 0));
        EXPECT_EQ((Rows { "02", "0.35", "-", "■" }), PointRow(dialog, 1));
        const win::Image picture = win::testing::RenderWindow(*dialog.GetDlgItem(IDC_MOL_POINT_PICTURE));
        EXPECT_EQ(RGB(220, 0, 0), picture.GetPixel(kCycleTopX, kCycleTopY)) << "the picture's cycle";
        addPoint(dialog);
        EXPECT_EQ((Rows { "03", "0.35", "5", "□" }), PointRow(dialog, 2));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(2u, chart->BasInfs.size());

    ASSERT_EQ(IDOK, Run([&](Dialog& dialog) {
        addPoint(dialog);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, chart->BasInfs.size());
    EXPECT_EQ(5, chart->BasInfs[2].T);
}

TEST_F(MolBaseList, MovedRowsStaySelectedAndAreNumberedAgain)
{
    chart->BasInfs = { { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        SelectPointRows(dialog, { 1, 2 });
        Click(dialog, IDC_MOL_POINT_UP);
        EXPECT_EQ((Rows { "2", "3", "1", "4" }), Pressures(dialog));
        EXPECT_EQ((std::vector<int> { 0, 1 }), SelectedPointRows(dialog));
        Click(dialog, IDC_MOL_POINT_UP);
        EXPECT_EQ((Rows { "2", "3", "1", "4" }), Pressures(dialog)) << "the top row cannot go up";
        Click(dialog, IDC_MOL_POINT_DOWN);
        Click(dialog, IDC_MOL_POINT_DOWN);
        EXPECT_EQ((Rows { "1", "4", "2", "3" }), Pressures(dialog));
        EXPECT_EQ((std::vector<int> { 2, 3 }), SelectedPointRows(dialog));
        Click(dialog, IDC_MOL_POINT_DOWN);
        EXPECT_EQ((Rows { "1", "4", "2", "3" }), Pressures(dialog)) << "the bottom row cannot go down";
        SelectPointRows(dialog, { 0, 1, 2, 3 });
        Click(dialog, IDC_MOL_POINT_UP);
        EXPECT_EQ((Rows { "1", "4", "2", "3" }), Pressures(dialog)) << "all rows selected";
        EXPECT_EQ((Rows { "01", "02", "03", "04" }), PointNumbers(dialog));
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(4u, chart->BasInfs.size());
    EXPECT_EQ(4, chart->BasInfs[1].P);
}

TEST_F(MolBaseList, AThirteenthPointAndAThrottlingFirstPointAreRefused)
{
    chart->BasInfs.assign(12, MolBaseInfo { 1, 2, 0 });
    chart->BasInfs[0].H = 1;
    ASSERT_EQ(IDCANCEL, Run([](Dialog& dialog) {
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_MOL_POINT_ADD);
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        SelectPointRows(dialog, { 11 });
        win::testing::AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_MOL_POINT_DELETE);
        Click(dialog, IDCANCEL);
    }));
    ASSERT_EQ(3u, win::testing::MessageBoxes().size()) << "the list was still open to ask before deleting";
    EXPECT_EQ("12 件以上登録できません。\n", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ("プロット1には、絞り膨張を設定できません。\n", win::testing::MessageBoxes()[1].text);
    EXPECT_EQ("警告", win::testing::MessageBoxes()[1].caption);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no point dialog for the thirteenth";
}

} // namespace
