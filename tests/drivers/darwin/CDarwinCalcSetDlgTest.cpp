/*
 * Runs the calculation dialog by script against a driver connected to a simulated unit, and checks
 * what the user sees and what reaches driver and unit. The fixture gives the driver a small table;
 * a test then types into cells, presses buttons and ends the dialog. Results are read from four
 * places: the list texts, the lines the simulator received, the driver's table and the recorded
 * message boxes. The table passes from driver to lists on opening and goes back on OK or on a
 * permitted send.
 */
#include "DarwinTestDriver.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/darwin/CDarwinCalcSetDlg.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/DialogControls.h"
#include "support/ListCellInput.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using dialogtest::ChooseInCell;
using dialogtest::TypeIntoCell;
using zmotest::DarwinTestDriver;
using Cells = std::vector<std::string>;

// Answers the dialog's questions about the program's state. The flags are plain members, so a test
// can change them even while the dialog is open.
class CalcDialogHost : public zmotest::TraceRecordingHost {
public:
    CalcDialogHost()
        : TraceRecordingHost(false)
    {
    }
    bool IsMeasuring() override { return measuring; }
    bool CheckAdminMode() override { return admin; }
    std::string ListFontFace() override { return "Test Mono"; }

    bool measuring = false;
    bool admin = true;
};

// Reads the first columns of a row. A caller that passes fewer than the list has leaves the
// remaining cells unchecked.
Cells Row(CListCtrlEdit& list, int row, int columns)
{
    Cells cells;
    for (int column = 0; column < columns; ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}

// Gives an empty text when no box has been shown, so a missing message fails a comparison and does
// not read past an empty list.
std::string LastMessage()
{
    const auto& boxes = win::testing::MessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
}

class DarwinCalcDialog : public ::testing::Test {
protected:
    DarwinCalcDialog()
    {
        // Message boxes are recorded outside the fixture. They are cleared first, otherwise
        // LastMessage and the checks for no box would see those of an earlier test.
        win::testing::Reset();
        simulator.StartTcp();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        driver->SetModuleType(0, 1);
        driver->SetCalcEnable(1);
        CalcChannelTable table;
        table.Constants[1] = "0.5";
        // The fields are on/off, formula, decimals, lower limit, upper limit and unit. Index 2 is
        // shown as A003, and constant index 1 as K02.
        table.Records[2] = { 1, "K02*001", 1, -2.5, 80.0, "V" };
        driver->SetCalcTable(table);
    }

    INT_PTR Run(const std::function<void(CDarwinCalcSetDlg&)>& script)
    {
        // Every run builds a new dialog from the driver's present state. The value returned is the
        // one the script ends the dialog with.
        CDarwinCalcSetDlg dialog(*driver);
        return dialogtest::RunScripted(dialog, script);
    }

    CalcChannelTable DriverTable()
    {
        CalcChannelTable table;
        driver->GetCalcTable(table);
        return table;
    }

    // Counts received lines that start with the given text. An empty text matches every line, so a
    // count of 0 for it means that nothing was sent at all.
    long SentBeginning(const char* head)
    {
        const std::vector<std::string> lines = simulator.Received();
        return std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(head, 0) == 0; });
    }

    CalcDialogHost host;
    zmosim::DarwinSimulator simulator;
    // Declared after host and simulator and so destroyed before them, as it holds the connection.
    std::unique_ptr<DarwinTestDriver> driver;
};

// The lists show sixty rows whatever the table holds. Limits are written with the record's
// decimals: one gives "-2.5" and "80.0", the default two give "0.00" and "100.00".
TEST_F(DarwinCalcDialog, OpensWithTheDriversTableInSixtyRows)
{
    Run([](CDarwinCalcSetDlg& dialog) {
        CListCtrlEdit& constants = dialog.ConstantList();
        CListCtrlEdit& formulas = dialog.FormulaList();
        EXPECT_EQ(constants.GetItemCount(), 60);
        EXPECT_EQ(formulas.GetItemCount(), 60);
        EXPECT_EQ(Row(constants, 1, 2), (Cells { "K02", "0.5" }));
        EXPECT_EQ(Row(constants, 59, 2), (Cells { "K60", "" }));
        EXPECT_EQ(Row(formulas, 2, 7), (Cells { "A003", "On", "K02*001", "1", "-2.5", "80.0", "V" }));
        EXPECT_EQ(Row(formulas, 59, 7), (Cells { "A060", "Off", "", "2", "0.00", "100.00", "" }));
        LOGFONT font;
        ASSERT_NE(formulas.GetFont(), nullptr);
        formulas.GetFont()->GetLogFont(&font);
        EXPECT_EQ(font.lfHeight, 14);
        EXPECT_EQ(font.lfWeight, 400);
        // The mask keeps the pitch bits and drops the font family stored in the same byte.
        EXPECT_EQ(font.lfPitchAndFamily & 0x03, FIXED_PITCH);
        EXPECT_STREQ(font.lfFaceName, "Test Mono");
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_CALC_SEND));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_CALC_RECEIVE));
        dialog.EndDialog(IDCANCEL);
    });
}

// The characters are checked, not the form of the number: "1+2" and "-1.2.3" stay. One wrong
// character, even a blank, empties the whole cell and does not bring back the earlier text.
TEST_F(DarwinCalcDialog, AConstantKeepsDigitsPointsAndSignsAndLosesAnythingElse)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    Run([](CDarwinCalcSetDlg& dialog) {
        for (const Case& c : { Case { "+1.5", "+1.5" }, Case { "1+2", "1+2" }, Case { "-1.2.3", "-1.2.3" },
                 Case { "1.5e3", "" }, Case { "1,5", "" }, Case { " 2", "" } }) {
            TypeIntoCell(dialog.ConstantList(), 4, CCalcTableDlg::kConstantValue, c.typed);
            EXPECT_EQ(dialog.ConstantList().GetItemText(4, CCalcTableDlg::kConstantValue), c.kept) << c.typed;
        }
        dialog.EndDialog(IDCANCEL);
    });
}

// "on" in either case and numbers other than zero become On; everything else becomes Off.
// Switching on fills in a span when none is set.
TEST_F(DarwinCalcDialog, TheOperationCellBecomesOnOrOffAndANewChannelGetsASpan)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    Run([](CDarwinCalcSetDlg& dialog) {
        CListCtrlEdit& formulas = dialog.FormulaList();
        for (const Case& c : { Case { "on", "On" }, Case { "oN", "On" }, Case { "1", "On" }, Case { "7", "On" },
                 Case { "0", "Off" }, Case { "x", "Off" }, Case { "Off", "Off" } }) {
            ChooseInCell(dialog, formulas, 0, CCalcTableDlg::kMode, c.typed);
            EXPECT_EQ(formulas.GetItemText(0, CCalcTableDlg::kMode), c.shown) << c.typed;
        }

        // An empty lower limit and an upper limit of 0 count as no span. The default 0.00 to
        // 100.00 is written, and the 4 decimals typed give way to 2.
        TypeIntoCell(formulas, 5, CCalcTableDlg::kDecimals, "4");
        TypeIntoCell(formulas, 5, CCalcTableDlg::kMin, "");
        TypeIntoCell(formulas, 5, CCalcTableDlg::kMax, "0");
        ChooseInCell(dialog, formulas, 5, CCalcTableDlg::kMode, "ON");
        EXPECT_EQ(Row(formulas, 5, 6), (Cells { "A006", "On", "", "2", "0.00", "100.00" }));

        // An upper limit of 50 is enough to count as a span, so even the empty lower limit is left
        // as it is.
        TypeIntoCell(formulas, 6, CCalcTableDlg::kMin, "");
        TypeIntoCell(formulas, 6, CCalcTableDlg::kMax, "50");
        ChooseInCell(dialog, formulas, 6, CCalcTableDlg::kMode, "on");
        EXPECT_EQ(Row(formulas, 6, 6), (Cells { "A007", "On", "", "2", "", "50" })) << "a limit set is kept";

        TypeIntoCell(formulas, 7, CCalcTableDlg::kMin, "");
        TypeIntoCell(formulas, 7, CCalcTableDlg::kMax, "");
        ChooseInCell(dialog, formulas, 7, CCalcTableDlg::kMode, "0");
        EXPECT_EQ(Row(formulas, 7, 6), (Cells { "A008", "Off", "", "2", "", "" })) << "off fills nothing";
        dialog.EndDialog(IDCANCEL);
    });
}

// OK stores the lists in the driver but does not send them, hence the reminder that the unit still
// has the old settings.
TEST_F(DarwinCalcDialog, OkWithoutASendRemindsAndStillGivesTheTableToTheDriver)
{
    const INT_PTR result = Run([](CDarwinCalcSetDlg& dialog) {
        TypeIntoCell(dialog.ConstantList(), 0, CCalcTableDlg::kConstantValue, "+1.5");
        TypeIntoCell(dialog.FormulaList(), 9, CCalcTableDlg::kFormula, "K01*2");
        ChooseInCell(dialog, dialog.FormulaList(), 9, CCalcTableDlg::kMode, "on");
        TypeIntoCell(dialog.FormulaList(), 9, CCalcTableDlg::kUnit, "mV");
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(LastMessage(), "設定が送信されていません。設定を反映するには送信が必要です。");
    const CalcChannelTable table = DriverTable();
    EXPECT_EQ(table.Constants[0], "+1.5");
    EXPECT_EQ(table.Constants[1], "0.5");
    // Decimals and limits were not typed here; 2, 0.0 and 100.0 are the defaults. Records 2 and 9
    // are now on, which makes two math channels.
    EXPECT_EQ(table.Records[9], (CalcChannelRecord { 1, "K01*2", 2, 0.0, 100.0, "mV" }));
    EXPECT_EQ(table.Records[2], (CalcChannelRecord { 1, "K02*001", 1, -2.5, 80.0, "V" }));
    EXPECT_EQ(driver->GetCalcChannelMax(), 2) << "the driver's math channels follow the table";
    EXPECT_EQ(SentBeginning(""), 0);
}

// The change is made in the list alone, so ending with IDCANCEL leaves the driver's table as it
// was and shows no reminder.
TEST_F(DarwinCalcDialog, CancelLeavesTheDriversTable)
{
    const CalcChannelTable before = DriverTable();
    const INT_PTR result = Run([](CDarwinCalcSetDlg& dialog) {
        ChooseInCell(dialog, dialog.FormulaList(), 2, CCalcTableDlg::kMode, "Off");
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(DriverTable().Records, before.Records);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

// The right to send is asked at each press of the button: the same open dialog is refused first
// and allowed once the flag changes.
TEST_F(DarwinCalcDialog, SendingNeedsTheAdministratorAndSendsWhatTheListsShow)
{
    host.admin = false;
    Run([&](CDarwinCalcSetDlg& dialog) {
        TypeIntoCell(dialog.FormulaList(), 2, CCalcTableDlg::kFormula, "K02*002");
        dialog.SendMessage(WM_COMMAND, IDC_CALC_SEND, 0);
        EXPECT_EQ(SentBeginning(""), 0) << "refused: nothing sent";
        EXPECT_EQ(DriverTable().Records[2].Formula, "K02*001") << "nor given to the driver";
        EXPECT_FALSE(dialog.WasSent());

        host.admin = true;
        dialog.SendMessage(WM_COMMAND, IDC_CALC_SEND, 0);
        // Limits are sent as whole numbers with the decimals behind them: -2.5 and 80.0 with one
        // decimal become -25 and 800.
        EXPECT_EQ(SentBeginning("SOA03,ON,K02*002,-25,800,1"), 1);
        EXPECT_EQ(SentBeginning("SKK02,0.5"), 1);
        EXPECT_TRUE(dialog.WasSent());
        dialog.OnOK();
    });
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << "no reminder after a send";
}

// One refused line is enough to fail the send, and WasSent stays false, so the dialog does not
// take the settings for transferred.
TEST_F(DarwinCalcDialog, ARefusedSendIsReported)
{
    simulator.ReplyNext("SOA03", "E1\r\n");
    Run([](CDarwinCalcSetDlg& dialog) {
        dialog.SendMessage(WM_COMMAND, IDC_CALC_SEND, 0);
        EXPECT_EQ(LastMessage(), "設定に失敗しました。");
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(DarwinCalcDialog, ReceivingRefillsTheListsFromTheUnit)
{
    {
        // The simulator may use the unit from its own thread, so the lock is held while the stored
        // settings change. The block releases it before the dialog asks for them.
        std::lock_guard<std::mutex> lock(simulator.UnitLock());
        simulator.Unit().constants[0] = "3.5";
        simulator.Unit().stored["A02"].range = "SOA02,ON,K01+001,-500,1500,1";
    }
    Run([](CDarwinCalcSetDlg& dialog) {
        dialog.SendMessage(WM_COMMAND, IDC_CALC_RECEIVE, 0);
        EXPECT_EQ(Row(dialog.ConstantList(), 0, 2), (Cells { "K01", "3.5" }));
        // The reverse of sending: -500 and 1500 with one decimal are shown as -50.0 and 150.0.
        EXPECT_EQ(Row(dialog.FormulaList(), 1, 7), (Cells { "A002", "On", "K01+001", "1", "-50.0", "150.0", "" }));
        // Receiving replaces the whole table. The driver's own A003 goes off because the unit did
        // not report it as on.
        EXPECT_EQ(Row(dialog.FormulaList(), 2, 2), (Cells { "A003", "Off" }));
        // After receiving, lists and unit agree, so this counts like a send and OK gives no
        // reminder.
        EXPECT_TRUE(dialog.WasSent());
        dialog.OnOK();
    });
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(DriverTable().Records[1].Formula, "K01+001");
}

TEST_F(DarwinCalcDialog, AFailedReceiveKeepsWhatTheListsShow)
{
    // A new driver on port 1, where the simulator does not listen. It starts without the fixture's
    // settings, so calculation is enabled again.
    driver.reset(DarwinTestDriver::OnTcp(1));
    driver->SetCalcEnable(1);
    Run([](CDarwinCalcSetDlg& dialog) {
        TypeIntoCell(dialog.FormulaList(), 0, CCalcTableDlg::kFormula, "001");
        dialog.SendMessage(WM_COMMAND, IDC_CALC_RECEIVE, 0);
        EXPECT_EQ(LastMessage(), "受信に失敗しました。");
        // The typed formula is still there, so the lists are not cleared before the transfer has
        // succeeded.
        EXPECT_EQ(dialog.FormulaList().GetItemText(0, CCalcTableDlg::kFormula), "001");
        EXPECT_FALSE(dialog.WasSent());
        dialog.EndDialog(IDCANCEL);
    });
}

// Both transfer buttons are disabled during a measurement, while OK stays usable. The flag is set
// before the dialog opens.
TEST_F(DarwinCalcDialog, WhileMeasuringNeitherTransferCanBeStarted)
{
    host.measuring = true;
    Run([](CDarwinCalcSetDlg& dialog) {
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_CALC_SEND));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_CALC_RECEIVE));
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDOK));
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
