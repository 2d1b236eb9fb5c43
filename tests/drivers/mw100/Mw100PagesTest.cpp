#include "core/TextUtility.h"
#include "drivers/mw100/CMw100CalcRangeSetDlg.h"
#include "drivers/mw100/CMw100RangeSetDlg.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "support/PageInput.h"
#include "win/controls/CComboBox.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using namespace Mw100Models;
using Strings = std::vector<std::string>;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

using dialogtest::Choose;

// A universal module in slot 0, a DI module in slot 1 and a pulse module in
// slot 2; the first computation channel follows the thirty inputs.
class Mw100Pages : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        win::testing::Reset();
        driver.SetModuleType(0, kUniversalM10);
        driver.SetModuleType(1, kDigital);
        driver.SetModuleType(2, kPulse);
    }
    CMw100RangeInfo& Channel(int index) { return *static_cast<CMw100RangeInfo*>(driver.GetRangeInfo(index)); }
    int FirstMath() { return driver.GetChannelMax(); }

    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(driver, channel);
        return pageHost.Run(script);
    }
};

TEST_F(Mw100Pages, InputChannelsTakeTheInputPageAndComputationChannelsTheOther)
{
    struct Case {
        int channel;
        UINT page;
    };
    for (const Case& c : { Case { 0, IDD_MW100_RANGE_PAGE }, Case { FirstMath(), IDD_MW100_CALC_PAGE } }) {
        UINT shown = 0;
        EXPECT_EQ(IDCANCEL, Host(c.channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            shown = page.GetTemplate().id;
            win::testing::Click(pageHost, IDCANCEL);
            EXPECT_EQ(page.GetSafeHwnd(), nullptr) << "destroyed as the page of its choice";
        }));
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(driver.Context().ChannelPage, c.channel);
    }
    EXPECT_EQ(driver.QueryChannelPage(), 0);
}

TEST_F(Mw100Pages, SkipGreysOutAllButTheModeAndButtonsAndTcOpensItsOwn)
{
    Channel(0).Mode = "SKIP";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Enabled(page, IDC_MW100_MODE));
        for (int id : { IDC_MW100_PAGE_SEND, IDC_MW100_PAGE_RECEIVE })
            EXPECT_TRUE(Enabled(page, id)) << id;
        for (int id : { IDC_MW100_RANGE, IDC_MW100_RANGE_MAX, IDC_MW100_SCALE, IDC_MW100_DELTA, IDC_MW100_FILTER,
                 IDC_MW100_BURNOUT, IDC_MW100_RJC_TYPE, IDC_MW100_UNIT, IDC_MW100_CHAT_FILTER, IDC_MW100_ALARM_TYPE,
                 IDC_MW100_ALARM_VALUE + 3, IDC_MW100_ALARM_HYSTERESIS + 2 })
            EXPECT_FALSE(Enabled(page, id)) << id;
        Choose(page, IDC_MW100_MODE, "TC");
        EXPECT_TRUE(Enabled(page, IDC_MW100_BURNOUT));
        EXPECT_TRUE(Enabled(page, IDC_MW100_RJC_TYPE));
        EXPECT_FALSE(Enabled(page, IDC_MW100_RJC_VALUE)) << "内部";
        Choose(page, IDC_MW100_RJC_TYPE, "外部");
        EXPECT_TRUE(Enabled(page, IDC_MW100_RJC_VALUE));
        EXPECT_FALSE(Enabled(page, IDC_MW100_CHAT_FILTER)) << "only for pulses";
        win::testing::Click(pageHost, IDCANCEL);
    });
}

TEST_F(Mw100Pages, ScalingAndDifferentialInputExcludeEachOtherAndChangeTheAlarmKinds)
{
    Channel(0).AlarmType[0] = 2;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        const Strings plain = Entries(page, IDC_MW100_ALARM_TYPE);
        win::testing::Click(page, IDC_MW100_DELTA);
        const Strings delta = Entries(page, IDC_MW100_ALARM_TYPE);
        EXPECT_EQ(delta.size(), plain.size() + 2);
        EXPECT_EQ(delta[3], "dH");
        EXPECT_EQ(delta[4], "dL");
        EXPECT_TRUE(Enabled(page, IDC_MW100_DELTA_CHANNEL));
        win::testing::Click(page, IDC_MW100_DELTA);
        EXPECT_EQ(Entries(page, IDC_MW100_ALARM_TYPE), plain) << "unchecked";
        win::testing::Click(page, IDC_MW100_DELTA);

        ComboOf(page, IDC_MW100_ALARM_TYPE + 2).SetCurSel(1);
        win::testing::Click(page, IDC_MW100_SCALE);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_MW100_DELTA), 0u);
        EXPECT_FALSE(Enabled(page, IDC_MW100_DELTA_CHANNEL));
        EXPECT_EQ(Entries(page, IDC_MW100_ALARM_TYPE), plain) << "dH and dL gone";
        for (int level = 0; level < kMw100PageLevels; ++level)
            EXPECT_EQ(ComboOf(page, IDC_MW100_ALARM_TYPE + level).GetCurSel(), 0) << level;
        win::testing::Click(pageHost, IDCANCEL);
    });
}

TEST_F(Mw100Pages, ADigitalChannelShowsTheRawLimitsZeroAndOne)
{
    CMw100RangeInfo& di = Channel(10);
    di.Mode = "DI";
    di.Range = "LEVEL";
    di.RangeMin = 5;
    di.RangeMax = 7;
    di.RangeFlp = 0;
    Host(10, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_RANGE_MAX), "1");
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_RANGE_MIN), "0");
        EXPECT_FALSE(Enabled(page, IDC_MW100_FILTER));
        win::testing::Click(pageHost, IDCANCEL);
    });
}

TEST_F(Mw100Pages, LeavingAnEditCorrectsItsValue)
{
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    Channel(0).Mode = "TC";
    Channel(0).RjcType = 1;
    Channel(0).Scale = 1;
    Channel(0).ScalePoint = 2;
    Channel(0).AlarmType[0] = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        for (const Case& c : { Case { IDC_MW100_DECIMALS, "7", "4" }, Case { IDC_MW100_DECIMALS, "-5", "0" },
                 Case { IDC_MW100_DECIMALS, "-1", "-1" }, Case { IDC_MW100_DECIMALS, "2", "2" },
                 Case { IDC_MW100_SCALE_MAX, "500", "300.00" }, Case { IDC_MW100_SCALE_MIN, "-12.345", "-12.35" },
                 Case { IDC_MW100_RJC_VALUE, "25000", "20000" }, Case { IDC_MW100_RJC_VALUE, "-30000", "-20000" },
                 Case { IDC_MW100_UNIT, "m;V,", "mV" } }) {
            SCOPED_TRACE(c.typed);
            zmotest::TypeAndLeave(pageHost, page, c.id, c.typed, IDC_MW100_MODE);
            EXPECT_EQ(win::testing::GetText(page, c.id), c.shown);
        }
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_SCALE_MAX, "100", IDC_MW100_MODE);
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_SCALE_MIN, "-50", IDC_MW100_MODE);
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_ALARM_HYSTERESIS, "999", IDC_MW100_MODE);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_ALARM_HYSTERESIS), "150.00") << "the span";
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_ALARM_HYSTERESIS, "-3", IDC_MW100_MODE);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_ALARM_HYSTERESIS), "0.00");
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_RJC_VALUE, "25000", IDC_MW100_MODE);
        win::testing::Click(pageHost, IDOK);
    });
    EXPECT_EQ(Channel(0).RjcValue, 20000);
    EXPECT_EQ(Channel(0).Unit, "mV");
    EXPECT_EQ(Channel(0).ScaleMax, 10000);
}

TEST_F(Mw100Pages, TwoCharacterRelayNamesReadTheLastTwoAndStoreWithLeadingZeros)
{
    host.relays = { "01", "02" };
    Channel(0).AlarmType[0] = 1;
    Channel(0).AlarmRelayNo[0] = "0101";
    Channel(0).AlarmType[1] = 1;
    Channel(0).AlarmRelayNo[1] = "0102";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(Entries(page, IDC_MW100_ALARM_RELAY), (Strings { "なし", "01", "02" }));
        EXPECT_EQ(Selected(page, IDC_MW100_ALARM_RELAY), "01");
        EXPECT_EQ(Selected(page, IDC_MW100_ALARM_RELAY + 1), "02");
        win::testing::ChooseComboItem(page, IDC_MW100_ALARM_RELAY + 1, 0);
        win::testing::Click(pageHost, IDOK);
    });
    EXPECT_EQ(Channel(0).AlarmRelayNo[0], "0001");
    EXPECT_EQ(Channel(0).AlarmRelayNo[1], "");
}

TEST_F(Mw100Pages, OnlyAPulseChannelKeepsItsChatteringFilter)
{
    for (int channel : { 20, 0 }) {
        SCOPED_TRACE(channel);
        CMw100RangeInfo& record = Channel(channel);
        record.Mode = channel == 20 ? "PULSE" : "VOLT";
        record.ChatFilter = 1;
        Host(channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            EXPECT_NE(page.IsDlgButtonChecked(IDC_MW100_CHAT_FILTER), 0u);
            win::testing::Click(pageHost, IDOK);
        });
        EXPECT_EQ(record.ChatFilter, channel == 20 ? 1 : 0);
    }
}

TEST_F(Mw100Pages, ARefusedReceiveReloadsThePageBeforeTheErrorBox)
{
    Channel(0).Unit = "before";
    std::string unitAtBox;
    simulator.ReplyNext("SR001?", "E1 404\r\n");
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        win::testing::SetText(page, IDC_MW100_UNIT, "typed");
        win::testing::Click(page, IDC_MW100_PAGE_RECEIVE);
        unitAtBox = win::testing::GetText(page, IDC_MW100_UNIT);
        win::testing::Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ(unitAtBox, "before");
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(win::testing::MessageBoxes()[0].text.rfind("受信に失敗しました。Error(", 0), 0u)
        << win::testing::MessageBoxes()[0].text;
}

TEST_F(Mw100Pages, SendAsksTheAdministratorAndSendsExactlyThatChannel)
{
    for (bool granted : { false, true }) {
        SCOPED_TRACE(granted);
        host.admin = granted;
        Mark();
        Host(3, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            win::testing::Click(page, IDC_MW100_PAGE_SEND);
            win::testing::Click(pageHost, IDCANCEL);
        });
        const Lines sent = SentWhileOpen();
        if (!granted) {
            EXPECT_EQ(Received(), Lines {}) << "a cancel sends nothing";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rfind("SR004,", 0), 0u) << sent[0];
    }
    EXPECT_EQ(host.adminChecks, 2);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(Mw100Pages, ComputationPageReformatsBoundsAndStores)
{
    CMw100RangeInfo& math = Channel(FirstMath());
    math.Scale = 1;
    math.RangeFlp = 3;
    math.RangeMin = 0;
    math.RangeMax = 100000;
    math.AlarmType[0] = 1;
    math.AlarmType[1] = 0;
    math.AlarmRelayNo[0] = "0009";
    host.relays = { "0001", "0002" };
    Host(FirstMath(), [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_CALC_MAX), "100.000");
        EXPECT_EQ(Selected(page, IDC_MW100_ALARM_RELAY), "なし") << "not in the list";
        for (int id : { IDC_MW100_ALARM_VALUE + 1, IDC_MW100_ALARM_COLOR + 1, IDC_MW100_ALARM_RELAY + 1 })
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_TRUE(Enabled(page, IDC_MW100_ALARM_VALUE));
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_CALC_MAX, "12.3456", IDC_MW100_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_CALC_MAX), "12.346");
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_ALARM_VALUE, "50", IDC_MW100_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_ALARM_VALUE), "12.346");
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_CALC_DECIMALS, "9", IDC_MW100_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_CALC_DECIMALS), "4");
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_CALC_MIN, "-9999999999", IDC_MW100_CALC_UNIT);
        EXPECT_EQ(win::testing::GetText(page, IDC_MW100_CALC_MIN), "-214748.3647") << "fits 32 bits";
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_CALC_DECIMALS, "3", IDC_MW100_CALC_UNIT);
        zmotest::TypeAndLeave(pageHost, page, IDC_MW100_CALC_MIN, "0", IDC_MW100_CALC_UNIT);
        win::testing::Click(pageHost, IDOK);
    });
    EXPECT_EQ(math.Scale, 0);
    EXPECT_EQ(math.RangeMax, 12346);
    EXPECT_EQ(math.AlarmValue[0], 12346);
    EXPECT_EQ(math.AlarmRelayNo[0], "");
}

// A strain module in slot 3 after the three others; its first channel.
int AddStrainModule(CMw100& driver)
{
    driver.SetModuleType(3, kStrainNdi);
    for (int channel = 0; channel < driver.GetChannelMax(); ++channel) {
        if (driver.GetRangeInfo(channel)->ModuleType == kStrainNdi)
            return channel;
    }
    ADD_FAILURE() << "no strain channel";
    return 0;
}

bool Visible(win::CWnd& page, int id)
{
    return page.GetDlgItem(id)->IsWindowVisible() != FALSE;
}

TEST_F(Mw100Pages, OnlyStrainChannelsOfferTheStrainButtons)
{
    const int strain = AddStrainModule(driver);
    for (int channel : { 0, strain }) {
        SCOPED_TRACE(channel);
        Host(channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            for (int id : { IDC_MW100_BALANCE, IDC_MW100_BALANCE_RESET })
                EXPECT_EQ(Visible(page, id), channel == strain) << id;
            win::testing::Click(pageHost, IDCANCEL);
        });
    }
}

TEST_F(Mw100Pages, StrainButtonsSendTheChannelFirstAndReportAnUnreachableUnit)
{
    const int strain = AddStrainModule(driver);
    const std::string line = FormatText("SR%03d,", Channel(strain).LoggerChannel);
    for (int id : { IDC_MW100_BALANCE, IDC_MW100_BALANCE_RESET }) {
        SCOPED_TRACE(id);
        Mark();
        Host(strain, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            win::testing::SetText(page, IDC_MW100_UNIT, "typed");
            win::testing::Click(page, id);
            win::testing::Click(pageHost, IDCANCEL);
        });
        const Lines sent = SentWhileOpen();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].rfind(line, 0), 0u) << sent[0];
        EXPECT_TRUE(win::testing::MessageBoxes().empty()) << "the balance of the base succeeds";
    }
    simulator.Stop();
    Host(strain, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        win::testing::Click(page, IDC_MW100_BALANCE_RESET);
        win::testing::Click(pageHost, IDCANCEL);
    });
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "MW100に接続出来ません");
}

TEST_F(Mw100Pages, WhileMeasuringTheUnitCannotBeReachedFromAPage)
{
    host.measuring = true;
    const int strain = AddStrainModule(driver);
    struct Case {
        int channel;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        { strain, { IDC_MW100_PAGE_SEND, IDC_MW100_PAGE_RECEIVE, IDC_MW100_BALANCE, IDC_MW100_BALANCE_RESET } },
        { FirstMath(), { IDC_MW100_PAGE_SEND, IDC_MW100_PAGE_RECEIVE } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Host(c.channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            for (int id : c.disabled)
                EXPECT_FALSE(Enabled(page, id)) << id;
            win::testing::Click(pageHost, IDCANCEL);
        });
    }
}

} // namespace
} // namespace zmotest
