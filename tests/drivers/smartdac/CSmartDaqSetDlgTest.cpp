#include "drivers/smartdac/CSmartDaqSetDlg.h"
#include "acquisition/engine/CAllLogger.h"
#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "win/testing.h"
#include "win/testing/OpenedUrls.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <gtest/gtest.h>

#include <functional>

namespace zmotest {
namespace {

using namespace win::testing;

class UnitSettingsDialog : public SmartDacUnitTest {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        options = CAllLogger::GetBuildOptions();
        CAllLogger::SetBuildOptions(options & ~CSmartDaqSetDlg::kReducedOption);
        driver.SetModuleType(0, 1);
    }
    void TearDown() override
    {
        CAllLogger::SetBuildOptions(options);
        SmartDacUnitTest::TearDown();
    }
    bool Show(std::function<void(win::CDialog&)> script, int index = 1)
    {
        ScriptNextDialog(std::move(script));
        return driver.ShowSettingsDialog(index, 0);
    }
    // Chooses the module list's item in the selection dialog a click opens.
    static void ChooseModule(win::CDialog& dialog, int position, int item)
    {
        ScriptNextDialog([item](win::CDialog& selection) {
            ChooseListItem(selection, IDC_SMARTDAQ_MODULE_LIST, item);
            Click(selection, IDOK);
        });
        Click(dialog, CSmartDaqSetDlg::ModuleButtonId(position));
    }
    std::string LastMessage() const { return MessageBoxes().empty() ? "" : MessageBoxes().back().text; }

    UINT options = 0;
};

TEST_F(UnitSettingsDialog, EscapeAppliesLikeClose)
{
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, IDC_SMARTDAQ_IP_ADDRESS, "10.1.2.3");
        SetText(dialog, IDC_SMARTDAQ_PORT, "1234");
        ChooseComboItem(dialog, IDC_SMARTDAQ_INTERVAL, 4);
        SetCheck(dialog, IDC_SMARTDAQ_TAG_SYNC, true);
        PressKey(dialog, VK_ESCAPE);
    }));
    EXPECT_EQ("10.1.2.3", driver.GetConnectionText());
    EXPECT_EQ(1234, driver.GetPort());
    EXPECT_EQ(2000, driver.GetScanInterval());
    EXPECT_EQ(1, driver.GetTagSync());
}

TEST_F(UnitSettingsDialog, PortThatIsNotANumberKeepsTheDialogOpen)
{
    bool open = false;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetText(dialog, IDC_SMARTDAQ_PORT, "12x");
        Click(dialog, IDOK);
        open = dialog.IsWindowVisible() != FALSE;
        SetText(dialog, IDC_SMARTDAQ_PORT, "12");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ(12, driver.GetPort());
}

TEST_F(UnitSettingsDialog, ChannelLimitEmptiesTheChosenSlot)
{
    for (int position = 0; position < 40; ++position)
        driver.SetModuleType(position, position < 25 ? 1 : 5);
    ASSERT_EQ(490, driver.GetChannelMax());
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        ChooseModule(dialog, 41, 5);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("最大チャネル数は、500チャネルです。", MessageBoxes().front().text);
    EXPECT_EQ(0, driver.GetModuleType(41));
    EXPECT_EQ(490, driver.GetChannelMax());
}

TEST_F(UnitSettingsDialog, EmptyFirstInstrumentWarnsAndStillApplies)
{
    driver.SetModuleType(0, 0);
    EXPECT_TRUE(Show(
        [](win::CDialog& dialog) {
            SetText(dialog, IDC_SMARTDAQ_PORT, "777");
            Click(dialog, IDOK);
        },
        0));
    EXPECT_EQ("１台目のSMARTDAC+には、測定ch, 演算ch, 通信ch いづれかの登録が必要です。", LastMessage());
    EXPECT_EQ(777, driver.GetPort());
}

TEST_F(UnitSettingsDialog, ReducedFormStoresMainSlotsButShowsNone)
{
    CAllLogger::SetBuildOptions(options | CSmartDaqSetDlg::kReducedOption);
    std::string slot7;
    bool calcShown = true;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        ChooseModule(dialog, 7, 1);
        slot7 = GetText(dialog, CSmartDaqSetDlg::ModuleButtonId(7));
        calcShown = dialog.GetDlgItem(IDC_SMARTDAQ_CALC)->IsWindowVisible() != FALSE;
        ChooseModule(dialog, 8, 1);
        ChooseModule(dialog, 9, 1);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, driver.GetModuleType(7));
    EXPECT_EQ("none", slot7);
    EXPECT_FALSE(calcShown);
    EXPECT_EQ(40, driver.GetChannelMax()) << "slots 0, 7, 8 and 9";
    EXPECT_TRUE(MessageBoxes().empty()) << "no first-instrument warning and no limit reached";

    for (int position = 0; position < 10; ++position)
        driver.SetModuleType(position, position < 9 ? 1 : 0);
    ASSERT_EQ(90, driver.GetChannelMax());
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        ChooseModule(dialog, 9, 5);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("最大チャネル数は、100チャネルです。", LastMessage());
    EXPECT_EQ(0, driver.GetModuleType(9));
}

TEST_F(UnitSettingsDialog, BrowserOpensTheTypedAddress)
{
    OpenedUrlRecorder urls;
    std::string stored;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetText(dialog, IDC_SMARTDAQ_IP_ADDRESS, "192.168.1.20");
        Click(dialog, IDC_SMARTDAQ_BROWSER);
        stored = driver.GetConnectionText();
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<std::string> { "http://192.168.1.20/" }), urls.Urls());
    EXPECT_EQ("192.168.1.1", stored) << "the address was never stored before closing";
}

TEST_F(UnitSettingsDialog, WhileMeasuringOnlyCloseWorksAndNothingChanges)
{
    host.measuring = true;
    bool portEnabled = true;
    bool moduleEnabled = true;
    bool closeEnabled = false;
    EXPECT_FALSE(Show([&](win::CDialog& dialog) {
        portEnabled = dialog.GetDlgItem(IDC_SMARTDAQ_PORT)->IsWindowEnabled() != FALSE;
        moduleEnabled = dialog.GetDlgItem(CSmartDaqSetDlg::ModuleButtonId(1))->IsWindowEnabled() != FALSE;
        closeEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        SetText(dialog, IDC_SMARTDAQ_PORT, "999");
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(portEnabled);
    EXPECT_FALSE(moduleEnabled);
    EXPECT_TRUE(closeEnabled);
    EXPECT_EQ(CSmartDaq::kDefaultPort, driver.GetPort());
}

TEST_F(UnitSettingsDialog, SettingButtonsFollowTheirChecks)
{
    bool before = true;
    bool after = false;
    bool opened = false;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        before = dialog.GetDlgItem(IDC_SMARTDAQ_CALC_SET)->IsWindowEnabled() != FALSE;
        SetCheck(dialog, IDC_SMARTDAQ_CALC, true);
        after = dialog.GetDlgItem(IDC_SMARTDAQ_CALC_SET)->IsWindowEnabled() != FALSE;
        ScriptNextDialog([&](win::CDialog& calc) {
            opened = true;
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_SMARTDAQ_CALC_SET);
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(opened);
    EXPECT_EQ(1, driver.GetCalcEnable());
}

TEST_F(UnitSettingsDialog, LoginTextsRefuseQuotesAndLineEnds)
{
    bool open = false;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetText(dialog, IDC_SMARTDAQ_PASSWORD, "pa'ss");
        Click(dialog, IDOK);
        open = dialog.IsWindowVisible() != FALSE;
        SetText(dialog, IDC_SMARTDAQ_PASSWORD, "pass");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(open);
    EXPECT_EQ("pass", driver.GetPassword());
}

class UnitOperationsInDialog : public UnitSettingsDialog {
protected:
    void SetUp() override
    {
        UnitSettingsDialog::SetUp();
        zmosim::SmartDacSimConfig config = StandardUnit();
        config.Channels.push_back({ 'N', "A001", "", 2 });
        StartUnit(config);
        driver.SetModuleType(0, 0);
    }
};

TEST_F(UnitOperationsInDialog, ReadingTheConfigurationShowsTheUnitsModules)
{
    std::string slot0;
    std::string slot1;
    UINT calc = BST_UNCHECKED;
    UINT com = BST_CHECKED;
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        SetCheck(dialog, IDC_SMARTDAQ_CALC, true);
        SetCheck(dialog, IDC_SMARTDAQ_COM, true);
        Click(dialog, IDC_SMARTDAQ_READ_CONFIG);
        com = dialog.IsDlgButtonChecked(IDC_SMARTDAQ_COM);
        slot0 = GetText(dialog, CSmartDaqSetDlg::ModuleButtonId(0));
        slot1 = GetText(dialog, CSmartDaqSetDlg::ModuleButtonId(1));
        calc = dialog.IsDlgButtonChecked(IDC_SMARTDAQ_CALC);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(UINT(BST_CHECKED), calc) << "the unit reports a math channel";
    EXPECT_EQ(UINT(BST_UNCHECKED), com) << "and no communication channel";
    EXPECT_EQ("GX90XA\n-U2\nAI", slot0);
    EXPECT_EQ("GX90XD\n\nDI", slot1);
    EXPECT_EQ(5, driver.GetModuleType(1));
}

TEST_F(UnitOperationsInDialog, ClearingAsksForRightsThenYesOrNo)
{
    host.admin = false;
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        Click(dialog, IDC_SMARTDAQ_CLEAR_MEMORY);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, host.adminChecks);
    EXPECT_TRUE(MessageBoxes().empty()) << "refused rights ask nothing";

    host.admin = true;
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_SMARTDAQ_CLEAR_MEMORY);
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("確認", MessageBoxes()[0].caption);
    EXPECT_EQ(UINT(MB_DEFBUTTON2), MessageBoxes()[0].type & MB_DEFBUTTON2);
    EXPECT_EQ(0, simulator->Unit().MemoryClears());

    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_SMARTDAQ_CLEAR_MEMORY);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, simulator->Unit().MemoryClears());

    simulator->ReplyNext("OInit,MEMORY", "E1,1:0\r\n");
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_SMARTDAQ_CLEAR_MEMORY);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("初期化に失敗しました", LastMessage());
}

} // namespace
} // namespace zmotest
