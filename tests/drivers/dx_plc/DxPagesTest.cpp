#include "DxRecorderFixture.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/dx_plc/CDXSeriesCalcRangeSetDlg.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/CDXSeriesRangeSetDlg.h"
#include "support/ChannelPageHost.h"
#include "support/PageInput.h"
#include "support/DialogDriverHost.h"
#include "win/controls/ControlMessages.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using namespace win::testing;
using Strings = std::vector<std::string>;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

constexpr int kDx104 = 1;
constexpr int kDx2010 = 15;
constexpr int kDelayHigh = 7;

// A DX104 (4 measuring channels, 8 math channels) on the simulated recorder.
class DxPages : public ::testing::Test {
protected:
    DxPages()
    {
        Reset();
        simulator.StartTcp();
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator.Port());
        driver.SetTargetLogger(kDx104);
        driver.ApplyModel();
        host.relays = { "R01", "R02", "R03" };
    }
    ~DxPages() override
    {
        driver.Close();
        simulator.Stop();
    }
    CDXSeriesRangeInfo& Channel(int index) { return *static_cast<CDXSeriesRangeInfo*>(driver.GetRangeInfo(index)); }
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(driver, channel);
        return pageHost.Run(script);
    }
    void SetVolt(int channel, const char* range)
    {
        Channel(channel).Mode = "VOLT";
        Channel(channel).Range = range;
    }
    static Strings Beginning(const Strings& lines, const std::string& prefix)
    {
        Strings found;
        for (const std::string& line : lines) {
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        }
        return found;
    }

    DialogDriverHost host;
    zmosim::DxSimulator simulator;
    DxTestDriver driver;
};

TEST_F(DxPages, MeasuringChannelsTakeTheRangePageAndMathChannelsTheMathPage)
{
    struct Case {
        int channel;
        UINT page;
    };
    const Case cases[] = { { 0, IDD_DX_RANGE_SET }, { 3, IDD_DX_RANGE_SET }, { 4, IDD_DX_CALC_RANGE_SET } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        UINT shown = 0;
        EXPECT_EQ(IDCANCEL, Host(c.channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            shown = page.GetTemplate().id;
            SetText(page, IDC_CHANNEL_ALARM_VALUE, "1");
            Choose(page, IDC_CHANNEL_ALARM_TYPE, "High");
            Click(pageHost, IDCANCEL);
            EXPECT_EQ(nullptr, page.GetSafeHwnd()) << "destroyed on leaving";
        }));
        EXPECT_EQ(c.page, shown);
        EXPECT_EQ(c.channel, driver.Context().PageChannel);
        EXPECT_EQ(0, Channel(c.channel).AlarmType[0]) << "cancel leaves the record";
        EXPECT_EQ(IDOK, Host(c.channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            Choose(page, IDC_CHANNEL_ALARM_TYPE, "High");
            Click(pageHost, IDOK);
        }));
        EXPECT_EQ(1, Channel(c.channel).AlarmType[0]) << "OK stores the page";
    }
}

TEST_F(DxPages, SkipDisablesTheChannelAndVoltStartsAgainFromTheTable)
{
    SetVolt(0, "2V");
    Channel(0).AlarmType[1] = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_INPUT_MODE, "SKIP");
        for (int id : { IDC_INPUT_RANGE, IDC_INPUT_RANGE_MAX, IDC_INPUT_RANGE_MIN, IDC_INPUT_SCALE, IDC_INPUT_DELTA,
                 IDC_INPUT_DELTA_CHANNEL, IDC_INPUT_SCALE_MAX, IDC_INPUT_DECIMALS, IDC_INPUT_UNIT, IDC_INPUT_FILTER })
            EXPECT_FALSE(Enabled(page, id)) << id;
        for (int level = 0; level < kChannelPageLevels; ++level) {
            for (int first : { IDC_CHANNEL_ALARM_TYPE, IDC_CHANNEL_ALARM_VALUE, IDC_CHANNEL_ALARM_COLOR,
                     IDC_CHANNEL_ALARM_RELAY })
                EXPECT_FALSE(Enabled(page, first + level)) << first + level;
        }
        EXPECT_TRUE(Enabled(page, IDC_INPUT_MODE));
        Choose(page, IDC_INPUT_MODE, "VOLT");
        EXPECT_TRUE(Enabled(page, IDC_INPUT_RANGE));
        EXPECT_TRUE(Enabled(page, IDC_INPUT_RANGE_MAX));
        EXPECT_EQ("20mV", Selected(page, IDC_INPUT_RANGE));
        EXPECT_EQ("20.000", GetText(page, IDC_INPUT_RANGE_MAX));
        EXPECT_EQ("-20.000", GetText(page, IDC_INPUT_RANGE_MIN));
        for (int level = 0; level < kChannelPageLevels; ++level)
            EXPECT_EQ("OFF", Selected(page, IDC_CHANNEL_ALARM_TYPE + level)) << level;
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DxPages, OnlyTheSmallModelsHaveTheFilterAndNeverForDigitalInputs)
{
    struct Case {
        int model;
        const char* mode;
        bool filter;
    };
    const Case cases[] = { { kDx2010, "VOLT", false }, { kDx2010, "TC", false }, { kDx2010, "DI", false },
        { kDx104, "VOLT", true }, { kDx104, "RTD", true }, { kDx104, "DI", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatText("%d %s", c.model, c.mode));
        driver.SetTargetLogger(c.model);
        Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            Choose(page, IDC_INPUT_MODE, c.mode);
            EXPECT_EQ(c.filter, Enabled(page, IDC_INPUT_FILTER));
            Click(pageHost, IDCANCEL);
        });
    }
}

TEST_F(DxPages, ScalingAndDifferenceInputExcludeEachOtherAndRebuildTheAlarmKinds)
{
    SetVolt(1, "2V");
    Channel(1).Scale = 1;
    Host(1, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        auto& dialog = static_cast<win::CDialog&>(page);
        EXPECT_EQ((Strings { "001", "002", "003", "004" }), Entries(page, IDC_INPUT_DELTA_CHANNEL));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "rH", "rL", "tH", "tL" }), Entries(page, IDC_CHANNEL_ALARM_TYPE));
        Click(page, IDC_INPUT_DELTA);
        EXPECT_TRUE(Checked(dialog, IDC_INPUT_DELTA));
        EXPECT_FALSE(Checked(dialog, IDC_INPUT_SCALE));
        EXPECT_TRUE(Enabled(page, IDC_INPUT_DELTA_CHANNEL));
        EXPECT_FALSE(Enabled(page, IDC_INPUT_SCALE_MAX));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "dH", "dL", "rH", "rL", "tH", "tL" }),
            Entries(page, IDC_CHANNEL_ALARM_TYPE + 3));
        Click(page, IDC_INPUT_SCALE);
        EXPECT_FALSE(Checked(dialog, IDC_INPUT_DELTA));
        EXPECT_TRUE(Enabled(page, IDC_INPUT_SCALE_MAX));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "rH", "rL", "tH", "tL" }), Entries(page, IDC_CHANNEL_ALARM_TYPE));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DxPages, TypedNumbersArePulledIntoTheirLimitsWhenTheyLoseTheFocus)
{
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        { IDC_INPUT_RANGE_MAX, "2", "2.0" },
        { IDC_INPUT_RANGE_MAX, "2000", "1370.0" },
        { IDC_INPUT_RANGE_MIN, "-900", "-200.0" },
        { IDC_INPUT_DECIMALS, "7", "4" },
        { IDC_INPUT_DECIMALS, "-5", "0" },
        { IDC_INPUT_DECIMALS, "-1", "-1" },
        { IDC_INPUT_UNIT, "k';g", "kg" },
    };
    Channel(0).Mode = "TC";
    Channel(0).Range = "TYPE K";
    Channel(0).Scale = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        for (const Case& c : cases) {
            TypeAndLeave(pageHost, page, c.id, c.typed);
            EXPECT_EQ(c.shown, GetText(page, c.id)) << c.typed;
        }
        TypeAndLeave(pageHost, page, IDC_INPUT_DECIMALS, "2");
        TypeAndLeave(pageHost, page, IDC_INPUT_SCALE_MAX, "500");
        EXPECT_EQ("300.00", GetText(page, IDC_INPUT_SCALE_MAX));
        TypeAndLeave(pageHost, page, IDC_INPUT_SCALE_MIN, "-12.345");
        EXPECT_EQ("-12.35", GetText(page, IDC_INPUT_SCALE_MIN));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DxPages, OnlyADelayAlarmEnablesTheDelayTime)
{
    SetVolt(0, "2V");
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_FALSE(Enabled(page, IDC_DX_ALARM_DELAY));
        EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_VALUE));
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "tH");
        EXPECT_TRUE(Enabled(page, IDC_DX_ALARM_DELAY));
        EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_VALUE));
        Choose(page, IDC_CHANNEL_ALARM_TYPE + 2, "tL");
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "OFF");
        EXPECT_TRUE(Enabled(page, IDC_DX_ALARM_DELAY)) << "level 3 is still a delay alarm";
        Choose(page, IDC_CHANNEL_ALARM_TYPE + 2, "High");
        EXPECT_FALSE(Enabled(page, IDC_DX_ALARM_DELAY));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DxPages, StoringAnUnscaledChannelGivesTheRawScaleTheRangeUnitAndTheWholeRelay)
{
    SetVolt(2, "200mV");
    Channel(2).Scale = 0;
    Channel(2).Unit = "kg";
    Channel(2).AlarmRelayNo[0] = "X9";
    Channel(2).AlarmRelayNo[1] = "R0";
    Channel(2).AlarmType[0] = 1;
    Channel(2).AlarmType[1] = kDelayHigh;
    Channel(2).AlarmDelay = 30;
    Channel(2).Filter = 2;
    Channel(2).DeltaFlag = 1;
    Channel(2).DeltaChannel = 99;
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("なし", Selected(page, IDC_CHANNEL_ALARM_RELAY)) << "no entry begins with it";
        EXPECT_EQ("R01", Selected(page, IDC_CHANNEL_ALARM_RELAY + 1)) << "the first entry beginning with it";
        EXPECT_EQ("30", GetText(page, IDC_DX_ALARM_DELAY));
        EXPECT_EQ("5", Selected(page, IDC_INPUT_FILTER));
        Choose(page, IDC_INPUT_FILTER, "10");
        SetText(page, IDC_DX_ALARM_DELAY, "45");
        Click(pageHost, IDOK);
    });
    const CDXSeriesRangeInfo& r = Channel(2);
    EXPECT_EQ("", r.AlarmRelayNo[0]);
    EXPECT_EQ("R01", r.AlarmRelayNo[1]);
    EXPECT_EQ(30000, r.ScaleMax);
    EXPECT_EQ(-30000, r.ScaleMin);
    EXPECT_EQ("mV", r.Unit);
    EXPECT_EQ(3, r.Filter);
    EXPECT_EQ(45, r.AlarmDelay);
    EXPECT_EQ(1, r.DeltaFlag);
    EXPECT_EQ(0, r.DeltaChannel) << "a reference the list does not hold is not kept";
}

TEST_F(DxPages, ADelayThatIsNoWholeNumberKeepsThePageOpenAndTheRecord)
{
    SetVolt(0, "2V");
    AnswerNextMessageBox(IDOK);
    EXPECT_EQ(IDCANCEL, Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_DX_ALARM_DELAY, "1.5");
        Click(pageHost, IDOK);
        EXPECT_NE(nullptr, page.GetSafeHwnd()) << "the page stays";
        Click(pageHost, IDCANCEL);
    }));
    EXPECT_EQ(CDXSeriesRangeInfo::kDefaultAlarmDelay, Channel(0).AlarmDelay);
}

TEST_F(DxPages, ASendWhoseStoreFailsSendsNothing)
{
    host.admin = true;
    SetVolt(0, "2V");
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "High");
        SetText(page, IDC_DX_ALARM_DELAY, "1.5");
        AnswerNextMessageBox(IDOK);
        Click(page, IDC_CHANNEL_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ(1u, MessageBoxes().size()) << "only the page's own complaint";
    EXPECT_TRUE(simulator.Received().empty());
    EXPECT_EQ(0, Channel(0).AlarmType[0]) << "the record as it was";
}

TEST_F(DxPages, NumbersStoredWithoutLeavingTheirEditAreHeldToThirtyTwoBits)
{
    struct Case {
        int channel;
        int upperId;
    };
    const int math = driver.GetChannelMax();
    const Case cases[] = { { 0, IDC_INPUT_SCALE_MAX }, { math, IDC_CHANNEL_CALC_MAX } };
    SetVolt(0, "2V");
    Channel(0).Scale = 1;
    Channel(0).ScalePoint = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Channel(c.channel).AlarmType[0] = 1;
        Host(c.channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            SetText(page, c.upperId, "1e12");
            SetText(page, IDC_CHANNEL_ALARM_VALUE, "-1e12");
            Click(pageHost, IDOK);
        });
        const CDXSeriesRangeInfo& r = Channel(c.channel);
        EXPECT_EQ(std::numeric_limits<int>::max(), c.channel == math ? r.RangeMax : r.ScaleMax);
        EXPECT_EQ(std::numeric_limits<int>::min(), r.AlarmValue[0]);
    }
}

TEST_F(DxPages, TheMathSpanIsHeldToThirtyThousandAndItsAlarmsToTheSpanAsTyped)
{
    const int math = driver.GetChannelMax();
    CDXSeriesRangeInfo& record = Channel(math);
    record.RangeFlp = 1;
    record.SetRangeMax(100.0);
    record.SetRangeMin(-10.0);
    record.Mode = "MATH";
    record.AlarmDelay = 20;
    record.AlarmType[0] = 1;
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("100.0", GetText(page, IDC_CHANNEL_CALC_MAX));
        EXPECT_EQ("1", GetText(page, IDC_CHANNEL_CALC_DECIMALS));
        TypeAndLeave(pageHost, page, IDC_CHANNEL_CALC_MAX, "250", IDC_CHANNEL_CALC_UNIT);
        TypeAndLeave(pageHost, page, IDC_CHANNEL_ALARM_VALUE, "400", IDC_CHANNEL_CALC_UNIT);
        EXPECT_EQ("250.0", GetText(page, IDC_CHANNEL_ALARM_VALUE)) << "bounded by the limit as it stands";
        TypeAndLeave(pageHost, page, IDC_CHANNEL_CALC_MAX, "50000", IDC_CHANNEL_CALC_UNIT);
        EXPECT_EQ("30000", GetText(page, IDC_CHANNEL_CALC_MAX));
        EXPECT_EQ("0", GetText(page, IDC_CHANNEL_CALC_DECIMALS));
        SetText(page, IDC_CHANNEL_CALC_UNIT, "m3;");
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(0, record.Scale);
    EXPECT_EQ(0, record.RangeFlp);
    EXPECT_EQ(30000, record.RangeMax);
    EXPECT_EQ(-10, record.RangeMin);
    EXPECT_EQ(250, record.AlarmValue[0]);
    EXPECT_EQ("m3", record.Unit);
    EXPECT_EQ("MATH", record.Mode) << "fields the page has no control for are kept";
    EXPECT_EQ(20, record.AlarmDelay);
}

TEST_F(DxPages, SendingNeedsTheAdministratorAndGoesOutAsTheChannelsLines)
{
    host.admin = false;
    SetVolt(2, "2V");
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_CHANNEL_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(simulator.Received().empty());
    EXPECT_EQ(1, host.adminChecks);

    host.admin = true;
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "High");
        SetText(page, IDC_CHANNEL_ALARM_VALUE, "1.5");
        Click(page, IDC_CHANNEL_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ((Strings { "IF255.255.255.255", "IS0", "SR 3,VOLT, 2V, -2000, 2000",
                  "SA 3,1,ON,H,1500,OFF;SA 3,2,OFF;SA 3,3,OFF;SA 3,4,OFF", "BD003,10", ";SF3,OFF", "UD0", "CC0" }),
        simulator.Received())
        << "exactly the channel's lines";
    EXPECT_EQ(1, Channel(2).AlarmType[0]) << "the send stored the page";
    EXPECT_FALSE(driver.IsConnected()) << "the line is closed after sending";

    simulator.ReplyNext("SR", "E1 021\r\n");
    AnswerNextMessageBox(IDOK);
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_CHANNEL_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("送信に失敗しました。Error(21)\n\nCH3 SR 3,VOLT", 0))
        << MessageBoxes()[0].text;
}

TEST_F(DxPages, ReceivingShowsWhatTheRecorderHoldsAndReloadsEvenWhenItFails)
{
    simulator.Recorder().unit.delays[3] = 25;
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_CHANNEL_PAGE_RECEIVE);
        EXPECT_EQ("25", GetText(page, IDC_DX_ALARM_DELAY));
        Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(MessageBoxes().empty()) << MessageBoxes().front().text;
    EXPECT_EQ(25, Channel(2).AlarmDelay);

    Channel(2).Scale = 0;
    simulator.ReplyNext("SA 3?", "E1 302\r\n");
    std::string scaledAfterwards;
    Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_INPUT_SCALE);
        AnswerNextMessageBox(IDOK);
        Click(page, IDC_CHANNEL_PAGE_RECEIVE);
        scaledAfterwards = Checked(static_cast<win::CDialog&>(page), IDC_INPUT_SCALE) ? "checked" : "clear";
        Click(pageHost, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("受信に失敗しました。Error(302)\n\nCH3 E1 302\n", MessageBoxes()[0].text);
    EXPECT_EQ("clear", scaledAfterwards) << "reloaded from the driver's record";
}

TEST_F(DxPages, WithoutARecorderOrDuringAMeasurementTheUnitIsNotReached)
{
    host.measuring = true;
    for (int channel : { 0, 4 }) {
        Host(channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            EXPECT_FALSE(Enabled(page, IDC_CHANNEL_PAGE_SEND));
            EXPECT_FALSE(Enabled(page, IDC_CHANNEL_PAGE_RECEIVE));
            Click(pageHost, IDCANCEL);
        });
    }
    host.measuring = false;
    simulator.Stop();
    for (int id : { IDC_CHANNEL_PAGE_SEND, IDC_CHANNEL_PAGE_RECEIVE }) {
        Reset();
        Host(4, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            AnswerNextMessageBox(IDOK);
            Click(page, id);
            Click(pageHost, IDCANCEL);
        });
        ASSERT_EQ(1u, MessageBoxes().size()) << id;
        EXPECT_EQ("DXに接続出来ません", MessageBoxes()[0].text);
    }
}

} // namespace
} // namespace zmotest
