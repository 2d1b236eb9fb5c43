#include "drivers/dx_plc/CMelsecRangeSetDlg.h"

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "support/ChannelPageHost.h"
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
using Script = std::function<void(ChannelPageHost&, CChannelSetChildDialog&)>;

constexpr int kValueFields[] = { IDC_MELSEC_INPUT_MAX, IDC_MELSEC_INPUT_MIN, IDC_MELSEC_OUTPUT_MAX,
    IDC_MELSEC_OUTPUT_MIN, IDC_MELSEC_DECIMALS, IDC_MELSEC_UNIT };

int TypeButton(int type)
{
    return IDC_MELSEC_TYPE_FIRST + type;
}

// D000100 ... D000109 as channels 0 to 9, M000000 ... M000015 as channels 10 to 25.
class MelsecPage : public ::testing::Test {
protected:
    MelsecPage()
    {
        Reset();
        driver.SetRegisterBlock(0, "D000100", "D000109");
        driver.SetRegisterBlock(1, "M000000", "M000015");
        driver.BuildRegisterBlocks();
    }
    CMelsecRangeInfo& Channel(int index) { return driver.Context().Records[static_cast<std::size_t>(index)]; }
    INT_PTR Host(int channel, const Script& script)
    {
        ChannelPageHost pageHost(driver, channel);
        return pageHost.Run(script);
    }
    static win::CDialog& Dialog(CChannelSetChildDialog& page) { return page; }

    DialogDriverHost host;
    CMelsecPLC driver;
};

TEST_F(MelsecPage, AWordChannelShowsItsRecordAndOkStoresThePage)
{
    CMelsecRangeInfo& r = Channel(2);
    r.ScalePoint = 2;
    r.SetRangeMax(1000);
    r.SetRangeMin(-1000);
    r.SetScaleMax(100);
    r.SetScaleMin(-100);
    r.Unit = "kPa";
    r.AlarmType[0] = 1;
    r.SetAlarmValue(0, 50.5);
    r.AlarmColor[0] = RGB(0, 128, 0);
    EXPECT_EQ(IDOK, Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ(IDD_MELSEC_RANGE_SET, page.GetTemplate().id);
        EXPECT_EQ("1000", GetText(page, IDC_MELSEC_INPUT_MAX));
        EXPECT_EQ("-1000", GetText(page, IDC_MELSEC_INPUT_MIN));
        EXPECT_EQ("100", GetText(page, IDC_MELSEC_OUTPUT_MAX));
        EXPECT_EQ("2", GetText(page, IDC_MELSEC_DECIMALS));
        EXPECT_EQ("kPa", GetText(page, IDC_MELSEC_UNIT));
        EXPECT_TRUE(Checked(Dialog(page), TypeButton(CMelsecRangeInfo::kInt16)));
        EXPECT_EQ((std::vector<std::string> { "off", "high", "low" }), Entries(page, IDC_CHANNEL_ALARM_TYPE + 1));
        EXPECT_EQ("high", Selected(page, IDC_CHANNEL_ALARM_TYPE));
        EXPECT_EQ("50.50", GetText(page, IDC_CHANNEL_ALARM_VALUE));
        EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_COLOR));
        EXPECT_EQ("off", Selected(page, IDC_CHANNEL_ALARM_TYPE + 1));
        EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_VALUE + 1));
        EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_COLOR + 1));
        Choose(page, IDC_CHANNEL_ALARM_TYPE + 1, "low");
        EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_VALUE + 1));
        EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_COLOR + 1));
        SetText(page, IDC_CHANNEL_ALARM_VALUE + 1, "-3");
        AnswerNextColorDialog(true, RGB(0, 0, 200));
        Click(page, IDC_CHANNEL_ALARM_COLOR + 1);
        Click(page, TypeButton(CMelsecRangeInfo::kInt32));
        SetText(page, IDC_MELSEC_DECIMALS, "1");
        SetText(page, IDC_MELSEC_OUTPUT_MAX, "200");
        Click(pageHost, IDOK);
    }));
    EXPECT_EQ(CMelsecRangeInfo::kInt32, r.InputDataType);
    EXPECT_EQ(1, r.Scale);
    EXPECT_EQ(1, r.ScalePoint);
    EXPECT_EQ(2000, r.ScaleMax);
    EXPECT_EQ(-1000, r.ScaleMin);
    EXPECT_EQ(1000, r.RangeMax);
    EXPECT_EQ(2, r.AlarmType[1]);
    EXPECT_EQ(-30, r.AlarmValue[1]) << "stored at the new decimals";
    EXPECT_EQ(505, r.AlarmValue[0]);
    EXPECT_EQ(RGB(0, 0, 200), r.AlarmColor[1]);
    EXPECT_EQ("D000102", r.DeviceName);

    EXPECT_EQ(IDCANCEL, Host(2, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        Choose(page, IDC_CHANNEL_ALARM_TYPE, "off");
        SetText(page, IDC_MELSEC_UNIT, "Pa");
        Click(pageHost, IDCANCEL);
        EXPECT_EQ(nullptr, page.GetSafeHwnd()) << "destroyed on leaving";
    }));
    EXPECT_EQ(1, r.AlarmType[0]) << "cancel leaves the record";
    EXPECT_EQ("kPa", r.Unit);
}

TEST_F(MelsecPage, UnsignedTypesLiftANegativeInputMinimumToZero)
{
    struct Case {
        int type;
        const char* shown;
    };
    const Case cases[] = { { CMelsecRangeInfo::kUInt16, "0" }, { CMelsecRangeInfo::kUInt32, "0" },
        { CMelsecRangeInfo::kInt16, "-5" }, { CMelsecRangeInfo::kInt32, "-5" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Channel(0).InputDataType = c.type;
        Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            TypeAndLeave(pageHost, page, IDC_MELSEC_INPUT_MIN, "-5", IDC_MELSEC_UNIT);
            EXPECT_EQ(c.shown, GetText(page, IDC_MELSEC_INPUT_MIN)) << "on leaving the edit";
            Click(pageHost, IDCANCEL);
        });
    }
    Channel(0).InputDataType = CMelsecRangeInfo::kInt16;
    Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_MELSEC_INPUT_MIN, "-5");
        Click(page, TypeButton(CMelsecRangeInfo::kUInt16));
        EXPECT_EQ("0", GetText(page, IDC_MELSEC_INPUT_MIN)) << "on choosing an unsigned type";
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(CMelsecRangeInfo::kUInt16, Channel(0).InputDataType);
    EXPECT_EQ(0, Channel(0).RangeMin);
}

TEST_F(MelsecPage, SinglePrecisionDisablesTheInputsAndTheOtherTypesGiveBackTheDefaultSpan)
{
    Channel(1).InputDataType = CMelsecRangeInfo::kFloat;
    Host(1, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        for (int id : { IDC_MELSEC_INPUT_MAX, IDC_MELSEC_INPUT_MIN }) {
            EXPECT_FALSE(Enabled(page, id)) << id;
            EXPECT_EQ("0", GetText(page, id)) << id;
        }
        EXPECT_TRUE(Enabled(page, IDC_MELSEC_OUTPUT_MAX));
        Click(page, TypeButton(CMelsecRangeInfo::kUInt32));
        EXPECT_TRUE(Enabled(page, IDC_MELSEC_INPUT_MAX));
        EXPECT_EQ("30000", GetText(page, IDC_MELSEC_INPUT_MAX));
        EXPECT_EQ("0", GetText(page, IDC_MELSEC_INPUT_MIN)) << "-30000 lifted for the unsigned type";
        SetText(page, IDC_MELSEC_INPUT_MAX, "500");
        Click(page, TypeButton(CMelsecRangeInfo::kInt16));
        EXPECT_EQ("500", GetText(page, IDC_MELSEC_INPUT_MAX)) << "a span that is not zero stays";
        Click(page, TypeButton(CMelsecRangeInfo::kFloat));
        EXPECT_FALSE(Enabled(page, IDC_MELSEC_INPUT_MIN));
        EXPECT_EQ("0", GetText(page, IDC_MELSEC_INPUT_MAX));
        Click(pageHost, IDOK);
    });
    EXPECT_EQ(CMelsecRangeInfo::kFloat, Channel(1).InputDataType);
    EXPECT_EQ(0, Channel(1).RangeMax);
}

TEST_F(MelsecPage, ChannelsOfBitDevicesOpenWithTheirValueFieldsDisabledAndStoreTypeEight)
{
    struct Case {
        const char* device;
        bool bit;
    };
    const Case cases[] = { { "M000005", true }, { "X00001F", true }, { "B00000A", true }, { "F000003", true },
        { "V000001", true }, { "W0001A0", false }, { "R000010", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        CMelsecRangeInfo& r = Channel(15);
        r.DeviceName = c.device;
        r.InputDataType = CMelsecRangeInfo::kBit;
        r.Unit = "x";
        Host(15, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            for (int id : kValueFields)
                EXPECT_EQ(!c.bit, Enabled(page, id)) << id;
            for (int type = 0; type < kMelsecTypeButtons; ++type) {
                EXPECT_EQ(!c.bit, Enabled(page, TypeButton(type))) << type;
                EXPECT_EQ(!c.bit && type == 0, Checked(Dialog(page), TypeButton(type))) << type;
            }
            EXPECT_TRUE(Enabled(page, IDC_CHANNEL_ALARM_TYPE));
            Click(pageHost, IDOK);
        });
        EXPECT_EQ(c.bit ? CMelsecRangeInfo::kBit : CMelsecRangeInfo::kInt16, r.InputDataType);
        if (!c.bit)
            continue;
        EXPECT_EQ(1, r.RangeMax);
        EXPECT_EQ(0, r.RangeMin);
        EXPECT_EQ(1, r.ScaleMax);
        EXPECT_EQ(0, r.ScaleMin);
        EXPECT_EQ(0, r.ScalePoint);
        EXPECT_EQ("", r.Unit);
    }
}

TEST_F(MelsecPage, ATypeTheButtonsDoNotOfferIsKept)
{
    for (int type : { CMelsecRangeInfo::kDouble, CMelsecRangeInfo::kByte, CMelsecRangeInfo::kInt64 }) {
        SCOPED_TRACE(type);
        Channel(4).InputDataType = type;
        Host(4, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
            for (int n = 0; n < kMelsecTypeButtons; ++n)
                EXPECT_FALSE(Checked(Dialog(page), TypeButton(n))) << n;
            Click(pageHost, IDOK);
        });
        EXPECT_EQ(type, Channel(4).InputDataType);
    }
}

TEST_F(MelsecPage, AnAlarmKindTheListsDoNotOfferShowsAndStoresOff)
{
    Channel(5).AlarmType[1] = 3;
    EXPECT_EQ(IDOK, Host(5, [](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        EXPECT_EQ("off", Selected(page, IDC_CHANNEL_ALARM_TYPE + 1));
        EXPECT_FALSE(Enabled(page, IDC_CHANNEL_ALARM_VALUE + 1));
        Click(pageHost, IDOK);
    }));
    EXPECT_EQ(0, Channel(5).AlarmType[1]);
}

TEST_F(MelsecPage, ANumberThatDoesNotReadKeepsThePageOpenAndTheRecord)
{
    AnswerNextMessageBox(IDOK);
    EXPECT_EQ(IDCANCEL, Host(3, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_MELSEC_OUTPUT_MAX, "abc");
        SetText(page, IDC_MELSEC_UNIT, "m");
        Click(pageHost, IDOK);
        EXPECT_NE(nullptr, page.GetSafeHwnd()) << "the page stays";
        Click(pageHost, IDCANCEL);
    }));
    EXPECT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("", Channel(3).Unit);
}

TEST_F(MelsecPage, WhileMeasuringThePageOpensAndStoresAsBefore)
{
    host.measuring = true;
    EXPECT_EQ(IDOK, Host(0, [&](ChannelPageHost& pageHost, CChannelSetChildDialog& page) {
        SetText(page, IDC_MELSEC_UNIT, "mm");
        Click(pageHost, IDOK);
    }));
    EXPECT_EQ("mm", Channel(0).Unit);
}

} // namespace
} // namespace zmotest
