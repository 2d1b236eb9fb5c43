#include "drivers/dx_plc/CMelsecSetDlg.h"

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using dialogtest::IsEnabled;
using dialogtest::IsVisible;
using dialogtest::Selected;
using Texts = std::vector<std::string>;

class IntervalHost : public zmotest::DialogDriverHost {
public:
    int ShortestInterval() override { return shortest; }
    CV4Logger* CreateLogger(int kind) override
    {
        createdKinds.push_back(kind);
        return new CMelsecPLC();
    }

    int shortest = 10;
    std::vector<int> createdKinds;
};

// The text typed into the edit and the focus moved on, as a user leaves it.
void TypeAndLeave(win::CDialog& dialog, int id, const std::string& text, int next = IDC_MELSEC_SET_PORT)
{
    FocusByTab(*dialog.GetDlgItem(id));
    SetText(dialog, id, text);
    FocusByTab(*dialog.GetDlgItem(next));
}

void TypeBlocks(win::CDialog& dialog, const Texts& devices)
{
    const int ids[] = { IDC_MELSEC_SET_START1, IDC_MELSEC_SET_END1, IDC_MELSEC_SET_START2, IDC_MELSEC_SET_END2 };
    for (std::size_t n = 0; n < devices.size(); ++n)
        SetText(dialog, ids[n], devices[n]);
}

class MelsecSetDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        driver.SetIPAddress("192.168.3.39");
        driver.SetRegisterBlock(0, "D000001", "D000002");
        driver.BuildRegisterBlocks();
    }

    bool Show(const std::function<void(win::CDialog&)>& script)
    {
        return dialogtest::ShowSettingsScripted(driver, 0, script);
    }

    IntervalHost host;
    CMelsecPLC driver;
};

TEST_F(MelsecSetDialog, DevicesTypedAreRewrittenInTheDriversFormAndTheTotalFollows)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = { { "d100", "D000100" }, { "x1f", "X00001F" }, { "w1a0", "W0001A0" }, { "M20", "M000020" },
        { "D000100", "D000100" } };
    EXPECT_FALSE(Show([&](win::CDialog& dialog) {
        ASSERT_TRUE(ActivateWindow(dialog));
        EXPECT_EQ("Melsec設定", dialog.GetWindowText());
        EXPECT_EQ("2", GetText(dialog, IDC_MELSEC_SET_TOTAL)) << "the driver's channels when it opens";
        for (const Case& c : cases) {
            TypeAndLeave(dialog, IDC_MELSEC_SET_START2, c.typed);
            EXPECT_EQ(c.shown, GetText(dialog, IDC_MELSEC_SET_START2)) << c.typed;
        }
        SetText(dialog, IDC_MELSEC_SET_START2, "");
        TypeAndLeave(dialog, IDC_MELSEC_SET_START1, "d100");
        TypeAndLeave(dialog, IDC_MELSEC_SET_END1, "d199");
        EXPECT_EQ("100", GetText(dialog, IDC_MELSEC_SET_TOTAL));
        TypeAndLeave(dialog, IDC_MELSEC_SET_START2, "x0");
        TypeAndLeave(dialog, IDC_MELSEC_SET_END2, "x1f");
        EXPECT_EQ("132", GetText(dialog, IDC_MELSEC_SET_TOTAL)) << "X devices count in hexadecimal";
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ("D000001", driver.GetRegisterStart(0)) << "cancel stores nothing";
}

TEST_F(MelsecSetDialog, OkRefusesWithTheFirstFailingCheckAndStoresNothing)
{
    struct Case {
        Texts devices;
        const char* message;
    };
    const Case cases[] = {
        { { "", "D000100" }, "取得デバイス(1)を設定してください。" },
        { { "Q000001", "Q000005" }, "取得デバイス(1)のデバイスが不明です" },
        { { "D000100", "R000200" }, "取得デバイス(1)の先頭アドレスと最終アドレスは、同じデバイスにしてください。" },
        { { "D000100", "" }, "取得デバイス(1)の先頭アドレスと最終アドレスは、同じデバイスにしてください。" },
        { { "D000100", "D000110", "Q1", "Q2" }, "取得デバイス(2)のデバイスが不明です" },
        { { "D000100", "D000110", "M000000", "X000010" },
            "取得デバイス(2)の先頭アドレスと最終アドレスは、同じデバイスにしてください。" },
        { { "D000110", "D000100" }, "合計チャネル数が0となります。デバイス範囲を確認してください。" },
        { { "M000000", "M002400" }, "設定できる合計チャネル数は、最大2400チャネルです。" },
        { { "D000000", "D001999", "M000000", "M000400" }, "設定できる合計チャネル数は、最大2400チャネルです。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Reset();
        bool stayedOpen = false;
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            TypeBlocks(dialog, c.devices);
            SetText(dialog, IDC_MELSEC_SET_PORT, "3002");
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            stayedOpen = dialog.GetSafeHwnd() != nullptr && MessageBoxes().size() == 1;
            Click(dialog, IDCANCEL);
        }));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ(c.message, MessageBoxes()[0].text);
        EXPECT_EQ("エラー", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_ICONERROR, MessageBoxes()[0].type & MB_ICONERROR);
        EXPECT_EQ(MelsecContext::kDefaultPort, driver.GetPort());
        EXPECT_EQ("D000001", driver.GetRegisterStart(0));
        EXPECT_EQ(2, driver.GetChannelMax());
    }
}

TEST_F(MelsecSetDialog, OkStoresEverySettingAndLaysTheBlocksOutAgain)
{
    driver.SetModuleIntervals(500);
    driver.SetDataCodeType(0);
    driver.SetPort(0x2A0F);
    driver.SetIPAddress("10.0.0.5");
    EXPECT_TRUE(Show([&](win::CDialog& dialog) {
        EXPECT_EQ("2A0F", GetText(dialog, IDC_MELSEC_SET_PORT)) << "the port in hexadecimal";
        EXPECT_EQ("10.0.0.5", GetText(dialog, IDC_MELSEC_SET_IP_ADDRESS));
        EXPECT_EQ("500ms", Selected(dialog, IDC_MELSEC_SET_INTERVAL));
        EXPECT_FALSE(IsVisible(dialog, IDC_MELSEC_SET_ASCII));
        EXPECT_FALSE(IsVisible(dialog, IDC_MELSEC_SET_BINARY));
        SetText(dialog, IDC_MELSEC_SET_IP_ADDRESS, "127.0.0.2");
        SetText(dialog, IDC_MELSEC_SET_PORT, "3001");
        // Typed and confirmed at once, without leaving the edits.
        TypeBlocks(dialog, { "d100", "d109", "m0", "m15" });
        dialogtest::Choose(dialog, IDC_MELSEC_SET_INTERVAL, "1s");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(12289, driver.GetPort());
    EXPECT_EQ("127.0.0.2", driver.GetConnectionText());
    EXPECT_EQ(1000, driver.GetMinimumInterval());
    EXPECT_EQ("D000100", driver.GetRegisterStart(0));
    EXPECT_EQ("D000109", driver.GetRegisterEnd(0));
    EXPECT_EQ("M000000", driver.GetRegisterStart(1));
    EXPECT_EQ("M000015", driver.GetRegisterEnd(1));
    EXPECT_EQ(0, driver.GetDataCodeType()) << "the hidden choice is kept";
    EXPECT_EQ(26, driver.GetChannelMax());
    EXPECT_EQ("D000109", driver.GetChannelLabel(9));
    EXPECT_EQ("M000000", driver.GetChannelLabel(10));
    EXPECT_EQ(CMelsecRangeInfo::kBit, driver.GetInputDataType(25));
    EXPECT_EQ(std::vector<int> { 11 }, host.createdKinds) << "the copy comes from the driver factory";
}

TEST_F(MelsecSetDialog, TheIntervalsBeginAtTheProgramsShortestAndAnUnlistedIntervalStays)
{
    struct Case {
        int shortest;
        int interval;
        const char* first;
        const char* selected;
    };
    const Case cases[]
        = { { 10, 100, "100ms", "100ms" }, { 500, 2000, "500ms", "2s" }, { 10, 300, "100ms", "<none>" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        host.shortest = c.shortest;
        driver.SetModuleIntervals(c.interval);
        EXPECT_TRUE(Show([&](win::CDialog& dialog) {
            EXPECT_EQ(c.first, ComboOf(dialog, IDC_MELSEC_SET_INTERVAL).GetLBText(0));
            EXPECT_EQ("60s",
                ComboOf(dialog, IDC_MELSEC_SET_INTERVAL)
                    .GetLBText(ComboOf(dialog, IDC_MELSEC_SET_INTERVAL).GetCount() - 1));
            EXPECT_EQ(c.selected, Selected(dialog, IDC_MELSEC_SET_INTERVAL));
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.interval, driver.GetMinimumInterval());
    }
}

TEST_F(MelsecSetDialog, WhileMeasuringTheDialogOnlyShowsTheSettingsAndNoWayOfClosingStores)
{
    host.measuring = true;
    // Blocks that OK would accept and lay out as 32 bit channels.
    driver.SetRegisterBlock(0, "M000000", "M000031");
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            EXPECT_EQ("M000000", GetText(dialog, IDC_MELSEC_SET_START1));
            for (int id : { IDC_MELSEC_SET_IP_ADDRESS, IDC_MELSEC_SET_PORT, IDC_MELSEC_SET_START1, IDC_MELSEC_SET_END2,
                     IDC_MELSEC_SET_TOTAL, IDC_MELSEC_SET_INTERVAL })
                EXPECT_FALSE(IsEnabled(dialog, id)) << id;
            EXPECT_TRUE(IsEnabled(dialog, IDOK));
            EXPECT_TRUE(IsEnabled(dialog, IDCANCEL));
            close(dialog);
        }));
        EXPECT_TRUE(MessageBoxes().empty());
        EXPECT_EQ(2, driver.GetChannelMax());
        EXPECT_EQ(CMelsecRangeInfo::kInt16, driver.GetInputDataType(0)) << "the blocks are not laid out again";
    }
}

} // namespace
