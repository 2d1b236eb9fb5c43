#include "drivers/dx_plc/CDXSeriesSetDlg.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesCalcSetDlg.h"
#include "drivers/dx_plc/CDXSeriesSearchDlg.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/SettingTexts.h"
#include "sim/dx_plc/DxSimSearchResponder.h"
#include "sim/dx_plc/DxSimulator.h"
#include "support/ClipboardText.h"
#include "support/DialogControls.h"
#include "support/ListCellInput.h"
#include "support/TestFiles.h"
#include "win/controls/CEdit.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/SecretProtection.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::Choose;
using dialogtest::ChooseInCell;
using dialogtest::ComboOf;
using dialogtest::IsEnabled;
using dialogtest::IsVisible;
using dialogtest::ListOf;
using dialogtest::Selected;
using dialogtest::TypeIntoCell;
using Column = CDXSeriesSetDlg::ChannelColumn;

constexpr int kDx104 = 1;
constexpr int kDx230 = 8;
constexpr int kDx2010 = 15;
constexpr int kDx2048 = 19;
constexpr int kSearchWaitMs = 500;

using Texts = std::vector<std::string>;

// The program as the dialog sees it: working copies from the factory, whose
// network search asks only the loopback responder.
class DxDialogHost : public CDriverHost {
public:
    DxDialogHost() { SetDriverHost(this); }
    ~DxDialogHost() { SetDriverHost(nullptr); }

    bool IsTraceOutput() override { return false; }
    void PrintTrace(const std::string&) override { }
    CV4Logger* CreateLogger(int kind) override
    {
        createdKinds.push_back(kind);
        auto* made = new CDXSeries();
        made->SetSearchTarget("127.0.0.1", searchPort, kSearchWaitMs);
        return made;
    }
    bool IsMeasuring() override { return measuring; }

    std::vector<int> createdKinds;
    bool measuring = false;
    // Port 0 cannot be sent to.
    int searchPort = 0;
};

Texts AlarmSelections(win::CDialog& dialog)
{
    Texts shown;
    for (int id : kDxAlarmCombos)
        shown.push_back(id == IDC_DX_SET_AND ? GetText(dialog, id) : Selected(dialog, id));
    return shown;
}

std::string ShownAddress(win::CDialog& dialog)
{
    BYTE a = 0, b = 0, c = 0, d = 0;
    static_cast<win::CIPAddressCtrl*>(dialog.GetDlgItem(IDC_DX_SET_IP_ADDRESS))->GetAddress(a, b, c, d);
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

Texts Row(CListCtrlEdit& list, int row)
{
    Texts cells;
    for (int column = 0; column < 4; ++column)
        cells.push_back(list.GetItemText(row, column));
    return cells;
}

class DxUnitDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        driver.SetIPAddress("127.0.0.1");
        driver.SetTargetLogger(kDx104);
    }

    // The dialog as the instrument list opens it, made the active window.
    bool Show(const std::function<void(win::CDialog&)>& script)
    {
        return dialogtest::ShowSettingsScripted(driver, 0, script);
    }

    void UseTexts(const std::function<void(SettingTexts&)>& change)
    {
        SettingTexts texts;
        driver.GetSettingTexts(texts);
        change(texts);
        driver.SetSettingTexts(texts);
    }

    SettingTexts DriverTexts()
    {
        SettingTexts texts;
        driver.GetSettingTexts(texts);
        return texts;
    }

    DxDialogHost host;
    CDXSeries driver;
};

TEST_F(DxUnitDialog, EveryWayOfClosingStoresTheWorkingCopy)
{
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        driver.SetUserName("before");
        driver.SetEnabled(true);
        host.createdKinds.clear();
        std::string nameWhileOpen;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            EXPECT_EQ("DXシリーズ設定", dialog.GetWindowText());
            EXPECT_EQ("127.0.0.1", ShownAddress(dialog));
            EXPECT_EQ("before", GetText(dialog, IDC_DX_SET_USER_NAME));
            SetText(dialog, IDC_DX_SET_USER_NAME, "after");
            SetCheck(dialog, IDC_DX_SET_DETACH, true);
            ChooseInCell(dialog, ListOf(dialog, IDC_DX_SET_CHANNELS), 1, Column::kBurnout, "UP");
            nameWhileOpen = driver.GetUserName();
            close(dialog);
        }));
        EXPECT_EQ("before", nameWhileOpen) << "the controls act on the working copy";
        EXPECT_EQ("after", driver.GetUserName());
        EXPECT_FALSE(driver.IsEnabled());
        EXPECT_EQ("02,UP", DriverTexts().XBSetData[1]);
        EXPECT_EQ(std::vector<int> { 13 }, host.createdKinds) << "the copy comes from the driver factory";
    }
}

TEST_F(DxUnitDialog, TheModelGivesTheRowsIntervalsAndHysteresisControls)
{
    struct Case {
        const char* model;
        int index;
        int rows;
        bool hysteresis;
        Texts intervals;
    };
    const Case cases[] = {
        { "DX2048", kDx2048, 48, true, { "125ms", "1s", "2s", "5s" } },
        { "DX230", kDx230, 30, false, { "1s", "2s" } },
        { "DX104", kDx104, 4, false, { "125ms", "250ms", "1s", "2s" } },
        { "DX1002", 9, 2, true, { "25ms", "125ms", "250ms", "1s", "2s" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        driver.SetTargetLogger(kDx2010);
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            Choose(dialog, IDC_DX_SET_MODEL, c.model);
            CListCtrlEdit& list = ListOf(dialog, IDC_DX_SET_CHANNELS);
            ASSERT_EQ(c.rows, list.GetItemCount());
            EXPECT_EQ((Texts { "01", "OFF", "INTERNAL", "" }), Row(list, 0));
            EXPECT_EQ(FormatText("%02d", c.rows), list.GetItemText(c.rows - 1, Column::kChannelNumber));
            for (int id : { IDC_DX_SET_MEASURE_HYSTERESIS, IDC_DX_SET_MATH_HYSTERESIS, IDC_DX_SET_MEASURE_LABEL,
                     IDC_DX_SET_MATH_PERCENT })
                EXPECT_EQ(c.hysteresis, IsVisible(dialog, id)) << id;
            Texts intervals;
            for (int n = 0; n < ComboOf(dialog, IDC_DX_SET_INTERVAL).GetCount(); ++n)
                intervals.push_back(ComboOf(dialog, IDC_DX_SET_INTERVAL).GetLBText(n));
            EXPECT_EQ(c.intervals, intervals);
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.index, driver.GetTargetLogger());
        EXPECT_EQ(c.rows, driver.GetChannelMax()) << "the model is applied after the dialog";
    }
}

TEST_F(DxUnitDialog, TheChosenIntervalStoresItsMillisecondsAndText)
{
    driver.SetTargetLogger(kDx2010);
    driver.SetModuleIntervals(1000);
    UseTexts([](SettingTexts& t) { t.XVSetData = "2S"; });
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        EXPECT_EQ("2s", Selected(dialog, IDC_DX_SET_INTERVAL)) << "found without case";
        EXPECT_EQ(2000, dialogtest::SelectedData(dialog, IDC_DX_SET_INTERVAL));
        Choose(dialog, IDC_DX_SET_INTERVAL, "5s");
        Choose(dialog, IDC_DX_SET_INTEGRATION, "60HZ");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(5000, driver.Context().DXInterval);
    EXPECT_EQ("5s", DriverTexts().XVSetData);
    EXPECT_EQ("60HZ", DriverTexts().XISetData);
}

TEST_F(DxUnitDialog, TheAlarmSettingsTextFillsTheListsAndIsStoredInEightFields)
{
    struct Case {
        const char* text;
        Texts shown;
        const char* stored;
    };
    const Case cases[] = {
        { "ON,NONE,DE_ENERGIZE,HOLD,NONHOLD,3,4,OFF", { "ON", "NONE", "非励磁", "保持", "非保持", "3", "4", "OFF" },
            "ON,NONE,DE_ENERGIZE,HOLD,NONHOLD,3,4,OFF" },
        { "off,i12,ENERGIZE,NONHOLD,HOLD,15,1,on", { "OFF", "I12", "励磁", "非保持", "保持", "15", "1", "ON" },
            "OFF,I12,ENERGIZE,NONHOLD,HOLD,15,1,ON" },
        { "OFF,I01,DE_ENERGIZE,HOLD,HOLD,2,9", { "OFF", "I01", "非励磁", "保持", "保持", "2", "9", "ON" },
            "OFF,I01,DE_ENERGIZE,HOLD,HOLD,2,9,ON" },
        { "OFF,I07,X,HOLD,HOLD,16,2,OFF", { "OFF", "NONE", "励磁", "保持", "保持", "1", "2", "OFF" },
            "OFF,NONE,ENERGIZE,HOLD,HOLD,1,2,OFF" },
        { ",I01,DE_ENERGIZE,HOLD,HOLD,2,9,OFF", { "ON", "NONE", "励磁", "非保持", "非保持", "1", "1", "ON" },
            "ON,NONE,ENERGIZE,NONHOLD,NONHOLD,1,1,ON" },
        { "OFF,I01,DE_ENERGIZE,HOLD,HOLD,2", { "ON", "NONE", "励磁", "非保持", "非保持", "1", "1", "ON" },
            "ON,NONE,ENERGIZE,NONHOLD,NONHOLD,1,1,ON" },
    };
    driver.SetTargetLogger(kDx2010);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UseTexts([&](SettingTexts& t) { t.XASetData = c.text; });
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            EXPECT_EQ(c.shown, AlarmSelections(dialog));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.stored, DriverTexts().XASetData);
    }
}

TEST_F(DxUnitDialog, ATypedAndSettingIsStoredWithoutSeparators)
{
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, IDC_DX_SET_AND, "I1,5;");
        EXPECT_EQ("I15", GetText(dialog, IDC_DX_SET_AND));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("ON,I15,ENERGIZE,NONHOLD,NONHOLD,1,1,ON", DriverTexts().XASetData);
}

TEST_F(DxUnitDialog, PastedLineEndsAreTakenOutOfTheLogInTexts)
{
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        for (int id : { IDC_DX_SET_USER_NAME, IDC_DX_SET_USER_ID, IDC_DX_SET_PASSWORD }) {
            zmotest::PutClipboardText("ab\r\nDS0\ncd");
            auto& edit = dynamic_cast<win::CEdit&>(*dialog.GetDlgItem(id));
            edit.SetSel(0, -1);
            edit.Paste();
            EXPECT_EQ("abDS0cd", GetText(dialog, id)) << id;
        }
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("abDS0cd", driver.GetUserName());
    EXPECT_EQ("abDS0cd", driver.GetUserID());
    EXPECT_EQ("abDS0cd", driver.GetPassword());
}

TEST_F(DxUnitDialog, ThePasswordIsMasked)
{
    driver.SetPassword("secret");
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        EXPECT_NE(0u, dialog.GetDlgItem(IDC_DX_SET_PASSWORD)->GetStyle() & ES_PASSWORD);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("secret", driver.GetPassword());
}

TEST_F(DxUnitDialog, APasswordThatCouldNotBeReadIsAskedForAgainAndOnlyAnEntryReplacesIt)
{
    std::string stored;
    ASSERT_TRUE(win::ProtectSecret("secret", stored));
    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    WriteFileBytes("unit_01.lif", "[BasicSetting]\r\nPassword=" + stored + "\r\n");
    ASSERT_TRUE(driver.LoadSettingsFromFile("unit_01.lif"));
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        ASSERT_EQ(1u, MessageBoxes().size()) << "told as the dialog opens";
        EXPECT_EQ(CDXSeries::kUnreadablePasswordText, MessageBoxes()[0].text);
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(driver.IsPasswordUnreadable()) << "left empty, it is still to be entered";

    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, IDC_DX_SET_PASSWORD, "entered");
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(driver.IsPasswordUnreadable());
    EXPECT_EQ("entered", driver.GetPassword());
    const std::size_t told = MessageBoxes().size();
    EXPECT_TRUE(Show([](win::CDialog& dialog) { Click(dialog, IDOK); }));
    EXPECT_EQ(told, MessageBoxes().size());
}

TEST_F(DxUnitDialog, TypedCellsBecomeTheirChoices)
{
    struct Case {
        int column;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { Column::kBurnout, "u", "UP" },
        { Column::kBurnout, "up", "UP" },
        { Column::kBurnout, "1", "UP" },
        { Column::kBurnout, "d", "DOWN" },
        { Column::kBurnout, "2", "DOWN" },
        { Column::kBurnout, "3", "OFF" },
        { Column::kBurnout, "", "OFF" },
        { Column::kJunction, "e", "EXTERNAL" },
        { Column::kJunction, "1", "EXTERNAL" },
        { Column::kJunction, "external", "EXTERNAL" },
        { Column::kJunction, "", "INTERNAL" },
        { Column::kJunction, "x", "INTERNAL" },
        { Column::kJunctionValue, "abc", "abc" },
    };
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        CListCtrlEdit& list = ListOf(dialog, IDC_DX_SET_CHANNELS);
        for (const Case& c : cases) {
            ChooseInCell(dialog, list, 0, c.column, c.typed);
            EXPECT_EQ(c.shown, list.GetItemText(0, c.column)) << c.typed;
        }
        zmotest::PutClipboardText("u\te\r\nx\t1\r\n");
        list.MoveToCell(2, Column::kBurnout);
        list.PasteCells();
        EXPECT_EQ((Texts { "03", "UP", "EXTERNAL", "" }), Row(list, 2));
        EXPECT_EQ((Texts { "04", "OFF", "EXTERNAL", "" }), Row(list, 3));
        TypeIntoCell(list, 1, Column::kJunctionValue, "2.5");
        EXPECT_EQ("2.5", list.GetItemText(1, Column::kJunctionValue));
        EXPECT_TRUE(list.IsCellEditable(Column::kBurnout));
        EXPECT_FALSE(list.IsCellEditable(Column::kChannelNumber));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("03,UP", DriverTexts().XBSetData[2]);
    EXPECT_EQ("04,EXTERNAL,", DriverTexts().XJSetData[3]);
}

TEST_F(DxUnitDialog, ChannelTextsFillTheRowsAndAreStoredBack)
{
    UseTexts([](SettingTexts& t) {
        t.XBSetData[1] = "02";
        t.XBSetData[3] = "04,DOWN";
        t.XJSetData[3] = "04,INTERNAL,7";
        t.XBSetData[4] = "05,UP";
        t.XJSetData[4] = "05,EXTERNAL,1.5";
        t.XBSetData[59] = "60,UP";
    });
    driver.SetTargetLogger(kDx2010);
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        CListCtrlEdit& list = ListOf(dialog, IDC_DX_SET_CHANNELS);
        EXPECT_EQ((Texts { "02", "OFF", "INTERNAL", "" }), Row(list, 1));
        EXPECT_EQ((Texts { "04", "DOWN", "INTERNAL", "7" }), Row(list, 3));
        EXPECT_EQ((Texts { "05", "UP", "EXTERNAL", "1.5" }), Row(list, 4));
        ChooseInCell(dialog, list, 5, Column::kJunction, "INTERNAL");
        TypeIntoCell(list, 5, Column::kJunctionValue, "9.9");
        Click(dialog, IDOK);
    }));
    const SettingTexts texts = DriverTexts();
    EXPECT_EQ("05,UP", texts.XBSetData[4]);
    EXPECT_EQ("05,EXTERNAL,1.5", texts.XJSetData[4]);
    EXPECT_EQ("04,INTERNAL", texts.XJSetData[3]) << "an internal junction stores no value";
    EXPECT_EQ("06,INTERNAL", texts.XJSetData[5]);
    EXPECT_EQ("02,OFF", texts.XBSetData[1]);
    EXPECT_EQ("60,UP", texts.XBSetData[59]) << "past the model's channels";
}

TEST_F(DxUnitDialog, HysteresisOffDisablesTheEditsButKeepsAndStoresTheirTexts)
{
    driver.SetTargetLogger(kDx2010);
    UseTexts([](SettingTexts& t) {
        t.WHMeSetData = "5";
        t.WHCaSetData = "3";
    });
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        EXPECT_TRUE(IsEnabled(dialog, IDC_DX_SET_MEASURE_HYSTERESIS));
        Choose(dialog, IDC_DX_SET_HYSTERESIS, "OFF");
        for (int id : { IDC_DX_SET_MEASURE_HYSTERESIS, IDC_DX_SET_MATH_HYSTERESIS }) {
            EXPECT_FALSE(IsEnabled(dialog, id)) << id;
            EXPECT_TRUE(IsVisible(dialog, id)) << id;
        }
        EXPECT_EQ("5", GetText(dialog, IDC_DX_SET_MEASURE_HYSTERESIS));
        EXPECT_EQ("3", GetText(dialog, IDC_DX_SET_MATH_HYSTERESIS));
        Choose(dialog, IDC_DX_SET_HYSTERESIS, "ON");
        EXPECT_TRUE(IsEnabled(dialog, IDC_DX_SET_MATH_HYSTERESIS));
        Choose(dialog, IDC_DX_SET_HYSTERESIS, "OFF");
        Click(dialog, IDOK);
    }));
    const SettingTexts texts = DriverTexts();
    EXPECT_EQ("5", texts.WHMeSetData);
    EXPECT_EQ("3", texts.WHCaSetData);
    EXPECT_EQ("OFF", texts.XASetData.substr(texts.XASetData.rfind(',') + 1));
}

TEST_F(DxUnitDialog, WhileMeasuringOnlyCloseWorksAndNothingIsStored)
{
    host.measuring = true;
    driver.SetCalcEnable(true);
    UseTexts([](SettingTexts& t) { t.XASetData = "kept as it is"; });
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            for (int id : { IDC_DX_SET_IP_ADDRESS, IDC_DX_SET_SEARCH, IDC_DX_SET_DETACH, IDC_DX_SET_MODEL,
                     IDC_DX_SET_USER_NAME, IDC_DX_SET_USER_ID, IDC_DX_SET_PASSWORD, IDC_DX_SET_INTERVAL,
                     IDC_DX_SET_INTEGRATION, IDC_DX_SET_AND, IDC_DX_SET_HYSTERESIS, IDC_DX_SET_CHANNELS,
                     IDC_DX_SET_CALC, IDC_DX_SET_CALC_SET, IDC_DX_SET_SEND, IDC_DX_SET_RECEIVE })
                EXPECT_FALSE(IsEnabled(dialog, id)) << id;
            EXPECT_TRUE(IsEnabled(dialog, IDOK));
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DX_SET_SEND, BN_CLICKED), 0);
            close(dialog);
        }));
        EXPECT_EQ("kept as it is", DriverTexts().XASetData) << "a store would have rewritten it";
        EXPECT_TRUE(MessageBoxes().empty()) << "nothing was sent";
    }
}

TEST_F(DxUnitDialog, TheMathButtonOpensTheMathDialogOnTheWorkingCopy)
{
    driver.SetCalcEnable(false);
    int rows = 0;
    std::string constantBeforeStore;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_DX_SET_CALC_SET));
        SetCheck(dialog, IDC_DX_SET_CALC, true);
        EXPECT_TRUE(IsEnabled(dialog, IDC_DX_SET_CALC_SET));
        ScriptNextDialog([&](win::CDialog& shown) {
            auto& calc = static_cast<CDXSeriesCalcSetDlg&>(shown);
            rows = calc.ConstantList().GetItemCount();
            TypeIntoCell(calc.ConstantList(), 0, CCalcTableDlg::kConstantValue, "2.5");
            calc.OnOK();
        });
        Click(dialog, IDC_DX_SET_CALC_SET);
        CalcChannelTable table;
        driver.GetCalcTable(table);
        constantBeforeStore = table.Constants[0];
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(8, rows) << "the DX104's math channels";
    EXPECT_EQ("", constantBeforeStore);
    CalcChannelTable table;
    driver.GetCalcTable(table);
    EXPECT_EQ("2.5", table.Constants[0]);
    EXPECT_EQ(1, driver.GetCalcEnable());
}

// The dialog on a simulated recorder.
class DxUnitDialogOnRecorder : public DxUnitDialog {
protected:
    void SetUp() override
    {
        DxUnitDialog::SetUp();
        ASSERT_TRUE(simulator.StartTcp());
        driver.SetPort(simulator.Port());
        simulator.Recorder().unit.modelName = "DX100";
        simulator.Recorder().unit.channels = 4;
    }
    void TearDown() override { simulator.Stop(); }

    bool Received(const std::string& command)
    {
        const std::vector<std::string> lines = simulator.Received();
        return std::find(lines.begin(), lines.end(), command) != lines.end();
    }

    zmosim::DxSimulator simulator;
};

TEST_F(DxUnitDialogOnRecorder, SendWritesTheShownSettingsAndAFailureShowsTheError)
{
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        CListCtrlEdit& list = ListOf(dialog, IDC_DX_SET_CHANNELS);
        ChooseInCell(dialog, list, 2, Column::kBurnout, "DOWN");
        ChooseInCell(dialog, list, 3, Column::kJunction, "EXTERNAL");
        TypeIntoCell(list, 3, Column::kJunctionValue, "1.5");
        Choose(dialog, IDC_DX_SET_INTEGRATION, "50HZ");
        Click(dialog, IDC_DX_SET_SEND);
        EXPECT_TRUE(MessageBoxes().empty()) << MessageBoxes().front().text;
        EXPECT_TRUE(Received("XB03,DOWN"));
        EXPECT_TRUE(Received("XJ04,EXTERNAL,1.5"));
        EXPECT_TRUE(Received("XI50HZ"));
        EXPECT_TRUE(Received("XAON,NONE,ENERGIZE,NONHOLD,NONHOLD,1,1,ON"));

        simulator.Recorder().errorReplies["XB"] = "E1 392\r\n";
        Click(dialog, IDC_DX_SET_SEND);
        ASSERT_EQ(1u, MessageBoxes().size());
        const std::string text = MessageBoxes()[0].text;
        EXPECT_EQ(0u, text.rfind("設定送信に失敗しました\n", 0)) << text;
        EXPECT_NE(std::string::npos, text.find("392")) << text;
        EXPECT_EQ(UINT(MB_OK), MessageBoxes()[0].type);
        EXPECT_TRUE(IsVisible(dialog, IDOK)) << "the dialog stays open";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("04,EXTERNAL,1.5", DriverTexts().XJSetData[3]);
}

TEST_F(DxUnitDialogOnRecorder, ReceiveRefillsTheRecorderSettingsAndKeepsTheRest)
{
    zmosim::DxSimSettings& unit = simulator.Recorder().unit;
    unit.modelName = "DX2000";
    unit.channels = 10;
    unit.interval = "1,NORMAL,5s,60HZ";
    unit.alarmOutputs = "ON,3,4,NONHOLD";
    unit.relayOutputs = "I01,DE_ENERGIZE,HOLD";
    unit.measureCount = "7";
    unit.burnouts[10] = "UP";
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetText(dialog, IDC_DX_SET_USER_NAME, "typed");
        SetCheck(dialog, IDC_DX_SET_CALC, true);
        Click(dialog, IDC_DX_SET_RECEIVE);
        EXPECT_TRUE(MessageBoxes().empty()) << MessageBoxes().front().text;
        EXPECT_EQ("DX2010", Selected(dialog, IDC_DX_SET_MODEL));
        CListCtrlEdit& list = ListOf(dialog, IDC_DX_SET_CHANNELS);
        ASSERT_EQ(10, list.GetItemCount());
        EXPECT_EQ((Texts { "10", "UP", "INTERNAL", "" }), Row(list, 9));
        EXPECT_EQ((Texts { "ON", "I01", "非励磁", "保持", "非保持", "3", "4", "ON" }), AlarmSelections(dialog))
            << "the recorder's seven fields";
        EXPECT_EQ("5s", Selected(dialog, IDC_DX_SET_INTERVAL));
        EXPECT_EQ("60HZ", Selected(dialog, IDC_DX_SET_INTEGRATION));
        EXPECT_EQ("7", GetText(dialog, IDC_DX_SET_MEASURE_HYSTERESIS));
        EXPECT_TRUE(IsVisible(dialog, IDC_DX_SET_MEASURE_HYSTERESIS));
        EXPECT_EQ("typed", GetText(dialog, IDC_DX_SET_USER_NAME));
        EXPECT_EQ("127.0.0.1", ShownAddress(dialog));
        EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_DX_SET_CALC));
        EXPECT_EQ(BST_UNCHECKED, dialog.IsDlgButtonChecked(IDC_DX_SET_DETACH));

        simulator.Stop();
        Click(dialog, IDC_DX_SET_RECEIVE);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_NE("", MessageBoxes()[0].text);
        EXPECT_EQ(std::string::npos, MessageBoxes()[0].text.find("設定送信")) << "the error text alone";
        EXPECT_EQ(10, list.GetItemCount());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(kDx2010, driver.GetTargetLogger());
    EXPECT_EQ("ON,I01,DE_ENERGIZE,HOLD,NONHOLD,3,4,ON", DriverTexts().XASetData);
    EXPECT_EQ(5000, driver.Context().DXInterval);
    EXPECT_EQ("typed", driver.GetUserName());
}

std::string SearchReply(const std::string& model, const std::string& host, const std::string& ip)
{
    return "EA\r\nserial = S5T" + host + "\r\nhost = " + host + "\r\nip = " + ip + "\r\nmodel = DXA," + model
        + ",DETAIL\r\nEN\r\n";
}

TEST_F(DxUnitDialog, SearchListsTheRecordersAndTheChosenOneGivesTheAddress)
{
    zmosim::DxSimSearchResponder responder;
    ASSERT_TRUE(responder.Start(
        { { SearchReply("DX1000", "first", "10.0.0.5") }, { SearchReply("DX2000", "second", "127.0.0.9") } }));
    host.searchPort = responder.Port();
    Texts lines;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        ScriptNextDialog([&](win::CDialog& search) {
            EXPECT_EQ("DXシリーズ一覧", search.GetWindowText());
            auto& list = dynamic_cast<win::CListBox&>(*search.GetDlgItem(IDC_DX_SEARCH_LIST));
            for (int n = 0; n < list.GetCount(); ++n)
                lines.push_back(list.GetText(n));
            ChooseListItem(search, IDC_DX_SEARCH_LIST, 1);
            Click(search, IDOK);
        });
        Click(dialog, IDC_DX_SET_SEARCH);
        EXPECT_EQ("127.0.0.9", ShownAddress(dialog));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((Texts { "DX1000  first                 S5Tfirst  10.0.0.5\n",
                  "DX2000  second                S5Tsecond  127.0.0.9\n" }),
        lines);
    EXPECT_EQ("127.0.0.9", driver.GetConnectionText());
    EXPECT_EQ((Texts { "ALL\r\n" }), responder.Queries());
}

TEST_F(DxUnitDialog, ACancelledEmptyOrFailedSearchKeepsTheAddress)
{
    zmosim::DxSimSearchResponder one;
    ASSERT_TRUE(one.Start({ { SearchReply("DX1000", "first", "10.0.0.5") } }));
    zmosim::DxSimSearchResponder none;
    ASSERT_TRUE(none.Start({}));
    struct Case {
        const char* name;
        int port;
        int rows;
        int button;
    };
    const Case cases[] = { { "cancelled", one.Port(), 1, IDCANCEL }, { "nothing found", none.Port(), 0, IDOK },
        { "failed", 0, -1, IDOK } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        host.searchPort = c.port;
        int rows = -1;
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            ScriptNextDialog([&](win::CDialog& search) {
                rows = dynamic_cast<win::CListBox&>(*search.GetDlgItem(IDC_DX_SEARCH_LIST)).GetCount();
                if (rows > 0)
                    ChooseListItem(search, IDC_DX_SEARCH_LIST, 0);
                Click(search, c.button);
            });
            Click(dialog, IDC_DX_SET_SEARCH);
            EXPECT_EQ("127.0.0.1", ShownAddress(dialog));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ("127.0.0.1", driver.GetConnectionText());
        if (c.port == 0) {
            ASSERT_EQ(1u, MessageBoxes().size());
            EXPECT_EQ("送信処理に失敗しました。WASE[22]", MessageBoxes()[0].text);
        } else {
            EXPECT_TRUE(MessageBoxes().empty());
        }
    }
}

} // namespace
