#include "acquisition/engine/CAllLogger.h"
#include "drivers/mw100/CMW100CalcSetDlg.h"
#include "drivers/mw100/CMW100ModbusSetDlg.h"
#include "drivers/mw100/CMW100ModnusCalcChSetDlg.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/DialogControls.h"
#include "support/ListCellInput.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using dialogtest::ChooseInCell;
using dialogtest::TypeIntoCell;
using Dlg = CMW100ModbusSetDlg;

const char* const kReminder = "設定が送信されていません。設定を反映するには送信が必要です。";

std::string ComboText(win::CDialog& dialog, int id)
{
    win::CComboBox& box = dialogtest::ComboOf(dialog, id);
    return box.GetCurSel() < 0 ? std::string() : box.GetLBText(box.GetCurSel());
}

// The unit edited, and a device list of the unit itself followed by other
// MW100 units with one ten-channel module each.
class Mw100ModbusDialogs : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        win::testing::Reset();
        devices.AddLogger(new CMw100);
    }
    CMw100& AddUnit(const std::string& address, int moduleType = Mw100Models::kUniversalM10)
    {
        auto* unit = new CMw100;
        unit->SetIPAddress(address);
        unit->SetModuleType(0, moduleType);
        devices.AddLogger(unit);
        return *unit;
    }
    CMw100ModbusSettings& Settings() { return driver.Context().ModbusSettings; }
    INT_PTR Run(const std::function<void(Dlg&)>& script, bool withDevices = true)
    {
        Dlg dialog(driver, withDevices ? &devices : nullptr);
        return dialogtest::RunScripted(dialog, script);
    }
    INT_PTR RunCalc(const std::function<void(CMW100ModnusCalcChSetDlg&)>& script)
    {
        CMW100ModnusCalcChSetDlg dialog(driver, &devices);
        return dialogtest::RunScripted(dialog, script);
    }

    CAllLogger devices;
};

// Every label of both MODBUS dialogs reads whole and lies over no other control.
TEST_F(Mw100ModbusDialogs, EveryLabelReadsWholeAndLiesOverNoOtherControl)
{
    std::vector<std::string> crowded;
    Run([&](Dlg& dialog) {
        crowded = win::testing::CrowdedLabels(dialog);
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::string> {}, crowded);
    crowded.clear();
    RunCalc([&](CMW100ModnusCalcChSetDlg& dialog) {
        crowded = win::testing::CrowdedLabels(dialog);
        win::testing::Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(std::vector<std::string> {}, crowded);
}

TEST_F(Mw100ModbusDialogs, TypedCellsBecomeWhatTheUnitTakes)
{
    struct Case {
        int list;
        int row;
        int column;
        const char* typed;
        const char* shown;
    };
    Settings().MasterCommands[0].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
    Settings().ClientCommands[0].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
    const Case cases[] = {
        { IDC_MODBUS_MASTER_LIST, 5, Dlg::kKind, "w", "WRITE" },
        { IDC_MODBUS_MASTER_LIST, 6, Dlg::kKind, "x", "" },
        { IDC_MODBUS_MASTER_LIST, 7, Dlg::kKind, "", "READ" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kRegister, "abc", "31001" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kPeer, "", "1" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kPeer, "12", "12" },
        { IDC_MODBUS_MASTER_LIST, 1, Dlg::kRegister, "abc", "" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kFirstChannel, "5", "C005" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kFirstChannel, "c12", "C012" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kLastChannel, "", "C060" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kDataType, "u32", "UINT32_L" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kDataType, "fb", "FLOAT_B" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kDataType, "?", "FLOAT_L" },
        { IDC_MODBUS_MASTER_LIST, 0, Dlg::kDataType, "INT32_B", "INT32_B" },
        { IDC_MODBUS_CLIENT_LIST, 0, Dlg::kPeer, "srv", "srv" },
        { IDC_MODBUS_CLIENT_LIST, 0, Dlg::kRegister, "", "31001" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kPort, "+502", "502" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kPort, "50x", "502" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kPort, "5+", "502" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kUnitNumber, "7x", "255" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kUnitNumber, "++7", "7" },
        { IDC_MODBUS_SERVER_LIST, 0, Dlg::kServer, "a b", "a b" },
    };
    Run([&](Dlg& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            CListCtrlEdit& list = dialogtest::ListOf(dialog, c.list);
            ChooseInCell(dialog, list, c.row, c.column, c.typed);
            EXPECT_EQ(list.GetItemText(c.row, c.column), c.shown);
        }
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(Mw100ModbusDialogs, OpeningShowsTheStoredSettingsAndTheirGroups)
{
    Settings().MasterInterval = "3S";
    Settings().MasterWait = "20mS";
    Settings().Master = 1;
    Settings().Client = 1;
    Settings().ClientKeepTime = "FOREVER";
    Settings().MasterCommands[2].Fields = { "OFF", "1", "31001", "INT16", "C001", "C002" };
    Run(
        [](Dlg& dialog) {
            EXPECT_EQ(ComboText(dialog, IDC_MODBUS_MASTER_INTERVAL), "100mS") << "3S is not offered";
            EXPECT_EQ(ComboText(dialog, IDC_MODBUS_MASTER_WAIT), "20mS");
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MODBUS_DISCONNECT), 0u);
            EXPECT_EQ(win::testing::GetText(dialog, IDC_MODBUS_KEEP_TIME), "");
            EXPECT_FALSE(dialog.GetDlgItem(IDC_MODBUS_KEEP_TIME)->IsWindowEnabled());
            EXPECT_EQ(dialog.MasterList().GetItemText(2, Dlg::kRegister), "") << "an OFF row shows no fields";
            EXPECT_EQ(dialog.MasterList().GetItemText(99, Dlg::kNumber), "100");
            EXPECT_EQ(dialog.ServerList().GetItemText(9, Dlg::kServerNumber), "10");
            EXPECT_FALSE(dialog.GetDlgItem(IDC_MODBUS_ASSIGN)->IsWindowVisible()) << "no device list";

            win::testing::Click(dialog, IDC_MODBUS_DISCONNECT);
            EXPECT_EQ(win::testing::GetText(dialog, IDC_MODBUS_KEEP_TIME), "0");
            EXPECT_TRUE(dialog.GetDlgItem(IDC_MODBUS_KEEP_TIME)->IsWindowEnabled());
            win::testing::Click(dialog, IDC_MODBUS_MASTER);
            EXPECT_FALSE(dialog.GetDlgItem(IDC_MODBUS_MASTER_LIST)->IsWindowEnabled());
            EXPECT_TRUE(dialog.GetDlgItem(IDC_MODBUS_CLIENT_LIST)->IsWindowEnabled());
            dialog.EndDialog(IDCANCEL);
        },
        false);
}

TEST_F(Mw100ModbusDialogs, AssignmentReadsTheOtherUnitsInTurn)
{
    AddUnit("10.0.0.2");
    AddUnit("10.0.0.3");
    Settings().Master = 1;
    Settings().Client = 1;
    Settings().Servers[5].Fields = { "old", "1", "1" };
    Run([](Dlg& dialog) {
        win::testing::Click(dialog, IDC_MODBUS_ASSIGN);
        dialog.OnOK();
    });
    using Fields = std::array<std::string, ModbusCommandRecord::kFields>;
    const CMw100ModbusSettings& s = Settings();
    EXPECT_EQ(s.MasterCommands[0].Fields, (Fields { "READ", "1", "31001", "FLOAT_L", "C001", "C010" }));
    EXPECT_EQ(s.ClientCommands[1].Fields, (Fields { "READ", "1", "31001", "FLOAT_L", "C011", "C020" }));
    EXPECT_EQ(s.MasterCommands[2].Fields, (Fields { "READ", "2", "31001", "FLOAT_L", "C021", "C030" }));
    EXPECT_EQ(s.ClientCommands[3].Fields, (Fields { "READ", "2", "31001", "FLOAT_L", "C031", "C040" }));
    for (int row : { 1, 3, 4 })
        EXPECT_EQ(s.MasterCommands[static_cast<std::size_t>(row)], ModbusCommandRecord()) << row;
    for (int row : { 0, 2, 4 })
        EXPECT_EQ(s.ClientCommands[static_cast<std::size_t>(row)], ModbusCommandRecord()) << row;
    using Server = std::array<std::string, ModbusServerRecord::kFields>;
    EXPECT_EQ(s.Servers[0].Fields, (Server { "10.0.0.2", "502", "255" }));
    EXPECT_EQ(s.Servers[1].Fields, (Server { "10.0.0.3", "502", "255" }));
    EXPECT_EQ(s.Servers[5], ModbusServerRecord()) << "emptied";
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, kReminder) << "OK stores but reminds";
}

TEST_F(Mw100ModbusDialogs, ClientServersFollowEveryUnitUpToTen)
{
    for (int n = 0; n < 11; ++n)
        AddUnit("10.0.1." + std::to_string(n + 1), Mw100Models::kUniversalH04);
    Settings().Client = 1;
    Run([](Dlg& dialog) {
        win::testing::Click(dialog, IDC_MODBUS_ASSIGN);
        dialog.OnOK();
    });
    EXPECT_EQ(Settings().Servers[9].Fields[0], "10.0.1.10") << "the tenth unit keeps its server";
    EXPECT_EQ(Settings().ClientCommands[10].Fields[1], "11");
    EXPECT_EQ(Settings().MasterCommands[0], ModbusCommandRecord());
}

TEST_F(Mw100ModbusDialogs, SendThenReceiveShowsTheSameTables)
{
    Settings().Master = 1;
    Settings().MasterInterval = "1S";
    Settings().MasterTimeOut = "1S";
    Settings().MasterWait = "OFF";
    Settings().MasterRetry = "OFF";
    Settings().Client = 1;
    Settings().ClientInterval = "1S";
    Settings().ClientKeepTime = "30";
    Mark();
    CMw100ModbusSettings shown;
    const INT_PTR result = Run([&](Dlg& dialog) {
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kKind, "1");
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kPeer, "3");
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kRegister, "30001");
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kDataType, "0");
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kFirstChannel, "1");
        ChooseInCell(dialog, dialog.MasterList(), 0, Dlg::kLastChannel, "4");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kKind, "w");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kPeer, "1");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kRegister, "40001");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kDataType, "fb");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kFirstChannel, "c10");
        ChooseInCell(dialog, dialog.ClientList(), 3, Dlg::kLastChannel, "11");
        ChooseInCell(dialog, dialog.ServerList(), 0, Dlg::kServer, "10.0.0.5");
        ChooseInCell(dialog, dialog.ServerList(), 0, Dlg::kPort, "502");
        ChooseInCell(dialog, dialog.ServerList(), 0, Dlg::kUnitNumber, "1");
        win::testing::Click(dialog, IDC_MODBUS_SEND);
        EXPECT_TRUE(dialog.WasSent());
        dialog.MasterList().SetCellText(0, Dlg::kRegister, "39999");
        dialog.ClientList().SetCellText(3, Dlg::kKind, "OFF");
        dialog.ServerList().SetCellText(0, Dlg::kServer, "");
        win::testing::Click(dialog, IDC_MODBUS_RECEIVE);
        EXPECT_EQ(dialog.ClientList().GetItemText(3, Dlg::kKind), "WRITE");
        EXPECT_EQ(dialog.ClientList().GetItemText(3, Dlg::kFirstChannel), "C010");
        EXPECT_EQ(dialog.ServerList().GetItemText(0, Dlg::kServer), "10.0.0.5");
        EXPECT_EQ(win::testing::GetText(dialog, IDC_MODBUS_KEEP_TIME), "30");
        EXPECT_EQ(dialog.MasterList().GetItemText(0, Dlg::kRegister), "30001");
        EXPECT_EQ(dialog.MasterList().GetItemText(0, Dlg::kDataType), "INT16");
        shown = dialog.WorkingCopy();
        dialog.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    using Fields = std::array<std::string, ModbusCommandRecord::kFields>;
    EXPECT_EQ(Settings().MasterCommands[0].Fields, (Fields { "READ", "3", "30001", "INT16", "C001", "C004" }));
    EXPECT_EQ(Settings().ClientCommands[3].Fields, (Fields { "WRITE", "1", "40001", "FLOAT_B", "C010", "C011" }));
    EXPECT_EQ(shown.MasterCommands, Settings().MasterCommands);
}

TEST_F(Mw100ModbusDialogs, AFailedSendShowsTheReasonAndStillCountsAsSent)
{
    struct Case {
        const char* server;
        const char* refusal;
    };
    for (const Case& c : { Case { "10.0.0.9", "E1 301" }, Case { "10.0.0.9;XK OFF", nullptr } }) {
        SCOPED_TRACE(c.server);
        win::testing::Reset();
        Settings().Client = 1;
        Settings().ClientCommands[0].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
        Settings().Servers[0].Fields = { c.server, "502", "255" };
        if (c.refusal != nullptr)
            simulator.ReplyNext("WF001", std::string(c.refusal) + "\r\n");
        Mark();
        Run([](Dlg& dialog) {
            win::testing::Click(dialog, IDC_MODBUS_SEND);
            EXPECT_TRUE(dialog.WasSent());
            dialog.OnOK();
        });
        ASSERT_EQ(win::testing::MessageBoxes().size(), 1u) << "no reminder after a send";
        const std::string text = win::testing::MessageBoxes()[0].text;
        EXPECT_EQ(text, "設定に失敗しました。[" + driver.GetErrorText() + "]\n");
        if (c.refusal != nullptr) {
            EXPECT_EQ(driver.GetErrorText(), c.refusal);
            continue;
        }
        EXPECT_FALSE(driver.GetErrorText().empty());
        EXPECT_TRUE(Received().empty()) << "a command end in a cell is never sent";
    }
}

// One unit with four channels, the third skipped, then a second unit.
TEST_F(Mw100ModbusDialogs, CalcChannelAssignmentSkipsSkippedChannelsButNotTheirNumbers)
{
    CMw100& first = AddUnit("10.0.0.2", Mw100Models::kUniversalH04);
    first.GetRangeInfo(2)->Mode = "SKIP";
    CRangeInfo& scaled = *first.GetRangeInfo(1);
    scaled.Scale = 1;
    scaled.ScalePoint = 1;
    scaled.ScaleMin = -100;
    scaled.ScaleMax = 500;
    scaled.Unit = "kPa";
    AddUnit("10.0.0.3", Mw100Models::kUniversalH04);
    driver.SetCalcEnable(1);
    Settings().ModbusClientMode = 1;
    driver.Context().MathSettings.Channels[10] = { 1, "A001", 2, 0.0, 1.0, "" };
    driver.Context().MathSettings.Channels[200] = { 1, "A001", 2, 0.0, 1.0, "" };
    std::string firstShown;
    std::string lastShown;
    RunCalc([&](CMW100ModnusCalcChSetDlg& dialog) {
        dialogtest::ComboOf(dialog, IDC_MODBUS_CALC_TOP).SetCurSel(60);
        win::testing::Click(dialog, IDC_MODBUS_CALC_ASSIGN);
        CListCtrlEdit& list = dialog.ChannelList();
        EXPECT_EQ(list.GetItemText(60, CMW100ModnusCalcChSetDlg::kFormula), "C001");
        EXPECT_EQ(list.GetItemText(61, CMW100ModnusCalcChSetDlg::kFormula), "C002");
        EXPECT_EQ(list.GetItemText(61, CMW100ModnusCalcChSetDlg::kMax), "50.0") << "the scale";
        EXPECT_EQ(list.GetItemText(62, CMW100ModnusCalcChSetDlg::kFormula), "C004");
        EXPECT_EQ(list.GetItemText(63, CMW100ModnusCalcChSetDlg::kFormula), "C005") << "the next unit";
        EXPECT_EQ(list.GetItemText(200, CMW100ModnusCalcChSetDlg::kMode), "Off");
        firstShown = ComboText(dialog, IDC_MODBUS_CALC_FIRST);
        lastShown = ComboText(dialog, IDC_MODBUS_CALC_LAST);
        dialog.OnOK();
    });
    EXPECT_EQ(firstShown, "A061");
    EXPECT_EQ(lastShown, "A067");
    const CMw100MathSettings& math = driver.Context().MathSettings;
    EXPECT_EQ(math.Channels[61], (CalcChannelRecord { 1, "C002", 1, -10.0, 50.0, "kPa" }));
    EXPECT_EQ(math.Channels[200], (CalcChannelRecord { 0, "", 0, 0.0, 0.0, "" })) << "an Off row is emptied";
    EXPECT_EQ(math.Channels[10].Formula, "A001") << "before the start";
    EXPECT_EQ(Settings().TopCalcChannel, 60);
    EXPECT_EQ(Settings().AssignFirstChannel, 61);
    EXPECT_EQ(Settings().AssignLastChannel, 67);
    EXPECT_EQ(driver.GetExtraChannelMax(), 7) << "the computation index is rebuilt";
    EXPECT_EQ(driver.Context().FirstModbusCalcIndex, 1);
}

TEST_F(Mw100ModbusDialogs, TheCalcChannelDialogsChoiceSurvivesTheOuterOk)
{
    Settings().Master = 1;
    Settings().MasterCommands[0].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
    Run([](Dlg& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& inner) {
            dialogtest::ComboOf(inner, IDC_MODBUS_CALC_TOP).SetCurSel(99);
            win::testing::Click(inner, IDOK);
        });
        win::testing::Click(dialog, IDC_MODBUS_CALC_CHANNELS);
        EXPECT_EQ(dialog.WorkingCopy().TopCalcChannel, 99);
        EXPECT_EQ(dialog.MasterList().GetItemText(0, Dlg::kRegister), "30001") << "the lists keep what they show";
        dialog.OnOK();
    });
    EXPECT_EQ(Settings().TopCalcChannel, 99);
    EXPECT_EQ(Settings().MasterCommands[0].Fields[2], "30001");
}

TEST_F(Mw100ModbusDialogs, WhileMeasuringNeitherDialogReachesTheUnit)
{
    host.measuring = true;
    CMW100ModbusSetDlg modbus(driver, &devices);
    CMW100CalcSetDlg calc(driver);
    for (CUnitTableDlg* dialog : { static_cast<CUnitTableDlg*>(&modbus), static_cast<CUnitTableDlg*>(&calc) }) {
        dialogtest::RunScripted<CUnitTableDlg>(*dialog, [](CUnitTableDlg& shown) {
            EXPECT_FALSE(shown.GetDlgItem(CUnitTableDlg::kSendButton)->IsWindowEnabled());
            EXPECT_FALSE(shown.GetDlgItem(CUnitTableDlg::kReceiveButton)->IsWindowEnabled());
            shown.EndDialog(IDCANCEL);
        });
    }
}

} // namespace
} // namespace zmotest
