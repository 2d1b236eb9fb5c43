#include "drivers/mw100/CMW100CalcSetDlg.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/DialogControls.h"
#include "support/ListCellInput.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <algorithm>
#include <functional>
#include <string>

namespace zmotest {
namespace {

using dialogtest::ChooseInCell;
using dialogtest::TypeIntoCell;

const char* const kReminder = "設定が送信されていません。設定を反映するには送信が必要です。";
const char* const kDetached = "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。";

class Mw100CalcDialog : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        win::testing::Reset();
        driver.SetCalcEnable(1);
        Math().Channels[0] = { 1, "A002*2", 1, -5.0, 5.0, "V" };
        Math().Channels[150] = { 1, "A001", 3, 0.0, 2.0, "mA" };
        Math().Constants[4] = "2.5";
    }
    CMw100MathSettings& Math() { return driver.Context().MathSettings; }
    INT_PTR Run(const std::function<void(CMW100CalcSetDlg&)>& script)
    {
        CMW100CalcSetDlg dialog(driver);
        return dialogtest::RunScripted(dialog, script);
    }
    // The settings lines sent with the prefix, queries left out.
    Lines SentWith(const std::string& prefix)
    {
        Lines lines = Received();
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                [&prefix](const std::string& l) { return !Mw100Protocol::BeginsWith(l, prefix) || l.back() == '?'; }),
            lines.end());
        return lines;
    }
};

TEST_F(Mw100CalcDialog, TypedCellsAreCheckedAsTheUnitTakesThem)
{
    struct Case {
        int column;
        const char* typed;
        const char* shown;
    };
    const Case constants[]
        = { { CCalcTableDlg::kConstantValue, "-1.5", "-1.5" }, { CCalcTableDlg::kConstantValue, "1e3", "" },
              { CCalcTableDlg::kConstantValue, "2,5", "" }, { CCalcTableDlg::kConstantValue, "+5", "+5" } };
    const Case modes[] = { { CCalcTableDlg::kMode, "1", "On" }, { CCalcTableDlg::kMode, "on", "On" },
        { CCalcTableDlg::kMode, "0", "Off" }, { CCalcTableDlg::kMode, "x", "Off" } };
    Run([&](CMW100CalcSetDlg& dialog) {
        for (const Case& c : constants) {
            SCOPED_TRACE(c.typed);
            TypeIntoCell(dialog.ConstantList(), 9, c.column, c.typed);
            EXPECT_EQ(dialog.ConstantList().GetItemText(9, c.column), c.shown);
        }
        for (const Case& c : modes) {
            SCOPED_TRACE(c.typed);
            ChooseInCell(dialog, dialog.FormulaList(), 9, c.column, c.typed);
            EXPECT_EQ(dialog.FormulaList().GetItemText(9, c.column), c.shown);
        }
        CListCtrlEdit& formulas = dialog.FormulaList();
        for (int column : { CCalcTableDlg::kMin, CCalcTableDlg::kMax })
            formulas.SetCellText(20, column, "");
        ChooseInCell(dialog, formulas, 20, CCalcTableDlg::kMode, "On");
        EXPECT_EQ(formulas.GetItemText(20, CCalcTableDlg::kDecimals), "2");
        EXPECT_EQ(formulas.GetItemText(20, CCalcTableDlg::kMin), "0.00");
        EXPECT_EQ(formulas.GetItemText(20, CCalcTableDlg::kMax), "100.00");
        formulas.SetCellText(21, CCalcTableDlg::kMin, "5");
        formulas.SetCellText(21, CCalcTableDlg::kMax, "50");
        ChooseInCell(dialog, formulas, 21, CCalcTableDlg::kMode, "1");
        EXPECT_EQ(formulas.GetItemText(21, CCalcTableDlg::kMin), "5");
        EXPECT_EQ(formulas.GetItemText(21, CCalcTableDlg::kMax), "50");
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(Mw100CalcDialog, OkWithoutASendRemindsOnceAndStoresTheFirstSixtyOnly)
{
    const CMw100MathSettings before = Math();
    const INT_PTR result = Run([](CMW100CalcSetDlg& dialog) {
        EXPECT_EQ(dialog.ConstantList().GetItemCount(), 60);
        EXPECT_EQ(dialog.FormulaList().GetItemText(0, CCalcTableDlg::kMin), "-5.0");
        TypeIntoCell(dialog.FormulaList(), 0, CCalcTableDlg::kFormula, "A003");
        TypeIntoCell(dialog.ConstantList(), 4, CCalcTableDlg::kConstantValue, "7");
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, kReminder);
    EXPECT_EQ(Math().Channels[0].Formula, "A003");
    EXPECT_EQ(Math().Constants[4], "7");
    EXPECT_TRUE(std::equal(before.Channels.begin() + 60, before.Channels.end(), Math().Channels.begin() + 60))
        << "records 61 to 300 pass through";
    EXPECT_TRUE(Received().empty());
}

TEST_F(Mw100CalcDialog, ADetachedUnitRefusesSendAndReceiveWithAWarning)
{
    driver.SetEnabled(false);
    Mark();
    Run([](CMW100CalcSetDlg& dialog) {
        win::testing::Click(dialog, IDC_CALC_SEND);
        win::testing::Click(dialog, IDC_CALC_RECEIVE);
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(Received().empty());
    const auto& boxes = win::testing::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "send and receive";
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, kDetached);
        EXPECT_EQ(box.caption, "警告");
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONWARNING);
    }
}

TEST_F(Mw100CalcDialog, SendWithoutTheAdministratorSendsNothing)
{
    host.admin = false;
    Mark();
    Run([](CMW100CalcSetDlg& dialog) {
        win::testing::Click(dialog, IDC_CALC_SEND);
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(host.adminChecks, 1);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(Mw100CalcDialog, SendAndReceiveCarryTheRowsAndKeepTheRest)
{
    const CalcChannelRecord beyond = Math().Channels[150];
    Mark();
    const INT_PTR result = Run([](CMW100CalcSetDlg& dialog) {
        TypeIntoCell(dialog.ConstantList(), 1, CCalcTableDlg::kConstantValue, "1.5");
        win::testing::Click(dialog, IDC_CALC_SEND);
        EXPECT_TRUE(dialog.WasSent());
        win::testing::Click(dialog, IDC_CALC_RECEIVE);
        EXPECT_EQ(dialog.ConstantList().GetItemText(1, CCalcTableDlg::kConstantValue), "1.5");
        EXPECT_EQ(dialog.FormulaList().GetItemText(0, CCalcTableDlg::kFormula), "A002*2");
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << "sent: no reminder";
    EXPECT_EQ(SentWith("SKK02"), Lines { "SKK02,1.5" });
    EXPECT_EQ(SentWith("SKK05"), Lines { "SKK05,2.5" });
    const Lines rows = SentWith("SOA");
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[0], "SOA001,ON,A002*2,-50,50,1,V");
    EXPECT_EQ(rows[1], "SOA002,OFF");
    EXPECT_EQ(Math().Channels[150], beyond);
}

TEST_F(Mw100CalcDialog, AFormulaWithACommandEndIsRefusedAsAFailedSend)
{
    Mark();
    Run([](CMW100CalcSetDlg& dialog) {
        ChooseInCell(dialog, dialog.FormulaList(), 2, CCalcTableDlg::kMode, "On");
        TypeIntoCell(dialog.FormulaList(), 2, CCalcTableDlg::kFormula, "A001;XK OFF");
        win::testing::Click(dialog, IDC_CALC_SEND);
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "設定に失敗しました。");
    EXPECT_TRUE(SentWith("SOA").empty());
}

} // namespace
} // namespace zmotest
