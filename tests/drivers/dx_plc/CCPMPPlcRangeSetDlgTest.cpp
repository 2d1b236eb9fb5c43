/*
 * Drives the channel page of the PLC driver through a simulated window system and checks what it
 * shows and what it stores. Each test sets up a record, opens the page inside a host dialog and
 * runs a script that reads, edits and clicks. When the host has closed, the test looks at the
 * record again: OK writes the page back, Cancel leaves the record alone. Word channels can be
 * edited in full, while bit channels have fixed values and only their alarms stay open.
 */
#include "drivers/dx_plc/CCPMPPlcRangeSetDlg.h"

#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "support/DialogDriverHost.h"
#include "support/PageInput.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using namespace win::testing;
using Strings = std::vector<std::string>;
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

// ShownValues returns the texts in this order, so the expected lists in the tests read decimals,
// range max, range min, scale max, scale min, unit.
constexpr int kValueEdits[] = { IDC_CPMPPLC_DECIMALS, IDC_CPMPPLC_RANGE_MAX, IDC_CPMPPLC_RANGE_MIN,
    IDC_CPMPPLC_SCALE_MAX, IDC_CPMPPLC_SCALE_MIN, IDC_CPMPPLC_UNIT };
// A COLORREF holds blue, green and red from high byte to low, so 0x0080FF is full red with half
// green.
constexpr COLORREF kOrange = 0x0080FF;
constexpr COLORREF kGreen = 0x00C000;

Strings ShownValues(win::CWnd& page)
{
    Strings shown;
    for (int id : kValueEdits)
        shown.push_back(GetText(page, id));
    return shown;
}

// Ten registers and sixteen bits: channels 0 to 9 are words, 10 to 25 bits.
class MpPage : public ::testing::Test {
protected:
    MpPage()
    {
        Reset();
        // The counts must be in place before RebuildChannels, which lays out the word and bit
        // channels from them.
        driver.Context().GetWordNum = 10;
        driver.Context().GetWordNum2 = 16;
        driver.RebuildChannels();
    }
    // Gives a reference into the driver's own records, so a test sees what the page stored. The
    // index counts from 0: index 2 carries LoggerChannel 3.
    CPMPPlcRangeInfo& Channel(int index) { return driver.Context().Records[index]; }
    // Blocks until the script has closed the host, and returns the button that ended it.
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(driver, channel);
        return pageHost.Run(script);
    }

    DialogDriverHost host;
    CCPMPPlc driver;
};

TEST_F(MpPage, AWordChannelShowsItsRecordAndOKStoresThePageWhetherMeasuringOrNot)
{
    for (bool measuring : { false, true }) {
        SCOPED_TRACE(measuring ? "measuring" : "idle");
        host.measuring = measuring;
        CPMPPlcRangeInfo& r = Channel(2);
        // The first pass stores its edits in the same record, so the second has to start from a
        // fresh one.
        r.CopyFrom(CPMPPlcRangeInfo());
        r.LoggerChannel = 3;
        r.RangeMax = 1000;
        r.RangeMin = -1000;
        // The decimals apply to the scale but not to the range: both maxima are 1000, yet the page
        // shows "1000" for the range and "100.0" for the scale.
        r.ScalePoint = 1;
        r.ScaleMax = 1000;
        r.ScaleMin = -1000;
        r.Unit = "kPa";
        r.AlarmType[0] = 1;
        r.SetAlarmValue(0, 50.5);
        r.AlarmColor[0] = kOrange;
        EXPECT_EQ(IDOK, Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            EXPECT_EQ(IDD_CPMPPLC_RANGE_SET, page.GetTemplate().id);
            EXPECT_EQ((Strings { "1", "1000", "-1000", "100.0", "-100.0", "kPa" }), ShownValues(page));
            for (int id : kValueEdits)
                EXPECT_TRUE(Enabled(page, id)) << id;
            // The alarm controls of the levels have consecutive ids, so base id plus level finds
            // each one.
            for (int level = 0; level < 2; ++level)
                EXPECT_EQ((Strings { "off", "high", "low" }), Entries(page, IDC_CHANNEL_ALARM_TYPE + level));
            EXPECT_EQ("high", Selected(page, IDC_CHANNEL_ALARM_TYPE));
            EXPECT_EQ("50.5", GetText(page, IDC_CHANNEL_ALARM_VALUE));
            EXPECT_EQ(kOrange, dialogtest::SwatchColour(page, IDC_CHANNEL_ALARM_COLOR));
            EXPECT_EQ("off", Selected(page, IDC_CHANNEL_ALARM_TYPE + 1));
            EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_VALUE + 1)) << "off leaves the value";
            EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_COLOR + 1));

            // The new decimals hold for all scaled texts when OK stores them: "12.34" becomes 1234
            // and "-0.5" becomes -50.
            SetText(page, IDC_CPMPPLC_DECIMALS, "2");
            SetText(page, IDC_CPMPPLC_RANGE_MAX, "32000");
            SetText(page, IDC_CPMPPLC_SCALE_MAX, "12.34");
            SetText(page, IDC_CPMPPLC_SCALE_MIN, "-0.5");
            SetText(page, IDC_CPMPPLC_UNIT, "MPa");
            Choose(page, IDC_CHANNEL_ALARM_TYPE + 1, "low");
            EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_VALUE + 1));
            EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_COLOR + 1));
            SetText(page, IDC_CHANNEL_ALARM_VALUE + 1, "3.25");
            // The answer must be waiting before the click, because the colour dialog opens and
            // closes within it.
            AnswerNextColorDialog(true, kGreen);
            Click(page, IDC_CHANNEL_ALARM_COLOR + 1);
            EXPECT_EQ(kGreen, dialogtest::SwatchColour(page, IDC_CHANNEL_ALARM_COLOR + 1));
            Click(pageHost, IDOK);
        }));
        EXPECT_EQ(2, r.ScalePoint);
        EXPECT_EQ(32000, r.RangeMax);
        EXPECT_EQ(-1000, r.RangeMin);
        EXPECT_EQ(1234, r.ScaleMax);
        EXPECT_EQ(-50, r.ScaleMin);
        EXPECT_EQ("MPa", r.Unit);
        EXPECT_EQ(1, r.AlarmType[0]);
        // The alarm text "50.5" was not touched, but at two decimals it is stored as 5050 where
        // one decimal would give 505.
        EXPECT_EQ(5050, r.AlarmValue[0]) << "kept, at the new decimals";
        EXPECT_EQ(2, r.AlarmType[1]);
        EXPECT_EQ(325, r.AlarmValue[1]);
        EXPECT_EQ(kOrange, r.AlarmColor[0]);
        EXPECT_EQ(kGreen, r.AlarmColor[1]);
        EXPECT_EQ(3, r.LoggerChannel);
        EXPECT_EQ(2, driver.Context().PageChannel);
    }
}

TEST_F(MpPage, CancelLeavesTheRecord)
{
    EXPECT_EQ(IDCANCEL, Host(0, [](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_CPMPPLC_UNIT, "kg");
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "high");
        Click(pageHost, IDCANCEL);
        // The click has already closed the host, so the page has lost its window although the
        // script still holds the page object.
        EXPECT_EQ(nullptr, page.GetSafeHwnd()) << "destroyed on leaving";
    }));
    EXPECT_EQ("", Channel(0).Unit);
    EXPECT_EQ(0, Channel(0).AlarmType[0]);
}

TEST_F(MpPage, ABitChannelShowsZeroAndOneWithItsValueFieldsDisabled)
{
    // Channel 11 is the second bit, since the bits begin at 10. A unit left in its record must
    // neither be shown nor survive OK.
    Channel(11).Unit = "left from a word";
    EXPECT_EQ(IDOK, Host(11, [](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ((Strings { "0", "1", "0", "1", "0", "" }), ShownValues(page));
        for (int id : kValueEdits)
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_TYPE));
        // The alarm of a bit can still be edited. With no decimals, the text "1" is stored as 1.
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "high");
        SetText(page, IDC_CHANNEL_ALARM_VALUE, "1");
        Click(pageHost, IDOK);
    }));
    const CPMPPlcRangeInfo& r = Channel(11);
    EXPECT_EQ(1, r.RangeMax);
    EXPECT_EQ(0, r.RangeMin);
    EXPECT_EQ(1, r.ScaleMax);
    EXPECT_EQ(0, r.Scale) << "a bit stays unscaled";
    EXPECT_EQ("", r.Unit);
    EXPECT_EQ(1, r.AlarmType[0]);
    EXPECT_EQ(1, r.AlarmValue[0]);
}

} // namespace
} // namespace zmotest
