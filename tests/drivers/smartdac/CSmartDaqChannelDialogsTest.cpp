/*
 * Runs the modal math and communication channel dialogs against a simulated unit, with scripts in
 * place of a user. A test queues a script with ScriptNextDialog, and the following DoModal runs it
 * on the shown dialog, so the script has to be queued first and has to end with a click that
 * closes the dialog. Outcomes are read from the grids, the driver's channel tables, the recorded
 * message boxes and the lines the simulator received. The dialogs of one test share the fixture's
 * driver, so a table stored through it is what the next dialog starts from.
 */
#include "drivers/smartdac/CSmartDaqCalcSetDlg.h"
#include "drivers/smartdac/CSmartDaqComChnSetDlg.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "win/controls/CGridCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/GridCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zmotest {
namespace {

using namespace win::testing;

class ChannelDialogs : public SmartDacUnitTest {
protected:
    void SetUp() override
    {
        // Message boxes are recorded outside the fixture, and some tests expect none at all, so
        // the recording starts afresh for each test.
        win::testing::Reset();
        // A unit with math and communication channels, which connecting counts.
        zmosim::SmartDacSimConfig config = StandardUnit();
        config.OptionLines = { "/MT", "/MC" };
        StartUnit(config);
        driver.SetCalcEnable(1);
        driver.SetComEnable(1);
        MathChannelTable math;
        driver.GetMathTable(math);
        // Three channels give the math grid four rows, because the header is row 0.
        math.ChNum = 3;
        // Mode, expression, decimals, lower limit, upper limit and unit. With one decimal the
        // limits show as 0.0 and 100.0.
        math.Entries[0] = { 1, "0101+0102", 1, 0.0, 100.0, "V" };
        driver.SetMathTable(math);
        ComChannelTable com;
        driver.GetComTable(com);
        com.ChNum = 2;
        driver.SetComTable(com);
    }
    static win::CGridCtrl& Grid(win::CDialog& dialog, int id)
    {
        // The cast is unchecked, so id has to name a grid of this dialog.
        return *static_cast<win::CGridCtrl*>(dialog.GetDlgItem(id));
    }
    static std::vector<std::string> Row(win::CDialog& dialog, int id, int row, int columns)
    {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column)
            cells.push_back(Grid(dialog, id).GetItemText(row, column));
        return cells;
    }
    // Matches the start of a line only, and looks through everything the simulator has received so
    // far, so a false result covers the whole test up to this point.
    bool WasSent(const std::string& head)
    {
        const auto lines = simulator->Received();
        return std::any_of(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(head, 0) == 0; });
    }
};

using Cells = std::vector<std::string>;

TEST_F(ChannelDialogs, GridsShowTheTables)
{
    CSmartDaqCalcSetDlg dialog(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        // 100 constants and the header row, which puts K100 in row 100.
        EXPECT_EQ(101, Grid(shown, IDC_SMARTDAQ_CONSTANT_GRID).GetRowCount());
        EXPECT_EQ("K100", Grid(shown, IDC_SMARTDAQ_CONSTANT_GRID).GetItemText(100, 0));
        EXPECT_EQ(4, Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetRowCount());
        EXPECT_EQ((Cells { "番号", "動作", "演算式", "小数点", "下限値", "上限値", "単位" }),
            Row(shown, IDC_SMARTDAQ_MATH_GRID, 0, 7));
        EXPECT_EQ(
            (Cells { "A001", "On", "0101+0102", "1", "0.0", "100.0", "V" }), Row(shown, IDC_SMARTDAQ_MATH_GRID, 1, 7));
        EXPECT_EQ(370, Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetColumnWidth(2));
        EXPECT_EQ((std::vector<std::string> { "Off", "On" }), Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetItemChoices(1, 1));
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 0, 1, "x");
        EXPECT_EQ("動作", Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetItemText(0, 1)) << "the header row is fixed";
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());

    // With no math channels the dialog still opens, and only the header row is left.
    MathChannelTable math;
    driver.GetMathTable(math);
    math.ChNum = 0;
    driver.SetMathTable(math);
    CSmartDaqCalcSetDlg empty(driver);
    int rows = -1;
    ScriptNextDialog([&](win::CDialog& shown) {
        rows = Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetRowCount();
        Click(shown, IDCANCEL);
    });
    empty.DoModal();
    EXPECT_EQ(1, rows);
}

TEST_F(ChannelDialogs, EndOfEditRules)
{
    CSmartDaqCalcSetDlg math(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        // An emptied lower limit becomes 0, and an upper limit of 0, equal to the lower one, ends
        // as 100. Both are shown with the row's two decimals, and "on" is accepted in lower case.
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 2, 4, "");
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 2, 5, "0");
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 2, 1, "on");
        EXPECT_EQ((Cells { "A002", "On", "", "2", "0.00", "100.00", "" }), Row(shown, IDC_SMARTDAQ_MATH_GRID, 2, 7));
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 1, 1, "0");
        EXPECT_EQ("Off", Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetItemText(1, 1));
        // 7 is not taken as a number of decimals; the cell ends at 2, not at its former 1.
        EditGridCell(shown, IDC_SMARTDAQ_MATH_GRID, 1, 3, "7");
        EXPECT_EQ("2", Grid(shown, IDC_SMARTDAQ_MATH_GRID).GetItemText(1, 3));
        Click(shown, IDOK);
    });
    // OK without a send still stores the edits in the driver, and the message warns that the unit
    // does not have them yet.
    EXPECT_EQ(IDOK, math.DoModal());
    EXPECT_EQ("設定が送信されていません。設定を反映するには送信が必要です。", MessageBoxes().back().text);
    MathChannelTable stored;
    driver.GetMathTable(stored);
    EXPECT_EQ(0, stored.Entries[0].Mode) << "OK stores the grids";
    EXPECT_EQ(1, stored.Entries[1].Mode);
    EXPECT_DOUBLE_EQ(100.0, stored.Entries[1].Max);

    CSmartDaqComChnSetDlg com(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        // 5 is the highest number of decimals that stays; 6 falls back to 2.
        EditGridCell(shown, IDC_SMARTDAQ_COM_GRID, 1, 2, "5");
        EXPECT_EQ("5", Grid(shown, IDC_SMARTDAQ_COM_GRID).GetItemText(1, 2));
        EditGridCell(shown, IDC_SMARTDAQ_COM_GRID, 1, 2, "6");
        EXPECT_EQ("2", Grid(shown, IDC_SMARTDAQ_COM_GRID).GetItemText(1, 2));
        EXPECT_EQ(24, Grid(shown, IDC_SMARTDAQ_COM_GRID).GetRowHeight(0));
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, com.DoModal());
}

TEST_F(ChannelDialogs, SendAndReceiveAgainstTheUnit)
{
    CSmartDaqComChnSetDlg com(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        EditGridCell(shown, IDC_SMARTDAQ_COM_GRID, 2, 1, "On");
        // The send comes before OK, so closing the dialog brings no warning about unsent settings.
        Click(shown, IDC_SMARTDAQ_COM_SEND);
        Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, com.DoModal());
    EXPECT_TRUE(com.WasSent());
    EXPECT_TRUE(WasSent("SRangeCom,002,On,2,0,10000,''"));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_FALSE(driver.IsConnected()) << "the line opened for the send is closed again";

    CSmartDaqCalcSetDlg math(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        Click(shown, IDC_SMARTDAQ_CALC_RECEIVE);
        Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, math.DoModal());
    EXPECT_TRUE(MessageBoxes().empty()) << "a receive counts as sent";

    // Without administrator rights the click on send must not reach the unit. The math dialog
    // before this one only received, so no earlier SRangeMath line can disturb the check.
    host.admin = false;
    CSmartDaqCalcSetDlg refused(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        Click(shown, IDC_SMARTDAQ_CALC_SEND);
        Click(shown, IDCANCEL);
    });
    refused.DoModal();
    EXPECT_FALSE(refused.WasSent());
    EXPECT_FALSE(WasSent("SRangeMath,")) << "no rights, no send";

    // With the simulator stopped the receive has no unit to talk to and has to end in a message,
    // not in a hang.
    simulator->Stop();
    CSmartDaqCalcSetDlg failed(driver);
    ScriptNextDialog([](win::CDialog& shown) {
        Click(shown, IDC_SMARTDAQ_CALC_RECEIVE);
        Click(shown, IDCANCEL);
    });
    failed.DoModal();
    EXPECT_EQ("受信に失敗しました。", MessageBoxes().back().text);
}

} // namespace
} // namespace zmotest
