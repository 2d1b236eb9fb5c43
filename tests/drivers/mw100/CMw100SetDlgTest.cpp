#include "drivers/mw100/CMw100SetDlg.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/common/CListChoiceDlg.h"
#include "drivers/common/UnitDialogPicture.h"
#include "drivers/mw100/CMW100CalcSetDlg.h"
#include "drivers/mw100/CMW100ModbusSetDlg.h"
#include "drivers/mw100/CMW100StatusDlg.h"
#include "drivers/mw100/CMw100AoListDlg.h"
#include "drivers/mw100/CMw100DoSetListDlg.h"
#include "drivers/mw100/CMw100PwmListDlg.h"
#include "drivers/mw100/Mw100Images.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/testing.h"
#include "win/testing/OpenedUrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using namespace win::testing;
using dialogtest::IsEnabled;
using dialogtest::IsVisible;
using dialogtest::Selected;
using Dialog = win::CDialog;

constexpr int kMw100Kind = 10;
const char* const kPeriodOrder = "測定周期は、周期(1) < 周期(2) < 周期(3) で設定してください";
const char* const kMw100SetDlgDetached = "\"この測定器を一時的に切り離す\"のチェックを外してください。";

int Slot(int slot)
{
    return CMw100SetDlg::SlotButtonId(slot);
}

int Period(int period)
{
    return CMw100SetDlg::PeriodListId(period);
}

class Mw100UnitDialog : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        Reset();
        options = CAllLogger::GetBuildOptions();
        CAllLogger::SetBuildOptions(0);
    }
    void TearDown() override
    {
        CAllLogger::SetBuildOptions(options);
        Mw100UnitTest::TearDown();
    }
    bool Show(const std::function<void(Dialog&)>& script, int index = 0)
    {
        return dialogtest::ShowSettingsScripted(driver, index, script);
    }
    // The module dialog a slot button opens, its row chosen (-1: none) and OK.
    static void ChooseModule(Dialog& dialog, int slot, int row)
    {
        ScriptNextDialog([row](Dialog& selection) {
            if (row >= 0)
                ChooseListItem(selection, IDC_LIST_CHOICE, row);
            Click(selection, IDOK);
        });
        Click(dialog, Slot(slot));
    }
    static void ChoosePeriod(Dialog& dialog, int period, const std::string& text)
    {
        dialogtest::Choose(dialog, Period(period), text);
    }
    static std::vector<std::string> Periods(Dialog& dialog)
    {
        return { Selected(dialog, Period(0)), Selected(dialog, Period(1)), Selected(dialog, Period(2)) };
    }
    static int Warnings(const std::string& text)
    {
        int count = 0;
        for (const MessageBoxRecord& box : MessageBoxes())
            count += box.text == text ? 1 : 0;
        return count;
    }

    UINT options = 0;
};

// Every label of the unit dialog reads whole and lies over no other control.
TEST_F(Mw100UnitDialog, EveryLabelReadsWholeAndLiesOverNoOtherControl)
{
    std::vector<std::string> crowded;
    Show([&](Dialog& dialog) {
        crowded = CrowdedLabels(dialog);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(std::vector<std::string> {}, crowded);
}

TEST_F(Mw100UnitDialog, ALaterPeriodFollowsTheEarlierOne)
{
    struct Case {
        const char* period2;
        std::vector<std::string> shown;
    };
    const Case cases[] = { { "500ms", { "1s", "2s", "5s" } }, { "1s", { "1s", "2s", "5s" } },
        { "10s", { "1s", "10s", "20s" } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period2);
        Reset();
        EXPECT_TRUE(Show([&](Dialog& dialog) {
            EXPECT_EQ((std::vector<std::string> { "1s", "2s", "5s" }), Periods(dialog));
            ChoosePeriod(dialog, 1, c.period2);
            EXPECT_EQ(c.shown, Periods(dialog));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(1000, driver.GetSelInterval(0));
    }
}

TEST_F(Mw100UnitDialog, TheLongestFirstPeriodTurnsTheSecondOffAndClosingWaitsForTheThird)
{
    EXPECT_TRUE(Show([](Dialog& dialog) {
        ChoosePeriod(dialog, 0, "60s");
        EXPECT_EQ((std::vector<std::string> { "60s", "OFF", "5s" }), Periods(dialog));
        Click(dialog, IDOK);
        EXPECT_EQ(1, Warnings(kPeriodOrder)) << "still open";
        ChoosePeriod(dialog, 2, "OFF");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(60000, driver.GetSelInterval(0));
    EXPECT_EQ(0, driver.GetSelInterval(1));
    EXPECT_EQ(0, driver.GetSelInterval(2));
}

TEST_F(Mw100UnitDialog, ThreePeriodsOffRefuseToClose)
{
    EXPECT_FALSE(Show([](Dialog& dialog) {
        ChoosePeriod(dialog, 2, "OFF");
        ChoosePeriod(dialog, 1, "OFF");
        ChoosePeriod(dialog, 0, "OFF");
        EXPECT_EQ((std::vector<std::string> { "OFF", "OFF", "OFF" }), Periods(dialog));
        Click(dialog, IDOK);
        EXPECT_EQ(1, Warnings(kPeriodOrder));
        dialog.EndDialog(IDCANCEL);
    }));
    EXPECT_EQ(1000, driver.GetSelInterval(0)) << "nothing stored";
}

TEST_F(Mw100UnitDialog, AWideModuleFillsItsSlotsAndCountsItsChannels)
{
    const int vtdRow = 12;
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        ChooseModule(dialog, 0, vtdRow);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ("30AI\n10ch\nMX110-\nVTD-L30", GetText(dialog, Slot(slot))) << slot;
        EXPECT_EQ("None", GetText(dialog, Slot(3)));
        EXPECT_EQ("30", GetText(dialog, IDC_MW100_SET_TOTAL));
        for (int period = 0; period < 3; ++period) {
            EXPECT_TRUE(IsEnabled(dialog, CMw100SetDlg::SlotPeriodId(0, period)));
            EXPECT_FALSE(IsEnabled(dialog, CMw100SetDlg::SlotPeriodId(1, period)));
            EXPECT_FALSE(IsEnabled(dialog, CMw100SetDlg::SlotPeriodId(2, period)));
        }
        const std::size_t before = MessageBoxes().size();
        Click(dialog, Slot(1));
        Click(dialog, Slot(2));
        ASSERT_EQ(before + 2, MessageBoxes().size()) << "no selection opened";
        EXPECT_EQ("複数スロット用モジュールでは、先頭スロットのモジュール設定を変更してください。\n",
            MessageBoxes().back().text);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(Mw100Models::kVtd, driver.GetModuleType(2));
}

TEST_F(Mw100UnitDialog, AnOutputModuleShowsItsButtonUntilItIsRemoved)
{
    struct Case {
        int row;
        int button;
    };
    const Case cases[] = { { 9, IDC_MW100_SET_DO }, { 10, IDC_MW100_SET_AO }, { 11, IDC_MW100_SET_PWM } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(Show([&](Dialog& dialog) {
            EXPECT_FALSE(IsVisible(dialog, c.button));
            ChooseModule(dialog, 3, c.row);
            EXPECT_TRUE(IsVisible(dialog, c.button));
            ChooseModule(dialog, 3, 0);
            EXPECT_FALSE(IsVisible(dialog, c.button));
            Click(dialog, IDOK);
        }));
    }
}

TEST_F(Mw100UnitDialog, TheModuleChoiceKeepsTheCodeWithoutARowAndCancelChangesNothing)
{
    const int unknown = 0x12345678;
    driver.SetModuleType(0, unknown);
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        EXPECT_EQ("None", GetText(dialog, Slot(0)));
        ScriptNextDialog([](Dialog& selection) {
            EXPECT_EQ(-1, dynamic_cast<win::CListBox&>(*selection.GetDlgItem(IDC_LIST_CHOICE)).GetCurSel());
            EXPECT_EQ(18, dynamic_cast<win::CListBox&>(*selection.GetDlgItem(IDC_LIST_CHOICE)).GetCount());
            Click(selection, IDOK);
        });
        Click(dialog, Slot(0));
        ScriptNextDialog([](Dialog& selection) {
            ChooseListItem(selection, IDC_LIST_CHOICE, 1);
            Click(selection, IDCANCEL);
        });
        Click(dialog, Slot(0));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(unknown, driver.GetModuleType(0));
}

TEST_F(Mw100UnitDialog, ADetachedUnitOnlyWarnsWhileTheOutputListsStillOpen)
{
    driver.SetModuleType(0, Mw100Models::kDoModule);
    driver.SetModuleType(1, Mw100Models::kAoModule);
    driver.SetModuleType(2, Mw100Models::kPwmModule);
    Mark();
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        SetCheck(dialog, IDC_MW100_SET_DETACH, true);
        for (int id : { IDC_MW100_SET_READ_CONFIG, IDC_MW100_SET_INITIALIZE, IDC_MW100_SET_REBUILD,
                 IDC_MW100_SET_CARD_FORMAT, IDC_MW100_SET_CARD_UPDATE, IDC_MW100_SET_STATUS }) {
            SCOPED_TRACE(id);
            const std::size_t before = MessageBoxes().size();
            Click(dialog, id);
            ASSERT_EQ(before + 1, MessageBoxes().size());
            EXPECT_EQ(kMw100SetDlgDetached, MessageBoxes().back().text);
        }
        for (int id : { IDC_MW100_SET_DO, IDC_MW100_SET_AO, IDC_MW100_SET_PWM }) {
            bool opened = false;
            ScriptNextDialog([&](Dialog& list) {
                opened = true;
                list.EndDialog(IDCANCEL);
            });
            Click(dialog, id);
            EXPECT_TRUE(opened) << id;
        }
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(driver.IsEnabled());
}

TEST_F(Mw100UnitDialog, ACardThatCannotBeUsedIsNotRecordedTo)
{
    const int present[5] = { 1, 0, 2048, 1024, 0 };
    driver.SetCardInfo(present);
    driver.Context().RecordOn = 1;
    EXPECT_TRUE(Show([](Dialog& dialog) {
        EXPECT_EQ("有り(使用不可)", GetText(dialog, IDC_MW100_SET_CARD_STATE));
        EXPECT_EQ("2.0 MB", GetText(dialog, IDC_MW100_SET_CARD_SIZE));
        EXPECT_EQ("1.0 MB", GetText(dialog, IDC_MW100_SET_CARD_FREE));
        EXPECT_FALSE(IsEnabled(dialog, IDC_MW100_SET_CARD_RECORD));
        EXPECT_EQ(BST_UNCHECKED, dialog.IsDlgButtonChecked(IDC_MW100_SET_CARD_RECORD));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, driver.Context().RecordOn);
}

TEST_F(Mw100UnitDialog, TheUnitsPictureStandsBesideTheFirstSlot)
{
    EXPECT_TRUE(Show([](Dialog& dialog) {
        ExpectUnitPicture(dialog, kMw100UnitBitmap);
        Click(dialog, IDOK);
    }));
}

TEST_F(Mw100UnitDialog, EveryWayOfClosingStoresTheAddressAndAPortHeldToItsRange)
{
    for (const dialogtest::ClosingWay& way : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way.first);
        EXPECT_TRUE(Show([&](Dialog& dialog) {
            SetText(dialog, IDC_MW100_SET_IP_ADDRESS, "10.1.2.3");
            SetText(dialog, IDC_MW100_SET_PORT, "70000");
            SetCheck(dialog, IDC_MW100_SET_CALC, true);
            way.second(dialog);
        }));
        EXPECT_EQ("10.1.2.3", driver.GetConnectionText());
        EXPECT_EQ(65535, driver.GetPort());
        EXPECT_EQ(1, driver.GetCalcEnable());
        driver.SetIPAddress("127.0.0.1");
        driver.SetCalcEnable(0);
    }
}

TEST_F(Mw100UnitDialog, TheBrowserOpensTheTypedAddressWithoutStoringIt)
{
    OpenedUrlRecorder urls;
    EXPECT_TRUE(Show([&](Dialog& dialog) {
        SetText(dialog, IDC_MW100_SET_IP_ADDRESS, "192.168.5.6");
        Click(dialog, IDC_MW100_SET_BROWSER);
        EXPECT_EQ((std::vector<std::string> { "http://192.168.5.6" }), urls.Urls());
        EXPECT_EQ("127.0.0.1", driver.GetConnectionText()) << "not stored while open";
        Click(dialog, IDOK);
    }));
}

// The first three MW100 units of a condition.
class Mw100UnitDialogInList : public Mw100UnitDialog {
protected:
    void SetUp() override
    {
        Mw100UnitDialog::SetUp();
        for (int n = 0; n < 3; ++n)
            devices.AddLogger(new CMw100);
    }
    CMw100& UnitAt(int index) { return dynamic_cast<CMw100&>(*devices.GetLogger(index)); }
    bool ShowUnit(CMw100& unit, int index, const std::function<void(Dialog&)>& script)
    {
        return dialogtest::ShowSettingsScripted(unit, index, script);
    }

    CAllLogger devices;
};

TEST_F(Mw100UnitDialogInList, TheFirstUnitsClientCheckMakesTheOthersServers)
{
    for (const bool client : { true, false }) {
        SCOPED_TRACE(client);
        EXPECT_TRUE(ShowUnit(UnitAt(0), 0, [&](Dialog& dialog) {
            EXPECT_TRUE(IsVisible(dialog, IDC_MW100_SET_CLIENT));
            SetCheck(dialog, IDC_MW100_SET_CLIENT, client);
            EXPECT_EQ(client, IsEnabled(dialog, IDC_MW100_SET_CLIENT_SET));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(client ? 1 : 0, UnitAt(0).Context().ModbusSettings.ModbusClientMode);
        EXPECT_EQ(client ? 1 : 0, UnitAt(1).GetModbusServerMode());
        EXPECT_EQ(client ? 1 : 0, UnitAt(2).GetModbusServerMode());
        EXPECT_EQ(0, UnitAt(0).GetModbusServerMode());
    }
}

TEST_F(Mw100UnitDialogInList, OnlyTheFirstUnitOfSeveralIsOfferedTheClient)
{
    struct Case {
        const char* name;
        int index;
        UINT options;
    };
    const Case cases[] = { { "second unit", 1, 0 }, { "single instrument", 0, CAllLogger::kSingleLoggerOption } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAllLogger::SetBuildOptions(c.options);
        CMw100& unit = UnitAt(c.index);
        unit.Context().ModbusSettings.ModbusClientMode = 1;
        UnitAt(2).SetModbusServerMode(1);
        EXPECT_TRUE(ShowUnit(unit, c.index, [](Dialog& dialog) {
            EXPECT_FALSE(IsVisible(dialog, IDC_MW100_SET_CLIENT));
            EXPECT_FALSE(IsVisible(dialog, IDC_MW100_SET_CLIENT_SET));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(0, unit.Context().ModbusSettings.ModbusClientMode);
        EXPECT_EQ(c.index == 0 ? 0 : 1, UnitAt(2).GetModbusServerMode());
    }
}

TEST_F(Mw100UnitDialogInList, WhileMeasuringOnlyClosingWorksAndNothingChanges)
{
    host.measuring = true;
    UnitAt(0).SetModuleType(0, Mw100Models::kDoModule);
    UnitAt(2).SetModbusServerMode(0);
    EXPECT_FALSE(ShowUnit(UnitAt(0), 0, [](Dialog& dialog) {
        for (int id : { IDC_MW100_SET_READ_CONFIG, IDC_MW100_SET_INITIALIZE, IDC_MW100_SET_REBUILD,
                 IDC_MW100_SET_CARD_FORMAT, IDC_MW100_SET_CARD_UPDATE, IDC_MW100_SET_STATUS, IDC_MW100_SET_DO,
                 IDC_MW100_SET_IP_ADDRESS, IDC_MW100_SET_PORT, IDC_MW100_SET_DETACH, Slot(0), Period(0),
                 CMw100SetDlg::SlotPeriodId(0, 1), IDC_MW100_SET_CLIENT, IDC_MW100_SET_CALC })
            EXPECT_FALSE(IsEnabled(dialog, id)) << id;
        EXPECT_TRUE(IsEnabled(dialog, IDOK));
        SetCheck(dialog, IDC_MW100_SET_CLIENT, true);
        SetText(dialog, IDC_MW100_SET_PORT, "1");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, UnitAt(2).GetModbusServerMode());
    EXPECT_EQ(0, UnitAt(0).Context().ModbusSettings.ModbusClientMode);
    EXPECT_NE(1, UnitAt(0).GetPort());
}

// A unit with modules, periods and outputs of its own, reached by the dialog.
class Mw100UnitDialogOnUnit : public Mw100UnitDialog {
protected:
    void SetUp() override
    {
        Mw100UnitDialog::SetUp();
        Unit().Models = { "MX110-UNV-M10", "MX110-V4R-M06", "MX125-MKC-M10", "MX120-VAO-M08", "", "" };
        Unit().Intervals = { "100MS", "500MS", "OFF" };
        Unit().Groups = { 1, 2, 1, 1, 1, 1 };
    }
};

TEST_F(Mw100UnitDialogOnUnit, ReadingTheConfigurationShowsTheUnitsModulesAndPeriods)
{
    EXPECT_TRUE(Show([](Dialog& dialog) {
        Click(dialog, IDC_MW100_SET_READ_CONFIG);
        EXPECT_EQ("ﾕﾆﾊﾞｰｻﾙ\n10ch\nMX110-\nUNV-M10", GetText(dialog, Slot(0)));
        EXPECT_EQ("4W-RTD\n6ch\nMX110-\nV4R-M06", GetText(dialog, Slot(1)));
        EXPECT_EQ("DO\n10ch\nMX125-\nMKC-M10", GetText(dialog, Slot(2)));
        EXPECT_EQ("16", GetText(dialog, IDC_MW100_SET_TOTAL));
        EXPECT_EQ((std::vector<std::string> { "100ms", "500ms", "OFF" }), Periods(dialog));
        EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(CMw100SetDlg::SlotPeriodId(1, 1)));
        EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(CMw100SetDlg::SlotPeriodId(0, 0)));
        EXPECT_TRUE(IsVisible(dialog, IDC_MW100_SET_DO));
        EXPECT_TRUE(IsVisible(dialog, IDC_MW100_SET_AO));
        EXPECT_EQ("有り(使用可能)", GetText(dialog, IDC_MW100_SET_CARD_STATE));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(Mw100Models::kDoModule, driver.GetModuleType(2));
    EXPECT_EQ(500, driver.GetSelInterval(1));
    EXPECT_EQ(2, driver.GetModuleIntervalGroup(1));
    EXPECT_EQ(16, driver.GetChannelMax());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(Mw100UnitDialogOnUnit, ARefusedPeriodQueryKeepsTheModulesAlreadyRead)
{
    simulator.ReplyNext("XV?", "E1 11\r\n");
    EXPECT_TRUE(Show([](Dialog& dialog) {
        Click(dialog, IDC_MW100_SET_READ_CONFIG);
        ASSERT_FALSE(MessageBoxes().empty());
        EXPECT_EQ(0u, MessageBoxes().back().text.rfind("測定周期の取得に失敗しました。\n\n", 0))
            << MessageBoxes().back().text;
        EXPECT_EQ("エラー", MessageBoxes().back().caption);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(Mw100Models::kUniversalM10, driver.GetModuleType(0));
    EXPECT_EQ(1000, driver.GetSelInterval(0)) << "the periods as they were";
}

TEST_F(Mw100UnitDialogOnUnit, UnitOperationsAskTheAdministratorFirst)
{
    struct Case {
        int button;
        const char* command;
    };
    const Case cases[] = { { IDC_MW100_SET_INITIALIZE, "RC 1" }, { IDC_MW100_SET_REBUILD, "RS 0" },
        { IDC_MW100_SET_CARD_FORMAT, "MF0" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (const bool admitted : { false, true }) {
            host.admin = admitted;
            Mark();
            EXPECT_TRUE(Show([&](Dialog& dialog) {
                if (c.button == IDC_MW100_SET_CARD_FORMAT)
                    AnswerNextMessageBox(IDYES);
                Click(dialog, c.button);
                Click(dialog, IDOK);
            }));
            const std::vector<std::string> sent = Received();
            EXPECT_EQ(admitted, std::find(sent.begin(), sent.end(), c.command) != sent.end());
        }
    }
}

TEST_F(Mw100UnitDialogOnUnit, FormattingAsksWithNoPreselectedAndReportsItsResult)
{
    Mark();
    EXPECT_TRUE(Show([](Dialog& dialog) {
        AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_MW100_SET_CARD_FORMAT);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("確認", MessageBoxes()[0].caption);
        EXPECT_NE(0u, MessageBoxes()[0].type & MB_DEFBUTTON2);
        AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_MW100_SET_CARD_FORMAT);
        EXPECT_EQ("フォーマットは成功しました", MessageBoxes().back().text);
        EXPECT_EQ("情報", MessageBoxes().back().caption);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, Unit().Formats);
}

TEST_F(Mw100UnitDialogOnUnit, TheDialogsOfTheUnitOpenFromIt)
{
    CAllLogger devices;
    auto* unit = new CMw100;
    devices.AddLogger(unit);
    unit->SetIPAddress("127.0.0.1");
    unit->SetPort(simulator.Port());
    unit->SetModuleType(0, Mw100Models::kDoModule);
    unit->SetModuleType(1, Mw100Models::kAoModule);
    unit->SetModuleType(2, Mw100Models::kPwmModule);
    std::vector<bool> opened;
    EXPECT_TRUE(dialogtest::ShowSettingsScripted(*unit, 0, [&](Dialog& dialog) {
        SetCheck(dialog, IDC_MW100_SET_CALC, true);
        SetCheck(dialog, IDC_MW100_SET_CLIENT, true);
        opened = dialogtest::OpenEach(dialog,
            { { IDC_MW100_SET_DO, dialogtest::IsA<CMw100DoSetListDlg>() },
                { IDC_MW100_SET_AO, dialogtest::IsA<CMw100AoListDlg>() },
                { IDC_MW100_SET_PWM, dialogtest::IsA<CMw100PwmListDlg>() },
                { IDC_MW100_SET_CALC_SET, dialogtest::IsA<CMW100CalcSetDlg>() },
                { IDC_MW100_SET_CLIENT_SET, dialogtest::IsA<CMW100ModbusSetDlg>() },
                { IDC_MW100_SET_STATUS, dialogtest::IsA<CMW100StatusDlg>() } });
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<bool>(6, true), opened);
}

class Mw100StatusDialog : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        Reset();
    }
    INT_PTR Run(const std::function<void(Dialog&)>& script)
    {
        CMW100StatusDlg dialog(driver);
        return dialogtest::RunScripted<Dialog>(dialog, script);
    }
    static std::vector<std::string> States(Dialog& dialog)
    {
        return { GetText(dialog, IDC_MW100_STATUS_MEASURE), GetText(dialog, IDC_MW100_STATUS_CALC),
            GetText(dialog, IDC_MW100_STATUS_RECORD) };
    }
    static std::vector<int> Chosen(Dialog& dialog)
    {
        std::vector<int> chosen;
        for (int id : { IDC_MW100_STATUS_MEASURE_OPERATION, IDC_MW100_STATUS_CALC_OPERATION,
                 IDC_MW100_STATUS_RECORD_OPERATION })
            chosen.push_back(dialogtest::ComboOf(dialog, id).GetCurSel());
        return chosen;
    }
};

TEST_F(Mw100StatusDialog, NothingChosenOnlyRefreshesAndAChangeClearsTheChoices)
{
    Unit().Status = zmosim::Mw100SimUnit::kSettingMode;
    EXPECT_EQ(IDCANCEL, Run([&](Dialog& dialog) {
        EXPECT_EQ((std::vector<std::string> { "Stop", "Stop", "Stop" }), States(dialog));
        EXPECT_EQ((std::vector<int> { -1, -1, -1 }), Chosen(dialog));
        EXPECT_EQ(4, dialogtest::ComboOf(dialog, IDC_MW100_STATUS_CALC_OPERATION).GetCount());
        Mark();
        Click(dialog, IDOK);
        for (const std::string& line : SentWhileOpen())
            EXPECT_EQ(std::string::npos, line.find("EX")) << line;
        ChooseComboItem(dialog, IDC_MW100_STATUS_MEASURE_OPERATION, 0);
        Click(dialog, IDOK);
        EXPECT_EQ("Start", GetText(dialog, IDC_MW100_STATUS_MEASURE));
        EXPECT_EQ((std::vector<int> { -1, -1, -1 }), Chosen(dialog));
        Click(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(0, Unit().Status & zmosim::Mw100SimUnit::kSettingMode);
}

TEST_F(Mw100StatusDialog, ARefusalShowsTheDriversTextAndAnUnreachableUnitDoesNotOpen)
{
    Unit().Status = zmosim::Mw100SimUnit::kSettingMode;
    EXPECT_EQ(IDCANCEL, Run([&](Dialog& dialog) {
        simulator.ReplyNext("EX2", "E1 226\r\n");
        ChooseComboItem(dialog, IDC_MW100_STATUS_MEASURE_OPERATION, 0);
        ChooseComboItem(dialog, IDC_MW100_STATUS_CALC_OPERATION, 2);
        Click(dialog, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("演算モード設定　226 演算の開始/ 停止は実行できません。", MessageBoxes()[0].text);
        Click(dialog, IDCANCEL);
    }));
    simulator.Stop();
    bool shown = false;
    CMW100StatusDlg dialog(driver);
    ScriptNextDialog([&](Dialog&) { shown = true; });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_FALSE(shown);
    ASSERT_EQ(2u, MessageBoxes().size());
    EXPECT_EQ("接続出来ません", MessageBoxes()[1].text);
}

TEST_F(Mw100StatusDialog, ARefusedAdministratorChangesNothing)
{
    host.admin = false;
    Unit().Status = zmosim::Mw100SimUnit::kSettingMode;
    Run([&](Dialog& dialog) {
        ChooseComboItem(dialog, IDC_MW100_STATUS_MEASURE_OPERATION, 0);
        Mark();
        Click(dialog, IDOK);
        EXPECT_TRUE(Received().empty());
        Click(dialog, IDCANCEL);
    });
    EXPECT_NE(0, Unit().Status & zmosim::Mw100SimUnit::kSettingMode);
}

} // namespace
} // namespace zmotest
