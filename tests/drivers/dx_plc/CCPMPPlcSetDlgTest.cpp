#include "drivers/dx_plc/CCPMPPlcSetDlg.h"

#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/testing.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace win::testing;
using dialogtest::IsEnabled;

constexpr int kEveryControl[] = { IDC_CPMPPLC_SET_ADDRESS, IDC_CPMPPLC_SET_PORT, IDC_CPMPPLC_SET_WORD_START,
    IDC_CPMPPLC_SET_WORD_COUNT, IDC_CPMPPLC_SET_BIT_START, IDC_CPMPPLC_SET_BIT_COUNT, IDC_CPMPPLC_SET_INTERVAL };

std::string ShownAddress(win::CDialog& dialog)
{
    BYTE a = 0;
    BYTE b = 0;
    BYTE c = 0;
    BYTE d = 0;
    static_cast<win::CIPAddressCtrl*>(dialog.GetDlgItem(IDC_CPMPPLC_SET_ADDRESS))->GetAddress(a, b, c, d);
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

void TypeAddress(win::CDialog& dialog, BYTE a, BYTE b, BYTE c, BYTE d)
{
    static_cast<win::CIPAddressCtrl*>(dialog.GetDlgItem(IDC_CPMPPLC_SET_ADDRESS))->SetAddress(a, b, c, d);
}

// The text typed into the edit and the focus moved on to the interval, as a user leaves it.
void TypeAndLeave(win::CDialog& dialog, int id, const std::string& text)
{
    FocusByTab(*dialog.GetDlgItem(id));
    SetText(dialog, id, text);
    FocusByTab(*dialog.GetDlgItem(IDC_CPMPPLC_SET_INTERVAL));
}

class MpSettingsDialog : public ::testing::Test {
protected:
    MpSettingsDialog()
    {
        Reset();
        driver.SetIPAddress("192.168.3.20");
    }

    bool Show(const std::function<void(win::CDialog&)>& script)
    {
        return dialogtest::ShowSettingsScripted(driver, 0, script);
    }
    CPMPPlcContext& Context() { return driver.Context(); }

    zmotest::DialogDriverHost host;
    CCPMPPlc driver;
};

TEST_F(MpSettingsDialog, OpensWithTheDriversSettingsAndAnEmptyBitCountForNoBits)
{
    struct Case {
        int interval;
        int bits;
        const char* shownInterval;
        const char* shownBits;
    };
    const Case cases[] = { { 0, 0, "500", "" }, { 1000, 16, "1000", "16" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownInterval);
        Context().Interval = c.interval;
        Context().GetWordNum = 10;
        Context().GetWordNum2 = c.bits;
        Context().PortNo = 2010;
        Context().StartRegName = "29100";
        Context().StartRegName2 = "296200";
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            EXPECT_EQ("192.168.3.20", ShownAddress(dialog));
            EXPECT_EQ("2010", GetText(dialog, IDC_CPMPPLC_SET_PORT));
            EXPECT_EQ("29100", GetText(dialog, IDC_CPMPPLC_SET_WORD_START));
            EXPECT_EQ("10", GetText(dialog, IDC_CPMPPLC_SET_WORD_COUNT));
            EXPECT_EQ("296200", GetText(dialog, IDC_CPMPPLC_SET_BIT_START));
            EXPECT_EQ(c.shownBits, GetText(dialog, IDC_CPMPPLC_SET_BIT_COUNT));
            EXPECT_EQ(c.shownInterval, GetText(dialog, IDC_CPMPPLC_SET_INTERVAL));
            EXPECT_EQ("測定機器設定", dialog.GetWindowText());
            PressKey(dialog, VK_ESCAPE);
        }));
        EXPECT_EQ(c.interval, Context().Interval) << "Esc stores nothing";
    }
}

TEST_F(MpSettingsDialog, LeavingAStartEditWritesItInFullOrTheUsualFirstAddress)
{
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { IDC_CPMPPLC_SET_WORD_START, "12", "00012" },
        { IDC_CPMPPLC_SET_WORD_START, "29500", "29500" },
        { IDC_CPMPPLC_SET_WORD_START, "", "29000" },
        { IDC_CPMPPLC_SET_BIT_START, "2960", "002960" },
        { IDC_CPMPPLC_SET_BIT_START, "", "296000" },
    };
    Show([&](win::CDialog& dialog) {
        for (const Case& c : cases) {
            TypeAndLeave(dialog, c.id, c.typed);
            EXPECT_EQ(c.shown, GetText(dialog, c.id)) << c.id << " " << c.typed;
        }
        PressKey(dialog, VK_ESCAPE);
    });
}

TEST_F(MpSettingsDialog, OKStoresTheSettingsAndTheChannelsFollowTheNewBlocks)
{
    Context().Records[3].ScaleMax = 777;
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        TypeAddress(dialog, 127, 0, 0, 2);
        SetText(dialog, IDC_CPMPPLC_SET_PORT, "3000");
        SetText(dialog, IDC_CPMPPLC_SET_WORD_START, "29010");
        SetText(dialog, IDC_CPMPPLC_SET_WORD_COUNT, "10");
        SetText(dialog, IDC_CPMPPLC_SET_BIT_START, "296100");
        SetText(dialog, IDC_CPMPPLC_SET_BIT_COUNT, "20");
        SetText(dialog, IDC_CPMPPLC_SET_INTERVAL, "1000");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ("127.0.0.2", driver.GetConnectionText());
    EXPECT_EQ(3000, Context().PortNo);
    EXPECT_EQ("29010", Context().StartRegName);
    EXPECT_EQ(10, Context().GetWordNum);
    EXPECT_EQ("296100", Context().StartRegName2);
    EXPECT_EQ(20, Context().GetWordNum2);
    EXPECT_EQ(1000, driver.GetMinimumInterval());
    EXPECT_EQ(30, driver.GetChannelMax());
    EXPECT_EQ(777, Context().Records[3].ScaleMax) << "a word channel keeps its scaling";
    EXPECT_EQ(1, Context().Records[10].RangeMax) << "channel 11 is now a bit";
    EXPECT_EQ(0, Context().Records[10].Scale);
    EXPECT_EQ("MW29019", driver.GetChannelLabel(9));
    EXPECT_TRUE(MessageBoxes().empty());
}

// A refused OK leaves the dialog open; what it stored before the refusal stands after Esc.
TEST_F(MpSettingsDialog, RefusedOKsSayWhyAndKeepWhatWasStoredBeforeTheCheck)
{
    struct Case {
        const char* name;
        const char* port;
        const char* words;
        const char* bits;
        const char* wordStart;
        const char* bitStart;
        const char* interval;
        const char* message;
        int storedInterval;
        int storedWords;
    };
    const char* const kRangeOfIntervals = "100 から 3600 までの整数を入力してください。";
    const char* const kTooMany = "最大データ数は合計2400データまでです。";
    const Case cases[] = {
        { "2401 data", "3000", "2000", "401", "29000", "296000", "1000", kTooMany, 1000, 512 },
        { "counts past int", "3000", "99999999999", "99999999999", "29000", "296000", "1000", kTooMany, 1000, 512 },
        { "no MW start", "3000", "10", "16", "", "296000", "1000", "データ先頭アドレス（１）を設定してください", 1000,
            10 },
        { "no MB start", "3000", "10", "16", "29000", "", "1000", "データ先頭アドレス（２）を設定してください", 1000,
            10 },
        { "interval 99", "3000", "10", "16", "29000", "296000", "99", kRangeOfIntervals, 500, 512 },
        { "interval 3601", "3000", "10", "16", "29000", "296000", "3601", kRangeOfIntervals, 500, 512 },
        // A port past 16 bits would connect to another port.
        { "port 70000", "70000", "10", "16", "29000", "296000", "1000", "1 から 65535 までの整数を入力してください。",
            500, 512 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Context().Interval = 500;
        Context().GetWordNum = 512;
        Context().PortNo = 2002;
        driver.SetIPAddress("192.168.3.20");
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            TypeAddress(dialog, 127, 0, 0, 3);
            SetText(dialog, IDC_CPMPPLC_SET_PORT, c.port);
            SetText(dialog, IDC_CPMPPLC_SET_WORD_COUNT, c.words);
            SetText(dialog, IDC_CPMPPLC_SET_BIT_COUNT, c.bits);
            SetText(dialog, IDC_CPMPPLC_SET_WORD_START, c.wordStart);
            SetText(dialog, IDC_CPMPPLC_SET_BIT_START, c.bitStart);
            SetText(dialog, IDC_CPMPPLC_SET_INTERVAL, c.interval);
            Click(dialog, IDOK);
            ASSERT_EQ(1u, MessageBoxes().size());
            EXPECT_EQ(c.message, MessageBoxes()[0].text);
            PressKey(dialog, VK_ESCAPE);
        }));
        EXPECT_EQ(c.storedInterval, Context().Interval);
        EXPECT_EQ(c.storedInterval == 500 ? "192.168.3.20" : "127.0.0.3", driver.GetConnectionText());
        EXPECT_EQ(c.storedWords, Context().GetWordNum);
        EXPECT_EQ(2002, Context().PortNo) << "the port waits for every check";
    }
}

TEST_F(MpSettingsDialog, TheFullTwoThousandFourHundredAreTaken)
{
    EXPECT_TRUE(Show([](win::CDialog& dialog) {
        SetText(dialog, IDC_CPMPPLC_SET_WORD_COUNT, "2000");
        SetText(dialog, IDC_CPMPPLC_SET_BIT_COUNT, "400");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2400, driver.GetChannelMax());
    EXPECT_TRUE(MessageBoxes().empty());
}

// The channel count stands apart from the blocks until a store recounts it.
TEST_F(MpSettingsDialog, WhileMeasuringOnlyClosingWorksAndNothingIsStored)
{
    host.measuring = true;
    Context().Interval = 700;
    for (const auto& [way, close] : dialogtest::ClosingWays()) {
        SCOPED_TRACE(way);
        EXPECT_FALSE(Show([&](win::CDialog& dialog) {
            for (int id : kEveryControl)
                EXPECT_FALSE(IsEnabled(dialog, id)) << id;
            EXPECT_TRUE(IsEnabled(dialog, IDOK));
            close(dialog);
        }));
        EXPECT_EQ(0, driver.GetChannelMax()) << "a store recounts the channels";
        EXPECT_EQ(700, Context().Interval);
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

} // namespace
