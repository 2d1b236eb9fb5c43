#include "DarwinDialogHost.h"
#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwinAcSetDlg.h"
#include "drivers/darwin/CDarwinCalcRangeSetDlg.h"
#include "drivers/darwin/CDarwinRangeSetDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/ChannelPageHost.h"
#include "support/OutputDialogs.h"
#include "support/PageInput.h"
#include "support/SteppedClock.h"
#include "win/controls/ControlMessages.h"
#include "win/testing/Activation.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using namespace win::testing;
using Strings = std::vector<std::string>;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

constexpr int kDigitalChannel = 10;

// A universal module (channels 0-9) and a digital-input module (10-19), in
// the driver and in the simulated unit.
class DarwinPages : public ::testing::Test {
protected:
    DarwinPages()
    {
        Reset();
        simulator.StartTcp();
        simulator.Unit().SetModule(0, 1, 0x10);
        simulator.Unit().SetModule(1, 6, 0x60);
        for (int channel = 1; channel <= 20; ++channel)
            simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        driver->SetModuleType(0, 1);
        driver->SetModuleType(1, 6);
    }
    CDarwinRangeInfo& Channel(int index) { return *static_cast<CDarwinRangeInfo*>(driver->GetRangeInfo(index)); }
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(*driver, channel);
        return pageHost.Run(script);
    }

    SteppedClock clock { 1000 };
    DarwinDialogHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(DarwinPages, MathChannelsFollowingTheInputsTakeTheMathPage)
{
    UINT shown = 0;
    Host(driver->GetChannelMax(), [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        shown = page.GetTemplate().id;
        Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ(IDD_DARWIN_CALC_RANGE_SET, shown);
}

TEST_F(DarwinPages, InputChannelsTakeTheRangePageWhichOkStoresAndCancelLeaves)
{
    for (int channel : { 0, kDigitalChannel }) {
        SCOPED_TRACE(channel);
        UINT shown = 0;
        EXPECT_EQ(IDCANCEL, Host(channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            shown = page.GetTemplate().id;
            Click(page, IDC_DARWIN_SCALE);
            Click(pageHost, IDCANCEL);
            EXPECT_EQ(nullptr, page.GetSafeHwnd()) << "destroyed on leaving";
        }));
        EXPECT_EQ(IDD_DARWIN_RANGE_SET, shown);
        EXPECT_EQ(channel, driver->Context().PageChannel);
        EXPECT_EQ(0, Channel(channel).Scale) << "cancel leaves the record";
    }
    EXPECT_EQ(IDOK, Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_SCALE);
        Click(pageHost, IDOK);
    }));
    EXPECT_EQ(1, Channel(0).Scale);
    EXPECT_EQ(0, driver->QueryChannelPage());
}

TEST_F(DarwinPages, TheFirstChannelHasNoReferenceButItsAlarmKindsFollowTheRecord)
{
    Channel(0).DeltaFlag = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Entries(page, IDC_DARWIN_DELTA_CHANNEL).empty());
        EXPECT_FALSE(Checked(page, IDC_DARWIN_DELTA));
        EXPECT_FALSE(Enabled(page, IDC_DARWIN_DELTA));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "dH", "dL", "rH", "rL" }), Entries(page, IDC_DARWIN_ALARM_TYPE));
        Click(pageHost, IDCANCEL);
    });
    Channel(2).Scale = 1;
    Host(3, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ((Strings { "01", "02" }), Entries(page, IDC_DARWIN_DELTA_CHANNEL)) << "earlier and unscaled";
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_DELTA));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinPages, ADigitalInputChannelOffersOnlyDiAndSkipAndLoadsOneAndZero)
{
    CRangeInfo& digital = Channel(kDigitalChannel);
    digital.Mode = "VOLT";
    digital.RangeMax = 500;
    digital.RangeMin = -500;
    Host(kDigitalChannel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ((Strings { "DI", "SKIP" }), Entries(page, IDC_DARWIN_MODE));
        EXPECT_EQ("DI", Selected(page, IDC_DARWIN_MODE));
        EXPECT_EQ("1", GetText(page, IDC_DARWIN_RANGE_MAX));
        EXPECT_EQ("0", GetText(page, IDC_DARWIN_RANGE_MIN));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ("DI", digital.Mode);
    EXPECT_EQ(1, digital.RangeMax);
    EXPECT_EQ(0, digital.RangeMin);
}

TEST_F(DarwinPages, SkipLeavesOnlyTheModeAndOnlyPulseTakesTheFilter)
{
    Channel(1).Option = 1;
    Channel(1).AverageNum = 8;
    Channel(1).AlarmType[0] = 1;
    Host(1, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_DARWIN_MODE, "PULSE");
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_FILTER));
        for (const char* mode : { "VOLT", "TC", "DI", "STRAIN" }) {
            Choose(page, IDC_DARWIN_MODE, mode);
            EXPECT_FALSE(Enabled(page, IDC_DARWIN_FILTER)) << mode;
        }
        Choose(page, IDC_DARWIN_MODE, "PULSE");
        Choose(page, IDC_DARWIN_MODE, "SKIP");
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_MODE));
        for (int id : { IDC_DARWIN_RANGE, IDC_DARWIN_RANGE_MAX, IDC_DARWIN_RANGE_MIN, IDC_DARWIN_SCALE,
                 IDC_DARWIN_DELTA, IDC_DARWIN_DELTA_CHANNEL, IDC_DARWIN_UNIT, IDC_DARWIN_ALARM_TYPE + 3,
                 IDC_DARWIN_ALARM_VALUE, IDC_DARWIN_ALARM_RELAY + 1 })
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_FILTER)) << "keeps the state PULSE gave it";
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_AVERAGE));
        EXPECT_TRUE(Checked(page, IDC_DARWIN_FILTER));
        EXPECT_EQ(" 8", Selected(page, IDC_DARWIN_AVERAGE));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinPages, LeavingAnEditPullsItsNumberIntoItsLimits)
{
    Channel(0).Mode = "VOLT";
    Channel(0).Range = "2V";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        TypeAndLeave(pageHost, page, IDC_DARWIN_RANGE_MAX, "99999");
        EXPECT_EQ("2.0000", GetText(page, IDC_DARWIN_RANGE_MAX));
        TypeAndLeave(pageHost, page, IDC_DARWIN_RANGE_MIN, "abc");
        EXPECT_EQ("0.0000", GetText(page, IDC_DARWIN_RANGE_MIN));

        Click(page, IDC_DARWIN_SCALE);
        const struct {
            const char* typed;
            const char* shown;
        } decimals[] = { { "-5", "0" }, { "7", "4" }, { "-1", "-1" }, { "2", "2" } };
        for (const auto& d : decimals) {
            TypeAndLeave(pageHost, page, IDC_DARWIN_DECIMALS, d.typed);
            EXPECT_EQ(d.shown, GetText(page, IDC_DARWIN_DECIMALS)) << d.typed;
        }
        TypeAndLeave(pageHost, page, IDC_DARWIN_DECIMALS, "-1");
        TypeAndLeave(pageHost, page, IDC_DARWIN_SCALE_MAX, "9999999");
        EXPECT_EQ("300000.000000", GetText(page, IDC_DARWIN_SCALE_MAX));
        TypeAndLeave(pageHost, page, IDC_DARWIN_SCALE_MIN, "-9999999");
        EXPECT_EQ("-300000.000000", GetText(page, IDC_DARWIN_SCALE_MIN));
        FocusByTab(*page.GetDlgItem(IDC_DARWIN_UNIT));
        page.SetDlgItemText(IDC_DARWIN_UNIT, "m';V\r\n");
        FocusByTab(*page.GetDlgItem(IDC_DARWIN_MODE));
        EXPECT_EQ("mV", GetText(page, IDC_DARWIN_UNIT)) << "the unit goes into a command";
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinPages, AlarmValuesArePulledIntoTheBoundsOfTheShownRangeOrScale)
{
    Channel(0).Mode = "VOLT";
    Channel(0).Range = "2V";
    Channel(0).AlarmType[0] = 1;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        TypeAndLeave(pageHost, page, IDC_DARWIN_RANGE_MAX, "1");
        TypeAndLeave(pageHost, page, IDC_DARWIN_ALARM_VALUE, "5");
        EXPECT_EQ("2.0000", GetText(page, IDC_DARWIN_ALARM_VALUE)) << "the table's limit, not the typed one";

        Click(page, IDC_DARWIN_SCALE);
        Choose(page, IDC_DARWIN_ALARM_TYPE, "High");
        TypeAndLeave(pageHost, page, IDC_DARWIN_DECIMALS, "1");
        TypeAndLeave(pageHost, page, IDC_DARWIN_SCALE_MAX, "100");
        TypeAndLeave(pageHost, page, IDC_DARWIN_SCALE_MIN, "0");
        TypeAndLeave(pageHost, page, IDC_DARWIN_ALARM_VALUE, "500");
        EXPECT_EQ("100.0", GetText(page, IDC_DARWIN_ALARM_VALUE));
        TypeAndLeave(pageHost, page, IDC_DARWIN_ALARM_VALUE, "-7");
        EXPECT_EQ("0.0", GetText(page, IDC_DARWIN_ALARM_VALUE));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(1, Channel(0).Scale);
    EXPECT_EQ(1, Channel(0).ScalePoint);
    EXPECT_EQ(1000, Channel(0).ScaleMax);
    EXPECT_EQ(0, Channel(0).AlarmValue[0]);
}

TEST_F(DarwinPages, DifferenceInputTakesItsReferenceAndExcludesScaling)
{
    Channel(0).Mode = "TC";
    Channel(0).Range = "Type-K";
    Channel(1).AlarmType[2] = 2;
    Host(1, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_SCALE);
        Click(page, IDC_DARWIN_DELTA);
        EXPECT_FALSE(Checked(page, IDC_DARWIN_SCALE));
        EXPECT_EQ("TC", Selected(page, IDC_DARWIN_MODE));
        EXPECT_EQ("Type-K", Selected(page, IDC_DARWIN_RANGE));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "dH", "dL", "rH", "rL" }), Entries(page, IDC_DARWIN_ALARM_TYPE + 1));
        for (int level = 0; level < kDarwinPageLevels; ++level)
            EXPECT_EQ("OFF", Selected(page, IDC_DARWIN_ALARM_TYPE + level)) << level;
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_DELTA_CHANNEL));

        Choose(page, IDC_DARWIN_ALARM_TYPE + 2, "dH");
        Click(page, IDC_DARWIN_SCALE);
        EXPECT_FALSE(Checked(page, IDC_DARWIN_DELTA));
        EXPECT_EQ((Strings { "OFF", "High", "Low", "rH", "rL" }), Entries(page, IDC_DARWIN_ALARM_TYPE + 2));
        EXPECT_EQ("OFF", Selected(page, IDC_DARWIN_ALARM_TYPE + 2));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(0, Channel(1).DeltaFlag);
    EXPECT_EQ(1, Channel(1).DeltaChannel);
    EXPECT_EQ(1, Channel(1).Scale);
}

TEST_F(DarwinPages, LongRelayNamesOfferOnlyThisUnitsAndStoreTheShortName)
{
    host.relays = { "01I01", "02I01", "02I02", "03I01" };
    driver->SetEntryNo(2);
    Channel(0).AlarmType[1] = 1;
    Channel(0).AlarmRelayNo[1] = "I01";
    Channel(0).AlarmRelayNo[2] = "I09";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ((Strings { "なし", "02I01", "02I02" }), Entries(page, IDC_DARWIN_ALARM_RELAY));
        EXPECT_EQ("02I01", Selected(page, IDC_DARWIN_ALARM_RELAY + 1));
        EXPECT_EQ("なし", Selected(page, IDC_DARWIN_ALARM_RELAY + 2)) << "not among the names";
        Click(pageHost, IDOK);
    });
    EXPECT_EQ("I01", Channel(0).AlarmRelayNo[1]);
    EXPECT_EQ("", Channel(0).AlarmRelayNo[2]);
}

TEST_F(DarwinPages, TheMovingAverageShowsItsCountAndADamagedOneIsKept)
{
    struct Case {
        int stored;
        const char* shown;
        const char* chosen;
        int written;
    };
    const Case cases[]
        = { { 0, "OFF", nullptr, 0 }, { 64, "64", nullptr, 64 }, { 12, "12", "OFF", 0 }, { 70, "", nullptr, 70 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Channel(0).AverageNum = c.stored;
        Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            EXPECT_EQ(c.shown, Selected(page, IDC_DARWIN_AVERAGE));
            if (c.chosen != nullptr)
                Choose(page, IDC_DARWIN_AVERAGE, c.chosen);
            Click(pageHost, IDOK);
        });
        EXPECT_EQ(c.written, Channel(0).AverageNum);
    }
}

TEST_F(DarwinPages, SendingNeedsTheAdministratorAndGoesOutAsTheChannelsLine)
{
    host.admin = false;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(simulator.Received().empty());
    EXPECT_TRUE(MessageBoxes().empty());

    host.admin = true;
    Channel(0).Mode = "VOLT";
    Channel(0).Range = "2V";
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ((Strings { "SR001, VOLT,2V,-20000,20000;SA001,1,OFF,1,1;SA001,2,OFF,1,1;SA001,3,OFF,1,1;"
                         "SA001,4,OFF,1,1;SN001,V;SV001,0" }),
        Beginning(simulator.Received(), "SR"))
        << "exactly the channel's line";

    simulator.ReplyNext("SR001", "E1\r\n");
    AnswerNextMessageBox(IDOK);
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_PAGE_SEND);
        Click(pageHost, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("送信に失敗しました。Error(-8)\n\nCH1 SR001, VOLT,2V,-20000,20000;SA001,1,OFF,1,1;SA001,2,OFF,1,1;"
              "SA001,3,OFF,1,1;SA001,4,OFF,1,1;SN001,V;SV001,0\n",
        MessageBoxes()[0].text);
    EXPECT_FALSE(driver->IsConnected()) << "the line is closed after sending";
}

TEST_F(DarwinPages, WithoutAUnitNeitherButtonReachesIt)
{
    simulator.Stop();
    for (int id : { IDC_DARWIN_PAGE_SEND, IDC_DARWIN_PAGE_RECEIVE }) {
        Reset();
        Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            AnswerNextMessageBox(IDOK);
            Click(page, id);
            Click(pageHost, IDCANCEL);
        });
        EXPECT_EQ((Strings { "DARWINに接続出来ません" }), dialogtest::BoxTexts()) << id;
    }
}

TEST_F(DarwinPages, ReceivingDiscardsTheEditsEvenWhenItFails)
{
    Channel(0).Unit = "mV";
    simulator.ReplyNext("TS1", "E1\r\n");
    std::string scaledAfterwards;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Click(page, IDC_DARWIN_SCALE);
        AnswerNextMessageBox(IDOK);
        Click(page, IDC_DARWIN_PAGE_RECEIVE);
        scaledAfterwards = Checked(page, IDC_DARWIN_SCALE) ? "checked" : "clear";
        Click(pageHost, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("受信に失敗しました。Error(", 0)) << MessageBoxes()[0].text;
    EXPECT_EQ("clear", scaledAfterwards);
    EXPECT_EQ(0, Channel(0).Scale);
}

TEST_F(DarwinPages, DuringAMeasurementTheUnitButtonsAreOff)
{
    host.measuring = true;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_FALSE(Enabled(page, IDC_DARWIN_PAGE_SEND));
        EXPECT_FALSE(Enabled(page, IDC_DARWIN_PAGE_RECEIVE));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinPages, TheMathSpanIsHeldToThirtyThousandAndItsAlarmsToTheSpan)
{
    const int math = driver->GetChannelMax();
    CDarwinRangeInfo& record = Channel(math);
    record.RangeFlp = 2;
    record.SetRangeMax(100.0);
    record.SetRangeMin(0.0);
    record.Scale = 1;
    record.AlarmType[0] = 5;
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("100.00", GetText(page, IDC_DARWIN_CALC_MAX));
        EXPECT_EQ("2", GetText(page, IDC_DARWIN_CALC_DECIMALS));
        TypeAndLeave(pageHost, page, IDC_DARWIN_CALC_MAX, "123.456", IDC_DARWIN_CALC_UNIT);
        EXPECT_EQ("123.46", GetText(page, IDC_DARWIN_CALC_MAX));
        TypeAndLeave(pageHost, page, IDC_DARWIN_ALARM_VALUE, "500", IDC_DARWIN_CALC_UNIT);
        EXPECT_EQ("123.46", GetText(page, IDC_DARWIN_ALARM_VALUE)) << "a rate kind is held to the span too";
        TypeAndLeave(pageHost, page, IDC_DARWIN_CALC_MAX, "45000", IDC_DARWIN_CALC_UNIT);
        EXPECT_EQ("30000", GetText(page, IDC_DARWIN_CALC_MAX));
        EXPECT_EQ("0", GetText(page, IDC_DARWIN_CALC_DECIMALS));
        TypeAndLeave(pageHost, page, IDC_DARWIN_CALC_DECIMALS, "2", IDC_DARWIN_CALC_UNIT);
        TypeAndLeave(pageHost, page, IDC_DARWIN_CALC_MIN, "-45000", IDC_DARWIN_CALC_UNIT);
        EXPECT_EQ("-30000", GetText(page, IDC_DARWIN_CALC_MIN));
        EXPECT_EQ("0", GetText(page, IDC_DARWIN_CALC_DECIMALS));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(0, record.Scale) << "a math channel's span is its range";
    EXPECT_EQ(0, record.RangeFlp);
    EXPECT_EQ(30000, record.RangeMax);
    EXPECT_EQ(-30000, record.RangeMin);
}

TEST_F(DarwinPages, MathDecimalsOfMinusOneStoreTensAndShowAsZero)
{
    const int math = driver->GetChannelMax();
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        TypeAndLeave(pageHost, page, IDC_DARWIN_CALC_DECIMALS, "-1", IDC_DARWIN_CALC_UNIT);
        SetText(page, IDC_DARWIN_CALC_MAX, "2500");
        SetText(page, IDC_DARWIN_CALC_MIN, "-500");
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(-1, Channel(math).RangeFlp);
    EXPECT_EQ(250, Channel(math).RangeMax);
    EXPECT_EQ(-50, Channel(math).RangeMin);
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("0", GetText(page, IDC_DARWIN_CALC_DECIMALS));
        EXPECT_EQ("2500", GetText(page, IDC_DARWIN_CALC_MAX));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinPages, NumbersStoredWithoutLeavingTheirEditAreHeldToThirtyTwoBits)
{
    const int math = driver->GetChannelMax();
    Channel(math).AlarmType[0] = 1;
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_DARWIN_ALARM_VALUE, "1e12");
        SetText(page, IDC_DARWIN_CALC_MIN, "-1e12");
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(std::numeric_limits<int>::max(), Channel(math).AlarmValue[0]);
    EXPECT_EQ(std::numeric_limits<int>::min(), Channel(math).RangeMin);
}

TEST_F(DarwinPages, TheMathPageStoresItsRelaysWhole)
{
    host.relays = { "01I01", "02I01" };
    driver->SetEntryNo(2);
    const int math = driver->GetChannelMax();
    Channel(math).AlarmType[0] = 1;
    Channel(math).AlarmRelayNo[0] = "01I01";
    Host(math, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ((Strings { "なし", "01I01", "02I01" }), Entries(page, IDC_DARWIN_ALARM_RELAY)) << "every unit's";
        EXPECT_EQ("01I01", Selected(page, IDC_DARWIN_ALARM_RELAY));
        Choose(page, IDC_DARWIN_ALARM_RELAY, "02I01");
        Click(pageHost, IDOK);
    });
    EXPECT_EQ("02I01", Channel(math).AlarmRelayNo[0]);
}

// An AC power monitor in slot 2: channels 20-25, numbered 021-026.
class DarwinAcPage : public DarwinPages {
protected:
    DarwinAcPage()
    {
        driver->SetModuleType(2, 3);
        driver->GetAcLists(0, ranges, wirings);
    }
    static constexpr int kFirst = 20;
    Strings ranges;
    Strings wirings;
};

TEST_F(DarwinAcPage, AnAcChannelTakesTheAcPage)
{
    UINT shown = 0;
    Host(kFirst + 3, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        shown = page.GetTemplate().id;
        EXPECT_EQ((Strings { "AC" }), Entries(page, IDC_DARWIN_MODE));
        Click(pageHost, IDCANCEL);
    });
    EXPECT_EQ(IDD_DARWIN_AC_SET, shown);
}

TEST_F(DarwinAcPage, OnlyTheModulesFirstChannelSetsWiringAndRange)
{
    Channel(kFirst + 1).AcKessen = "3Ph4W";
    Channel(kFirst + 1).Range = ranges[1];
    Host(kFirst + 1, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(driver->AcCodeToText("3Ph4W"), Selected(page, IDC_DARWIN_AC_WIRING));
        EXPECT_EQ(ranges[1], Selected(page, IDC_DARWIN_AC_RANGE));
        EXPECT_FALSE(Enabled(page, IDC_DARWIN_AC_WIRING));
        EXPECT_FALSE(Enabled(page, IDC_DARWIN_AC_RANGE));
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_AC_ITEM));
        Click(pageHost, IDCANCEL);
    });
    Host(kFirst, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_AC_WIRING));
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_AC_RANGE));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinAcPage, AWiringChangeOnTheFirstChannelStoresAtOnceAndRefillsTheItems)
{
    const std::string chosen = wirings.back();
    Strings itemsAfter;
    std::string shownMax;
    Host(kFirst, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_DARWIN_AC_WIRING, chosen);
        EXPECT_EQ(driver->AcTextToCode(chosen), Channel(kFirst).AcKessen) << "stored before the dialog ends";
        EXPECT_EQ(driver->AcTextToCode(chosen), Channel(kFirst + 1).AcKessen) << "and handed on to the module";
        itemsAfter = Entries(page, IDC_DARWIN_AC_ITEM);
        EXPECT_EQ(0, ComboOf(page, IDC_DARWIN_AC_ITEM).GetCurSel());
        shownMax = GetText(page, IDC_DARWIN_RANGE_MAX);
        Click(pageHost, IDCANCEL);
    });
    ASSERT_FALSE(itemsAfter.empty());
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    driver->GetAcItemLimits(Channel(kFirst).Range, driver->AcTextToCode(itemsAfter[0]), lower, upper, decimals);
    EXPECT_EQ(FormatText("%.*f", decimals, upper), shownMax);
}

TEST_F(DarwinAcPage, OpeningOnZeroLimitsWritesTheItemsLimitsEvenWhenCancelled)
{
    CDarwinRangeInfo& record = Channel(kFirst);
    record.RangeMin = 0;
    record.RangeMax = 0;
    Host(kFirst, [&](ChannelPageHost& pageHost, CChannelSetChildDialog&) { Click(pageHost, IDCANCEL); });
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    ASSERT_TRUE(driver->GetAcItemLimits(record.Range, record.AcSampleMode, lower, upper, decimals));
    EXPECT_NE(0, record.RangeMax);
    EXPECT_EQ(decimals, record.RangeFlp);
    EXPECT_DOUBLE_EQ(upper, record.GetRangeMax());
    EXPECT_DOUBLE_EQ(lower, record.GetRangeMin());
}

TEST_F(DarwinAcPage, ReselectingAcLeavesWiringAndItemUnchosenAndStoresEmptyCodes)
{
    Host(kFirst + 2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        ChooseComboItem(page, IDC_DARWIN_MODE, 0);
        EXPECT_EQ(-1, ComboOf(page, IDC_DARWIN_AC_WIRING).GetCurSel());
        EXPECT_EQ(-1, ComboOf(page, IDC_DARWIN_AC_ITEM).GetCurSel());
        EXPECT_EQ(0, ComboOf(page, IDC_DARWIN_AC_RANGE).GetCurSel());
        Click(pageHost, IDOK);
    });
    EXPECT_EQ("", Channel(kFirst + 2).AcSampleMode);
}

TEST_F(DarwinAcPage, ScalingResetsTheAlarmTypesWithoutRefillingThem)
{
    Channel(kFirst).AlarmType[1] = 2;
    Host(kFirst, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        const Strings before = Entries(page, IDC_DARWIN_ALARM_TYPE + 1);
        EXPECT_EQ("Low", Selected(page, IDC_DARWIN_ALARM_TYPE + 1));
        Click(page, IDC_DARWIN_SCALE);
        EXPECT_EQ(before, Entries(page, IDC_DARWIN_ALARM_TYPE + 1));
        EXPECT_EQ("OFF", Selected(page, IDC_DARWIN_ALARM_TYPE + 1));
        EXPECT_TRUE(Enabled(page, IDC_DARWIN_SCALE_MAX));
        Click(pageHost, IDCANCEL);
    });
}

TEST_F(DarwinAcPage, AnUnscaledItemStoresTheDriversUnitForIt)
{
    int channel = -1;
    for (int k = kFirst; k < kFirst + 6 && channel < 0; ++k) {
        for (int item : driver->GetAcItemList(k))
            if (std::string(DarwinModels::kAcItems[item].Code) == "V1")
                channel = k;
    }
    ASSERT_GE(channel, 0) << "a channel of the module measures V1";
    Channel(channel).AcSampleMode = "V1";
    Channel(channel).Unit = "x";
    Host(channel, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(driver->AcCodeToText("V1"), Selected(page, IDC_DARWIN_AC_ITEM));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ("V1", Channel(channel).AcSampleMode);
    EXPECT_EQ("V", Channel(channel).Unit);
}

} // namespace
} // namespace zmotest
