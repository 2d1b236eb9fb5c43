#include "DarwinDialogHost.h"
#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "drivers/common/CSerialLineSetDlg.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwinIpAddrSetDlg.h"
#include "drivers/darwin/CDarwinModuleSelDlg.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinSetDlgTemplate.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/DialogControls.h"
#include "support/OutputDialogs.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WinMessages.h"
#include "win/testing.h"
#include "win/testing/Activation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using dialogtest::IsEnabled;
using zmotest::DarwinTestDriver;

constexpr const char* kStrain = "ひずみ入力(DU500)";
constexpr const char* kUniversal = "ユニバーサル入力(DU100/DU200)";
constexpr const char* kStrainText = "DU500\n\n歪み";
// The unit command that reads the module configuration.
constexpr int kDarwinReadConfigurationCommand = 3;

int ModuleButton(int slot)
{
    return IDC_DARWIN_SET_MODULE_FIRST + slot;
}

RECT InClient(win::CDialog& dialog, int id)
{
    RECT rect {};
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

RECT Client(win::CDialog& dialog)
{
    RECT rect {};
    dialog.GetClientRect(&rect);
    return rect;
}

std::vector<std::string> ListTexts(win::CDialog& dialog, int id)
{
    auto& list = dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(id));
    std::vector<std::string> texts;
    for (int item = 0; item < list.GetCount(); ++item)
        texts.push_back(list.GetText(item));
    return texts;
}

// The module dialog a slot's button opens: its entries, cancelled.
std::vector<std::string> OfferedModules(win::CDialog& dialog, int slot)
{
    std::vector<std::string> offered;
    ScriptNextDialog([&](win::CDialog& selection) {
        offered = ListTexts(selection, IDC_DARWIN_MODULE_LIST);
        Click(selection, IDCANCEL);
    });
    Click(dialog, ModuleButton(slot));
    return offered;
}

void ChooseModule(win::CDialog& dialog, int slot, const std::string& text)
{
    ScriptNextDialog([&](win::CDialog& selection) {
        const std::vector<std::string> offered = ListTexts(selection, IDC_DARWIN_MODULE_LIST);
        const auto found = std::find(offered.begin(), offered.end(), text);
        ASSERT_NE(found, offered.end()) << text << " for slot " << slot;
        ChooseListItem(selection, IDC_DARWIN_MODULE_LIST, static_cast<int>(found - offered.begin()));
        Click(selection, IDOK);
    });
    Click(dialog, ModuleButton(slot));
}

class DarwinUnitDialog : public ::testing::Test {
protected:
    DarwinUnitDialog()
    {
        Reset();
        NewDriver(1);
        driver->SetModuleType(0, 1);
    }

    void NewDriver(int port) { driver.reset(DarwinTestDriver::OnTcp(port)); }
    void OnSimulator()
    {
        if (simulator.Port() == 0)
            simulator.StartTcp();
        driver->SetPort(simulator.Port());
    }
    // A port of the loopback address nothing listens on.
    void OnClosedPort()
    {
        zmosim::DarwinSimulator gone;
        gone.StartTcp();
        const int port = gone.Port();
        gone.Stop();
        driver->SetPort(port);
    }
    bool Show(const std::function<void(win::CDialog&)>& script, int index = 1)
    {
        ScriptNextDialog([script](win::CDialog& shown) {
            if (!ActivateWindow(shown))
                ADD_FAILURE() << "the dialog could not be made the active window";
            script(shown);
        });
        return driver->ShowSettingsDialog(index, 0);
    }
    CommSettings Line()
    {
        CommSettings line;
        driver->GetCommSettings(line);
        return line;
    }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinDialogHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(DarwinUnitDialog, AStrainModuleTakesItsSlotAndTheNextOne)
{
    driver->SetModuleType(3, 5);
    std::vector<std::string> fourth;
    std::vector<std::string> lastOfMain;
    std::vector<std::string> lastOfFirstSubUnit;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        fourth = OfferedModules(dialog, 4);
        lastOfMain = OfferedModules(dialog, 5);
        lastOfFirstSubUnit = OfferedModules(dialog, 11);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DARWIN_SET_STRAIN)->IsWindowVisible());

        ChooseModule(dialog, 2, kStrain);
        EXPECT_EQ(kStrainText, GetText(dialog, ModuleButton(2)));
        EXPECT_EQ(kStrainText, GetText(dialog, ModuleButton(3)));
        EXPECT_TRUE(IsEnabled(dialog, ModuleButton(2)));
        EXPECT_FALSE(IsEnabled(dialog, ModuleButton(3)));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_DARWIN_SET_STRAIN)->IsWindowVisible());

        ChooseModule(dialog, 2, kUniversal);
        EXPECT_EQ("none", GetText(dialog, ModuleButton(3)));
        EXPECT_TRUE(IsEnabled(dialog, ModuleButton(3)));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_DARWIN_SET_STRAIN)->IsWindowVisible())
            << "hidden again with the last strain module";
        Click(dialog, IDOK);
    }));
    const std::vector<std::string> all = { "無し", kUniversal, "mA入力モジュール(DU300)", kStrain,
        "パルス入力モジュール(DU600)", "ディジタル入力モジュール(DU700)", "DI/DOモジュール(DT100)",
        "パワーモニタモジュール(DU400)", "アラーム出力モジュール(DT200)", "通信モジュール" };
    EXPECT_EQ(all, fourth);
    std::vector<std::string> withoutStrain = all;
    withoutStrain.erase(withoutStrain.begin() + 3);
    EXPECT_EQ(withoutStrain, lastOfMain);
    EXPECT_EQ(withoutStrain, lastOfFirstSubUnit);
    EXPECT_EQ(1, driver->GetModuleType(2));
    EXPECT_EQ(0, driver->GetModuleType(3)) << "the strain module freed the pulse module's slot";
}

TEST_F(DarwinUnitDialog, TheModuleDialogSelectsTheCurrentKindAndNeedsAChoice)
{
    driver->SetModuleType(1, 8);
    CDarwinModuleSelDlg selection(1, 8);
    EXPECT_EQ(IDOK, dialogtest::RunScripted<win::CDialog>(selection, [](win::CDialog& shown) {
        auto& list = dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_DARWIN_MODULE_LIST));
        EXPECT_EQ("アラーム出力モジュール(DT200)", list.GetText(list.GetCurSel()));
        list.SetCurSel(-1);
        Click(shown, IDOK);
        EXPECT_TRUE(shown.IsWindowVisible()) << "OK without a choice does nothing";
        ChooseListItem(shown, IDC_DARWIN_MODULE_LIST, 2);
        Click(shown, IDOK);
    }));
    EXPECT_EQ(2, selection.GetModuleType());
    CDarwinModuleSelDlg unknown(0, 42);
    EXPECT_EQ(IDCANCEL, dialogtest::RunScripted<win::CDialog>(unknown, [](win::CDialog& shown) {
        auto& list = dynamic_cast<win::CListBox&>(*shown.GetDlgItem(IDC_DARWIN_MODULE_LIST));
        EXPECT_EQ(-1, list.GetCurSel());
        Click(shown, IDCANCEL);
    }));
    EXPECT_EQ(42, unknown.GetModuleType()) << "before OK the kind it was made with";
}

TEST_F(DarwinUnitDialog, AChoicePastThreeHundredChannelsIsUndone)
{
    for (int slot = 0; slot < 30; ++slot)
        driver->SetModuleType(slot, 1);
    ASSERT_EQ(300, driver->GetChannelMax());
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        ChooseModule(dialog, 30, kUniversal);
        EXPECT_EQ("none", GetText(dialog, ModuleButton(30)));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<std::string> { "最大チャネル数は、３００チャネルです" }, dialogtest::BoxTexts());
    EXPECT_EQ(0, driver->GetModuleType(30));
    EXPECT_EQ(300, driver->GetChannelMax());
}

TEST_F(DarwinUnitDialog, ClearingTheExpandableTypeEmptiesTheSubUnitsAndShrinksTheWindow)
{
    driver->SetUnitType(1);
    for (int slot : { 6, 20, 41 })
        driver->SetModuleType(slot, 1);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        RECT client = Client(dialog);
        EXPECT_EQ(InClient(dialog, IDC_DARWIN_SET_UNIT_GROUP + 4).right + 10, client.right);
        EXPECT_EQ(InClient(dialog, IDC_DARWIN_SET_UNIT_GROUP + 3).bottom, client.bottom);
        EXPECT_EQ(client.right - 10, InClient(dialog, IDOK).right);
        EXPECT_NE("none", GetText(dialog, ModuleButton(41)));

        SetCheck(dialog, IDC_DARWIN_SET_EXPANDABLE, false);
        client = Client(dialog);
        EXPECT_EQ(InClient(dialog, IDC_DARWIN_SET_INITIALISE).right + 10, client.right);
        EXPECT_GE(InClient(dialog, IDC_DARWIN_SET_UNIT_GROUP + 1).top, client.bottom) << "構成(1) lies outside";
        EXPECT_EQ(client.right - 10, InClient(dialog, IDOK).right);
        EXPECT_LE(InClient(dialog, IDOK).bottom, client.bottom);
        for (int slot : { 6, 20, 41 })
            EXPECT_EQ("none", GetText(dialog, ModuleButton(slot))) << "slot " << slot;
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, driver->Context().UnitType);
    for (int slot : { 6, 20, 41 })
        EXPECT_EQ(0, driver->GetModuleType(slot)) << "slot " << slot;
    EXPECT_EQ(1, driver->GetModuleType(0));
}

TEST_F(DarwinUnitDialog, EveryWayOfClosingStoresTheConfigurationReadFromTheUnit)
{
    simulator.Unit().unitType = 1;
    simulator.Unit().SetModule(6, 1, 0x10);
    simulator.Unit().SetModule(7, 3, 0x31);
    simulator.Unit().minimumInterval = "2";
    const std::vector<std::pair<const char*, std::function<void(win::CDialog&)>>> closings = {
        { "閉じる", [](win::CDialog& dialog) { Click(dialog, IDOK); } },
        { "Esc", [](win::CDialog& dialog) { PressKey(dialog, VK_ESCAPE); } },
        { "close box", [](win::CDialog& dialog) { dialog.SendMessage(WM_CLOSE, 0, 0); } },
    };
    for (const auto& [way, close] : closings) {
        SCOPED_TRACE(way);
        NewDriver(1);
        OnSimulator();
        driver->SetModuleType(0, 1);
        driver->Context().DarwinInterval = 500;
        std::string firstInterval;
        std::string selected;
        bool expandable = false;
        EXPECT_TRUE(Show([&, close = close](win::CDialog& dialog) {
            Click(dialog, IDC_DARWIN_SET_READ_CONFIG);
            firstInterval = ComboOf(dialog, IDC_DARWIN_SET_INTERVAL).GetLBText(0);
            selected = dialogtest::Selected(dialog, IDC_DARWIN_SET_INTERVAL);
            expandable = dialog.IsDlgButtonChecked(IDC_DARWIN_SET_EXPANDABLE) == BST_CHECKED;
            close(dialog);
        }));
        EXPECT_TRUE(MessageBoxes().empty());
        EXPECT_EQ("2s", firstInterval) << "the unit's shortest interval is 2 s";
        EXPECT_EQ("2s", selected) << "500 ms is not offered";
        EXPECT_TRUE(expandable);
        EXPECT_EQ(1, driver->Context().UnitType);
        EXPECT_EQ(0, driver->GetModuleType(0));
        EXPECT_EQ(1, driver->GetModuleType(6));
        EXPECT_EQ(3, driver->GetModuleType(7));
        EXPECT_EQ(16, driver->GetChannelMax());
        EXPECT_EQ(2000, driver->Context().DarwinInterval);
        EXPECT_FALSE(driver->IsConnected());
    }
}

TEST_F(DarwinUnitDialog, ClearingAndRebuildingTheUnitNeedTheAdministrator)
{
    OnSimulator();
    host.admin = false;
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Click(dialog, IDC_DARWIN_SET_INITIALISE);
        Click(dialog, IDC_DARWIN_SET_RECONSTRUCT);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2, host.adminChecks);
    EXPECT_TRUE(simulator.Received().empty()) << "refused: no line opened";
    EXPECT_TRUE(MessageBoxes().empty());

    host.admin = true;
    simulator.Unit().SetModule(0, 6, 0x60);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Click(dialog, IDC_DARWIN_SET_INITIALISE);
        Click(dialog, IDC_DARWIN_SET_RECONSTRUCT);
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(1, zmotest::CountBeginning(simulator.Received(), "RC0"));
    EXPECT_EQ(1, zmotest::CountBeginning(simulator.Received(), "RS0"));
    EXPECT_EQ(6, driver->GetModuleType(0)) << "rebuilding reads the configuration back";
}

TEST_F(DarwinUnitDialog, OnTheSettingRefusedPortInitialisingOnlySaysSo)
{
    OnSimulator();
    driver->Context().PortCmdMode = 1;
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Click(dialog, IDC_DARWIN_SET_INITIALISE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<std::string> { "ポート34151では操作できません" }, dialogtest::BoxTexts());
    EXPECT_TRUE(simulator.Received().empty());
}

TEST_F(DarwinUnitDialog, AFailedUnitCommandNamesIt)
{
    OnClosedPort();
    const std::vector<std::pair<int, const char*>> commands = {
        { IDC_DARWIN_SET_INITIALISE, "初期化に失敗しました" },
        { IDC_DARWIN_SET_RECONSTRUCT, "再構築に失敗しました" },
        { IDC_DARWIN_SET_READ_CONFIG, "モジュール構成の取得に失敗しました" },
    };
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        for (const auto& [id, text] : commands) {
            AnswerNextMessageBox(IDOK);
            Click(dialog, id);
        }
        EXPECT_EQ("DU100\nDU200\n\nﾕﾆﾊﾞ\nｰｻﾙ", GetText(dialog, ModuleButton(0))) << "the dialog stays as it was";
        Click(dialog, IDOK);
    }));
    std::vector<std::string> expected;
    for (const auto& command : commands)
        expected.push_back(command.second);
    EXPECT_EQ(expected, dialogtest::BoxTexts());
}

TEST_F(DarwinUnitDialog, TheSerialDialogEditsOnlyTheDialogsValuesUntilClosing)
{
    CommSettings line = Line();
    line.CommType = 1;
    line.Rs232cBaudRate = 57600;
    driver->SetCommSettings(line);
    std::string caption;
    std::string shownRate;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        ScriptNextDialog([&](win::CDialog& serial) {
            caption = serial.GetWindowText();
            shownRate = dialogtest::Selected(serial, IDC_SERIAL_BAUD_RATE);
            ChooseComboItem(serial, IDC_SERIAL_BAUD_RATE, 1);
            Click(serial, IDCANCEL);
        });
        Click(dialog, IDC_DARWIN_SET_PORT_SETTINGS);
        ScriptNextDialog([&](win::CDialog& serial) {
            EXPECT_EQ(6, ComboOf(serial, IDC_SERIAL_BAUD_RATE).GetCount());
            EXPECT_EQ("1200", dialogtest::Selected(serial, IDC_SERIAL_BAUD_RATE)) << "the cancelled choice is gone";
            ChooseComboItem(serial, IDC_SERIAL_BAUD_RATE, 3);
            ChooseComboItem(serial, IDC_SERIAL_DATA_LENGTH, 1);
            ChooseComboItem(serial, IDC_SERIAL_PARITY, 1);
            ChooseComboItem(serial, IDC_SERIAL_STOP_BITS, 1);
            Click(serial, IDOK);
        });
        Click(dialog, IDC_DARWIN_SET_PORT_SETTINGS);
        EXPECT_EQ(57600, Line().Rs232cBaudRate) << "the driver changes only on closing";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("ポート設定", caption);
    EXPECT_EQ("1200", shownRate);
    line = Line();
    EXPECT_EQ(9600, line.Rs232cBaudRate);
    EXPECT_EQ(7, line.Rs232cDataLength);
    EXPECT_EQ(2, line.Rs232cParity);
    EXPECT_EQ(1, line.Rs232cStopBits);
    EXPECT_EQ(1, line.CommType);
}

TEST_F(DarwinUnitDialog, ClosingStoresTheLineIntervalDetachmentAndMath)
{
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, IDC_DARWIN_SET_IP_ADDRESS, "10.0.0.9");
        SetCheck(dialog, IDC_DARWIN_SET_RS232C, true);
        EXPECT_FALSE(IsEnabled(dialog, IDC_DARWIN_SET_IP_ADDRESS));
        ChooseComboItem(dialog, IDC_DARWIN_SET_COM_PORT, 8);
        SetCheck(dialog, IDC_DARWIN_SET_GPIB, true);
        EXPECT_TRUE(IsEnabled(dialog, IDC_DARWIN_SET_GPIB_ADDRESS));
        EXPECT_FALSE(IsEnabled(dialog, IDC_DARWIN_SET_IP_ADDRESS));
        EXPECT_FALSE(IsEnabled(dialog, IDC_DARWIN_SET_PORT_SETTINGS));
        SetText(dialog, IDC_DARWIN_SET_GPIB_ADDRESS, "7");
        SetText(dialog, IDC_DARWIN_SET_GPIB_BOARD, "2");
        ChooseComboItem(dialog, IDC_DARWIN_SET_INTERVAL, 3);
        SetCheck(dialog, IDC_DARWIN_SET_DETACH, true);
        EXPECT_FALSE(IsEnabled(dialog, IDC_DARWIN_SET_CALC_SET));
        SetCheck(dialog, IDC_DARWIN_SET_CALC, true);
        EXPECT_TRUE(IsEnabled(dialog, IDC_DARWIN_SET_CALC_SET));
        Click(dialog, IDOK);
    }));
    const CommSettings line = Line();
    EXPECT_EQ(2, line.CommType);
    EXPECT_EQ(7, line.GpibAddress);
    EXPECT_EQ(8, line.Rs232cPotrNo);
    EXPECT_EQ("10.0.0.9", line.Address);
    EXPECT_EQ(2, driver->GetGpibBoardNo());
    EXPECT_EQ(3000, driver->Context().DarwinInterval) << "the fourth of the list from 500 ms";
    EXPECT_FALSE(driver->IsEnabled());
    EXPECT_EQ(1, driver->GetCalcEnable());
}

TEST_F(DarwinUnitDialog, TheTypedPortIsWhereTheUnitIsReadAndTheFileKeepsIt)
{
    simulator.Unit().SetModule(1, 2, 0x20);
    ASSERT_TRUE(simulator.StartTcp());
    std::string shown;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        shown = GetText(dialog, IDC_DARWIN_SET_TCP_PORT);
        SetText(dialog, IDC_DARWIN_SET_TCP_PORT, std::to_string(simulator.Port()));
        Click(dialog, IDC_DARWIN_SET_READ_CONFIG);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("1", shown) << "the driver's own port";
    EXPECT_EQ(std::vector<std::string> {}, dialogtest::BoxTexts());
    EXPECT_EQ(2, driver->GetModuleType(1)) << "the configuration came from the unit on the typed port";
    EXPECT_EQ(simulator.Port(), driver->GetPort());
    EXPECT_EQ(0, driver->Context().PortCmdMode);

    const std::string file = zmotest::TestFolder() + "/typed_port_01.lif";
    ASSERT_TRUE(driver->SaveSettingsToFile(file));
    DarwinTestDriver reloaded(0, 1);
    ASSERT_TRUE(reloaded.LoadSettingsFromFile(file));
    EXPECT_EQ(simulator.Port(), reloaded.GetPort());
    const std::size_t before = simulator.Received().size();
    EXPECT_TRUE(reloaded.Connect()) << "the saved port is dialled";
    reloaded.Disconnect();
    EXPECT_TRUE(reloaded.RunSystemCommand(kDarwinReadConfigurationCommand));
    EXPECT_GT(simulator.Received().size(), before);
}

TEST_F(DarwinUnitDialog, TheUnitsOwnPortsKeepTheirModeWhenTyped)
{
    struct Case {
        const char* typed;
        int startMode;
        int port;
        int mode;
    };
    for (const Case& test : { Case { "34151", 0, 34151, 1 }, Case { "34150", 1, 34150, 0 },
             Case { "40000", 1, 40000, 1 }, Case { "40000", 0, 40000, 0 } }) {
        SCOPED_TRACE(test.typed);
        NewDriver(1);
        driver->Context().PortCmdMode = test.startMode;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            SetText(dialog, IDC_DARWIN_SET_TCP_PORT, test.typed);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(test.port, driver->GetPort());
        EXPECT_EQ(test.mode, driver->Context().PortCmdMode);
    }
}

TEST_F(DarwinUnitDialog, AnEthernetPortOutsideOneTo65535KeepsTheDialogOpen)
{
    for (const char* typed : { "0", "65536", "-1" }) {
        SCOPED_TRACE(typed);
        Reset();
        NewDriver(4000);
        bool open = false;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            SetText(dialog, IDC_DARWIN_SET_TCP_PORT, typed);
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            open = dialog.IsWindowVisible() != FALSE;
            SetText(dialog, IDC_DARWIN_SET_TCP_PORT, "65535");
            Click(dialog, IDOK);
        }));
        EXPECT_TRUE(open);
        EXPECT_EQ(std::vector<std::string> { "1 から 65535 までの整数を入力してください。" }, dialogtest::BoxTexts());
        EXPECT_EQ(65535, driver->GetPort());
    }
}

TEST_F(DarwinUnitDialog, ThePortFieldBelongsToEthernetAndShowsTheAddressDialogsChoice)
{
    bool onSerial = true;
    std::string afterChoice;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetText(dialog, IDC_DARWIN_SET_TCP_PORT, "40000");
        SetCheck(dialog, IDC_DARWIN_SET_RS232C, true);
        onSerial = IsEnabled(dialog, IDC_DARWIN_SET_TCP_PORT);
        SetCheck(dialog, IDC_DARWIN_SET_ETHERNET, true);
        ScriptNextDialog([](win::CDialog& address) {
            ChooseComboItem(address, IDC_DARWIN_IP_PORT, 1);
            Click(address, IDOK);
        });
        Click(dialog, IDC_DARWIN_SET_UNIT_ADDRESS);
        afterChoice = GetText(dialog, IDC_DARWIN_SET_TCP_PORT);
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(onSerial);
    EXPECT_EQ("34151", afterChoice);
    EXPECT_EQ(CDarwin::kSettingRefusedPort, driver->GetPort());
    EXPECT_EQ(1, driver->Context().PortCmdMode);
}

TEST_F(DarwinUnitDialog, ANumberThatIsNotOneKeepsTheDialogOpen)
{
    bool open = false;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetCheck(dialog, IDC_DARWIN_SET_GPIB, true);
        SetText(dialog, IDC_DARWIN_SET_GPIB_ADDRESS, "x");
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        open = dialog.IsWindowVisible() != FALSE;
        SetText(dialog, IDC_DARWIN_SET_GPIB_ADDRESS, "4");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(4, Line().GpibAddress);
}

TEST_F(DarwinUnitDialog, OnlyTheFirstInstrumentMustHaveInputModules)
{
    driver->SetModuleType(0, 7);
    ASSERT_EQ(0, driver->GetChannelMax());
    for (int index : { 0, 1 }) {
        SCOPED_TRACE(index);
        Reset();
        EXPECT_TRUE(Show(
            [](win::CDialog& dialog) {
                SetCheck(dialog, IDC_DARWIN_SET_GPIB, true);
                SetText(dialog, IDC_DARWIN_SET_GPIB_ADDRESS, "9");
                Click(dialog, IDOK);
            },
            index));
        EXPECT_EQ(index == 0 ? std::vector<std::string> { "１台目のDARWINには、入力モジュールが必要です" }
                             : std::vector<std::string> {},
            dialogtest::BoxTexts());
        EXPECT_EQ(9, Line().GpibAddress) << "stored even so";
    }
}

TEST_F(DarwinUnitDialog, WhileMeasuringOnlyClosingWorksAndTheDriverStaysAsItWas)
{
    host.measuring = true;
    driver->SetLoggerID("live");
    std::vector<int> enabled;
    EXPECT_FALSE(Show([&](win::CDialog& dialog) {
        for (const win::DialogItem& item : DarwinSetDlgTemplate().items)
            if (item.id != 0 && IsEnabled(dialog, item.id))
                enabled.push_back(item.id);
        SetText(dialog, IDC_DARWIN_SET_LOGGER_ID, "copy");
        dialog.SendMessage(WM_COMMAND, ModuleButton(0), 0);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<int> { IDOK }, enabled);
    EXPECT_TRUE(Unanswered().empty()) << "no module dialog opened";
    EXPECT_EQ("live", driver->GetLoggerID());
    EXPECT_EQ(1, driver->GetModuleType(0));
}

TEST_F(DarwinUnitDialog, TheButtonsOpenTheirDialogsOnTheWorkingCopy)
{
    OnSimulator();
    driver->SetModuleType(2, 4);
    for (int channel = 1; channel <= 60; ++channel)
        simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
    struct Opened {
        UINT id;
        std::string caption;
    };
    std::vector<Opened> opened;
    const auto record = [&opened](win::CDialog& shown) {
        opened.push_back({ shown.GetTemplate().id, shown.GetWindowText() });
        shown.EndDialog(IDCANCEL);
    };
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        for (int id :
            { IDC_DARWIN_SET_SYSTEM, IDC_DARWIN_SET_STRAIN, IDC_DARWIN_SET_CALC_SET, IDC_DARWIN_SET_UNIT_ADDRESS }) {
            if (id == IDC_DARWIN_SET_CALC_SET)
                SetCheck(dialog, IDC_DARWIN_SET_CALC, true);
            ScriptNextDialog(record);
            Click(dialog, id);
        }
        SetCheck(dialog, IDC_DARWIN_SET_RS232C, true);
        ScriptNextDialog(record);
        Click(dialog, IDC_DARWIN_SET_PORT_SETTINGS);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(5u, opened.size());
    EXPECT_EQ(648u, opened[0].id);
    EXPECT_EQ("システム設定", opened[0].caption);
    EXPECT_EQ(649u, opened[1].id);
    EXPECT_EQ(733u, opened[2].id);
    EXPECT_EQ(647u, opened[3].id);
    EXPECT_EQ("IPアドレス設定", opened[3].caption);
    EXPECT_EQ(646u, opened[4].id);
    EXPECT_EQ("ポート設定", opened[4].caption);
    EXPECT_TRUE(MessageBoxes().empty()) << "the system settings were read on the working copy's line";
    EXPECT_EQ(1, host.made) << "the working copy came from the host";
}

} // namespace
