#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinCmndAlmSetDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/DialogControls.h"
#include "support/SteppedClock.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using zmotest::Beginning;
using zmotest::DarwinTestDriver;

using Script = std::function<void(CDarwinCmndAlmSetDlg&)>;

win::CListBox& BurnoutList(win::CDialog& dialog)
{
    return dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(IDC_DARWIN_SYS_BURNOUT_LIST));
}

std::vector<std::string> BurnoutLines(win::CDialog& dialog)
{
    std::vector<std::string> lines;
    for (int line = 0; line < BurnoutList(dialog).GetCount(); ++line)
        lines.push_back(BurnoutList(dialog).GetText(line));
    return lines;
}

// Focus into the field, the text typed, focus on to another control.
void TypeAndLeave(win::CDialog& dialog, int id, const std::string& text)
{
    dialog.GetDlgItem(id)->SetFocus();
    SetText(dialog, id, text);
    dialog.GetDlgItem(IDC_DARWIN_SYS_RISE_INTERVAL)->SetFocus();
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Two universal modules, 001-020, in the driver and in the simulated unit.
class DarwinSystemDialog : public ::testing::Test {
protected:
    DarwinSystemDialog()
    {
        Reset();
        simulator.StartTcp();
        simulator.StartCommandPort();
        simulator.Unit().SetModule(0, 1, 0x10);
        simulator.Unit().SetModule(1, 1, 0x10);
        for (int channel = 1; channel <= 20; ++channel)
            simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        driver->SetModuleType(0, 1);
        driver->SetModuleType(1, 1);
    }

    INT_PTR Run(const Script& script)
    {
        CDarwinCmndAlmSetDlg dialog(*driver);
        return dialogtest::RunScripted(dialog, script);
    }
    void OnCommandPort()
    {
        driver->SetPort(simulator.CommandPort().Port());
        driver->Context().PortCmdMode = 1;
    }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(DarwinSystemDialog, OpensWithWhatTheUnitReports)
{
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::map<int, std::string> shown;
    };
    const std::vector<Case> cases = {
        { "alarms, filter, integration, interval",
            { "XA3,4,0.5,ON", "XQON", "XI0,50Hz", "XI1,100ms", "XI2,60Hz", "XV5" },
            { { IDC_DARWIN_SYS_RISE_INTERVAL, "3" }, { IDC_DARWIN_SYS_FALL_INTERVAL, "4" },
                { IDC_DARWIN_SYS_HYSTERESIS, "0.5" }, { IDC_DARWIN_SYS_FILTER, "ON" },
                { IDC_DARWIN_SYS_INTEGRATION_FIRST, "50Hz" }, { IDC_DARWIN_SYS_INTEGRATION_FIRST + 1, "100ms" },
                { IDC_DARWIN_SYS_INTEGRATION_FIRST + 2, "60Hz" }, { IDC_DARWIN_SYS_INTEGRATION_FIRST + 3, "AUTO" },
                { IDC_DARWIN_SYS_INTERVAL, "5s" } } },
        { "command DO on sub-unit 2", { "VS2,01-30" }, { { IDC_DARWIN_SYS_DO_UNIT, "2" } } },
        { "the main unit wins", { "VS2,01-30", "VSI,01-20" }, { { IDC_DARWIN_SYS_DO_UNIT, "I" } } },
        { "an interval the list lacks", { "XV120" }, { { IDC_DARWIN_SYS_INTERVAL, "500ms" } } },
        { "an unknown integration time", { "XI4,7" }, { { IDC_DARWIN_SYS_INTEGRATION_FIRST + 4, "AUTO" } } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        simulator.Unit().settings = test.settings;
        EXPECT_EQ(IDCANCEL, Run([&](CDarwinCmndAlmSetDlg& dialog) {
            for (const auto& [id, text] : test.shown)
                EXPECT_EQ(text, dialogtest::Selected(dialog, id)) << "list " << id;
            Click(dialog, IDCANCEL);
        }));
    }

    simulator.Unit().settings = { "VS2,01-30", "XA1,1,0.0,ON", "XB003,UP", "XB020,DOWN" };
    EXPECT_EQ(IDCANCEL, Run([&](CDarwinCmndAlmSetDlg& dialog) {
        EXPECT_EQ("30", GetText(dialog, IDC_DARWIN_SYS_LAST_CHANNEL));
        EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_DARWIN_SYS_HOLD_ON));
        const std::vector<std::string> lines = BurnoutLines(dialog);
        ASSERT_EQ(20u, lines.size());
        EXPECT_EQ("001  OFF", lines[0]);
        EXPECT_EQ("003  UP", lines[2]);
        EXPECT_EQ("020  DOWN", lines[19]);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(Beginning(simulator.Received(), "DS1").empty()) << "Cancel writes nothing";
}

TEST_F(DarwinSystemDialog, TheLastChannelIsCutToTensAndRefusedBeyondSixty)
{
    EXPECT_EQ(IDCANCEL, Run([&](CDarwinCmndAlmSetDlg& dialog) {
        TypeAndLeave(dialog, IDC_DARWIN_SYS_LAST_CHANNEL, "47");
        EXPECT_EQ("40", GetText(dialog, IDC_DARWIN_SYS_LAST_CHANNEL));
        EXPECT_TRUE(MessageBoxes().empty());

        AnswerNextMessageBox(IDOK);
        TypeAndLeave(dialog, IDC_DARWIN_SYS_LAST_CHANNEL, "70");
        ASSERT_EQ(1u, MessageBoxes().size()) << "the range message on leaving";
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        ASSERT_EQ(2u, MessageBoxes().size()) << "and again on writing";
        EXPECT_EQ(MessageBoxes()[0].text, MessageBoxes()[1].text);
        EXPECT_TRUE(dialog.IsWindowVisible());
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(Beginning(simulator.Received(), "DS1").empty()) << "nothing is written";
}

TEST_F(DarwinSystemDialog, TheBurnoutButtonsSetTheSelectedLinesAndSettingSendsThem)
{
    EXPECT_EQ(IDOK, Run([&](CDarwinCmndAlmSetDlg& dialog) {
        for (int line : { 1, 4, 7 })
            BurnoutList(dialog).SetSel(line, TRUE);
        Click(dialog, IDC_DARWIN_SYS_BURNOUT_UP);
        const std::vector<std::string> lines = BurnoutLines(dialog);
        for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
            const bool up = line == 1 || line == 4 || line == 7;
            EXPECT_EQ(FormatText("%03d  %s", line + 1, up ? "UP" : "OFF"), lines[static_cast<std::size_t>(line)]);
        }
        EXPECT_EQ(0, BurnoutList(dialog).GetSelCount()) << "the refill drops the selection";
        BurnoutList(dialog).SetSel(4, TRUE);
        Click(dialog, IDC_DARWIN_SYS_BURNOUT_DOWN);
        dialogtest::Choose(dialog, IDC_DARWIN_SYS_INTERVAL, "2s");
        dialogtest::Choose(dialog, IDC_DARWIN_SYS_DO_UNIT, "3");
        TypeAndLeave(dialog, IDC_DARWIN_SYS_LAST_CHANNEL, "27");
        Click(dialog, IDOK);
    }));
    ASSERT_TRUE(simulator.WaitForLine("XESTORE"));
    const std::vector<std::string> setup = simulator.Unit().setup;
    EXPECT_EQ((std::vector<std::string> { "XB002,UP", "XB005,DOWN", "XB008,UP" }), [&] {
        std::vector<std::string> marked;
        for (const std::string& line : Beginning(setup, "XB"))
            if (line.find("OFF") == std::string::npos)
                marked.push_back(line);
        return marked;
    }());
    EXPECT_EQ(20u, Beginning(setup, "XB").size());
    EXPECT_TRUE(Has(setup, "VS3,01-20"));
    EXPECT_TRUE(Has(setup, "XV2"));
    EXPECT_EQ(2000, driver->Context().DarwinInterval);
}

TEST_F(DarwinSystemDialog, OnTheSettingRefusedPortItOpensAndSendsNothingButKeepsTheInterval)
{
    OnCommandPort();
    driver->Context().DarwinInterval = 1000;
    EXPECT_EQ(IDOK, Run([&](CDarwinCmndAlmSetDlg& dialog) {
        EXPECT_EQ("<none>", dialogtest::Selected(dialog, IDC_DARWIN_SYS_RISE_INTERVAL));
        EXPECT_EQ("<none>", dialogtest::Selected(dialog, IDC_DARWIN_SYS_FALL_INTERVAL));
        EXPECT_EQ("0.0", dialogtest::Selected(dialog, IDC_DARWIN_SYS_HYSTERESIS));
        EXPECT_EQ("NONE", dialogtest::Selected(dialog, IDC_DARWIN_SYS_DO_UNIT));
        EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_DARWIN_SYS_HOLD_OFF));
        EXPECT_EQ("OFF", dialogtest::Selected(dialog, IDC_DARWIN_SYS_FILTER));
        for (int unit = 0; unit < CDarwinCmndAlmSetDlg::kUnits; ++unit)
            EXPECT_EQ("AUTO", dialogtest::Selected(dialog, IDC_DARWIN_SYS_INTEGRATION_FIRST + unit));
        for (const std::string& line : BurnoutLines(dialog))
            EXPECT_NE(std::string::npos, line.find("  OFF")) << line;
        EXPECT_EQ("500ms", dialogtest::Selected(dialog, IDC_DARWIN_SYS_INTERVAL));
        dialogtest::Choose(dialog, IDC_DARWIN_SYS_INTERVAL, "10s");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(simulator.CommandPort().Received().empty());
    EXPECT_TRUE(simulator.Received().empty());
    EXPECT_EQ(10000, driver->Context().DarwinInterval);
}

// The driver's error text follows "エラー"; without one the unit is taken as not reached.
TEST_F(DarwinSystemDialog, AFailedReadingShowsItsMessageAndTheDialogDoesNotOpen)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string box;
    };
    const std::vector<Case> cases = {
        { "a refused report", [&] { simulator.Unit().refuseNextReport = true; }, "" },
        { "a line already open, no error text", [&] { ASSERT_TRUE(driver->Connect()); }, "DARWINと接続できません" },
        { "no unit", [&] { simulator.Stop(); }, std::string("エラー") + CDarwin::kOpenFailedMessage },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Reset();
        test.arrange();
        AnswerNextMessageBox(IDOK);
        CDarwinCmndAlmSetDlg dialog(*driver);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        ASSERT_EQ(1u, MessageBoxes().size());
        const std::string expected = test.box.empty() ? "エラー" + driver->GetErrorText() : test.box;
        EXPECT_EQ(expected, MessageBoxes()[0].text);
        EXPECT_NE("エラー", MessageBoxes()[0].text);
        EXPECT_TRUE(Unanswered().empty());
        driver->Disconnect();
    }
}

TEST_F(DarwinSystemDialog, ARefusedIntervalShowsTheUnitsErrorAndTheDialogStays)
{
    simulator.ReplyNext("XV", "E1\r\n");
    bool openAfterError = false;
    EXPECT_EQ(IDCANCEL, Run([&](CDarwinCmndAlmSetDlg& dialog) {
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        openAfterError = dialog.IsWindowVisible() != FALSE;
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(openAfterError);
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("測定周期の設定に失敗しました。XV1", MessageBoxes()[0].text) << "the unit's own 1 s";
    EXPECT_EQ("エラー", MessageBoxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), MessageBoxes()[0].type & MB_ICONMASK);
    EXPECT_EQ(1000, driver->Context().DarwinInterval) << "the interval is kept only on success";
}

} // namespace
