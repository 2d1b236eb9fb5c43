#include "drivers/common/CalcChannelTable.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesCalcSetDlg.h"
#include "support/DialogControls.h"
#include "support/ListCellInput.h"
#include "support/TraceRecordingHost.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dialogtest::ChooseInCell;
using dialogtest::TypeIntoCell;

constexpr int kDx102 = 0;
constexpr int kDx2048 = 19;

class DxCalcDialog : public ::testing::Test {
protected:
    DxCalcDialog()
    {
        win::testing::Reset();
        // Nothing answers there: every transfer fails.
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(1);
        driver.SetCalcEnable(true);
        CalcChannelTable table;
        table.Records[0] = { 1, "001+002", 1, 0.0, 10.0, "V" };
        table.Records[10] = { 1, "K11", 2, 0.0, 1.0, "" };
        table.Constants[10] = "11";
        driver.SetCalcTable(table);
    }

    INT_PTR Run(const std::function<void(CDXSeriesCalcSetDlg&)>& script)
    {
        CDXSeriesCalcSetDlg dialog(driver);
        return dialogtest::RunScripted(dialog, script);
    }

    CalcChannelTable DriverTable()
    {
        CalcChannelTable table;
        driver.GetCalcTable(table);
        return table;
    }

    zmotest::TraceRecordingHost host { false };
    CDXSeries driver;
};

TEST_F(DxCalcDialog, TheModelGivesTheRows)
{
    struct Case {
        int model;
        int rows;
        const char* last;
    };
    for (const Case& c : { Case { kDx102, 8, "A008" }, Case { kDx2048, 60, "A060" } }) {
        driver.SetTargetLogger(c.model);
        Run([&](CDXSeriesCalcSetDlg& dialog) {
            EXPECT_EQ(dialog.ConstantList().GetItemCount(), c.rows);
            EXPECT_EQ(dialog.FormulaList().GetItemCount(), c.rows);
            EXPECT_EQ(dialog.FormulaList().GetItemText(c.rows - 1, CCalcTableDlg::kFormulaNumber), c.last);
            dialog.EndDialog(IDCANCEL);
        });
    }
}

TEST_F(DxCalcDialog, OkGivesTheShownRowsToTheDriverAndKeepsTheOthers)
{
    driver.SetTargetLogger(kDx102);
    const INT_PTR result = Run([](CDXSeriesCalcSetDlg& dialog) {
        ChooseInCell(dialog, dialog.FormulaList(), 0, CCalcTableDlg::kMode, "0");
        TypeIntoCell(dialog.ConstantList(), 7, CCalcTableDlg::kConstantValue, "+1.5");
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(win::testing::MessageBoxes().back().text, "設定が送信されていません。設定を反映するには送信が必要です。");
    const CalcChannelTable table = DriverTable();
    EXPECT_EQ(table.Records[0], (CalcChannelRecord { 0, "001+002", 1, 0.0, 10.0, "V" }));
    EXPECT_EQ(table.Constants[7], "+1.5");
    EXPECT_EQ(table.Records[10], (CalcChannelRecord { 1, "K11", 2, 0.0, 1.0, "" })) << "past the model's rows";
    EXPECT_EQ(table.Constants[10], "11");
}

TEST_F(DxCalcDialog, AFailedReceiveLeavesTheListsAndTheSentFlag)
{
    driver.SetTargetLogger(kDx2048);
    Run([](CDXSeriesCalcSetDlg& dialog) {
        TypeIntoCell(dialog.FormulaList(), 3, CCalcTableDlg::kFormula, "K01");
        dialog.SendMessage(WM_COMMAND, IDC_CALC_RECEIVE, 0);
        EXPECT_EQ(win::testing::MessageBoxes().back().text, "受信に失敗しました。");
        EXPECT_EQ(dialog.FormulaList().GetItemText(3, CCalcTableDlg::kFormula), "K01");
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(DriverTable().Records[3].Formula, "") << "cancel gives nothing to the driver";
}

} // namespace
