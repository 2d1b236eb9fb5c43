/*
 * Covers the channel records inside the driver's context: how a row of setting texts is checked
 * and stored, how records move and copy, and where display bounds come from. A row pairs texts
 * with column kind numbers by position; CheckChannelSettings turns the texts into keys and
 * numbers, and a refused row changes nothing in the record. The fixture prepares a WT1800 with ten
 * items, and the tests read and write its records directly. The unit is never opened, so what is
 * checked is state in memory.
 */
#include "WtTestHost.h"

#include "drivers/wt/CWtSeries.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Fields = std::vector<std::string>;

class WtChannels : public testing::Test {
protected:
    void SetUp() override
    {
        // The model comes first because function and element texts are looked up for it. Ten items
        // make records 0 to 9 the ones in use, which the insert and remove test relies on.
        driver.SetEquipment("WT1800");
        driver.SetNumOfItem(10);
    }
    CWtSeriesRangeInfo& Record(int channel) { return driver.Context().RangeInfo[static_cast<std::size_t>(channel)]; }
    // One row of the given column kinds into channel 0.
    bool Row(const Fields& fields, const std::vector<int>& kinds)
    {
        // Returns false for a refused row, with the reason left in GetErrorText.
        return driver.CheckChannelSettings(&Record(0), 0, fields, {}, kinds);
    }

    // Declared before the driver, so it is constructed first and destroyed last.
    wttest::WtTestHost host;
    CWtSeries driver;
};

TEST_F(WtChannels, ADetachedOrClosedUnitHasNoChannelsToCheck)
{
    int decimals[1000] = {};
    // The unit is enabled but was never opened, which gives the same -1 as a disabled one.
    EXPECT_EQ(-1, driver.CheckChannels(decimals));
    driver.SetEnabled(false);
    EXPECT_EQ(-1, driver.CheckChannels(decimals));
}

TEST_F(WtChannels, AnItemColumnNamesFunctionAndElementByTheirTexts)
{
    // The item text is split at the colon into function and element. Both are stored as keys,
    // while Mode keeps the text as it was given.
    ASSERT_TRUE(Row({ "電圧(Urms):1" }, { 4 })) << driver.GetErrorText();
    EXPECT_EQ("URMS", Record(0).Function);
    EXPECT_EQ("1", Record(0).Element);
    EXPECT_EQ("電圧(Urms):1", Record(0).Mode);

    // Harmonics are switched on before a harmonic function is named. Such a text has a third part,
    // the order, and Total is stored as TOT.
    driver.Context().Harmonics.Enable = true;
    ASSERT_TRUE(Row({ "U(k)次数kの高調波電圧の実効値:SigmaA:Total" }, { 4 })) << driver.GetErrorText();
    EXPECT_EQ("UK", Record(0).Function);
    EXPECT_EQ("SIGMA", Record(0).Element);
    EXPECT_EQ("TOT", Record(0).Order);
}

TEST_F(WtChannels, ARefusedRowLeavesTheRecordAsItWas)
{
    Record(0).Function = "P";
    Record(0).Unit = "W";
    // In the first case a valid unit V precedes the bad function, and in the last a valid limit
    // precedes the bad alarm word. Writing fields as they are read would therefore show up as a
    // changed unit or lower limit.
    const struct {
        Fields fields;
        std::vector<int> kinds;
        const char* message;
    } cases[] = {
        { { "V", "電圧(Xrms)" }, { 11, 4 }, "Functionの指定が間違っています。" },
        { { "電圧(Urms):9" }, { 4 }, "Elementの指定が間違っています。" },
        { { "-5", "HOT" }, { 6, 12 }, "警報の設定に誤りがあります。[HOT]" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Row(c.fields, c.kinds)) << c.message;
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_EQ("P", Record(0).Function);
        EXPECT_EQ("W", Record(0).Unit);
        EXPECT_EQ(-100.0, Record(0).WtRangeMin);
    }
}

TEST_F(WtChannels, LimitsTakeTheirDecimalsFromTheText)
{
    Record(0).Function = "URMS";
    // The decimals in the text set the scale of the integer limits: -12.50 has two, so RangeFlp is
    // 2 and RangeMin is -12.5 x 100 = -1250. The 5 has no point, keeps that scale and becomes 500.
    ASSERT_TRUE(Row({ "-12.50", "5" }, { 6, 7 }));
    EXPECT_EQ(-12.5, Record(0).WtRangeMin);
    EXPECT_EQ(-1250, Record(0).RangeMin);
    EXPECT_EQ(5.0, Record(0).WtRangeMax);
    EXPECT_EQ(500, Record(0).RangeMax) << "no point keeps RangeFlp 2";
    EXPECT_EQ(2, Record(0).RangeFlp);
    EXPECT_EQ("V", Record(0).Unit);

    // Twelve decimals are cut to nine, and the value times 10^9 is far beyond a 32-bit integer, so
    // RangeMax stops at its largest value while the double keeps the number. The empty unit column
    // clears the unit.
    ASSERT_TRUE(Row({ "12345678.123456789012", "" }, { 7, 11 }));
    EXPECT_EQ(9, Record(0).RangeFlp) << "at most nine decimals";
    EXPECT_EQ(INT32_MAX, Record(0).RangeMax) << "saturated";
    EXPECT_EQ(12345678.123456789012, Record(0).WtRangeMax);
    EXPECT_EQ("", Record(0).Unit);
}

TEST_F(WtChannels, AlarmColumnsAndDecimals)
{
    Record(0).WtAlarmHis[1] = 0.5;
    // Alarm words match regardless of case: high gives 1, Low 2 and OFF 0. The hysteresis set
    // beforehand has no column in this row and must survive.
    ASSERT_TRUE(Row({ "high", "12.5", "Low", "x", "OFF", "3" }, { 12, 13, 16, 3, 20, 31 }));
    EXPECT_EQ(1, Record(0).AlarmType[0]);
    EXPECT_EQ(12.5, Record(0).WtAlarmVal[0]);
    EXPECT_EQ(2, Record(0).AlarmType[1]);
    EXPECT_EQ(0.5, Record(0).WtAlarmHis[1]);
    EXPECT_EQ(0, Record(0).AlarmType[2]);
    EXPECT_EQ(3, Record(0).RangeFlp);
    EXPECT_TRUE(Row({ "HIGH", "HIGH" }, { 0 })) << "fields past the kinds are not read";
}

TEST_F(WtChannels, InsertAndRemoveMoveTheRecordsInUse)
{
    for (int i = 0; i < 10; ++i)
        Record(i).Unit = "u" + std::to_string(i);
    // Records 3 to 8 move up one place and the old u9 falls off the end. Record 3 keeps its
    // content, so u3 is there twice; LoggerChannel is not moved but stays index + 1.
    driver.InsertChannel(3);
    for (int i = 4; i <= 9; ++i) {
        EXPECT_EQ("u" + std::to_string(i - 1), Record(i).Unit) << i;
        EXPECT_EQ(i + 1, Record(i).LoggerChannel) << i;
    }
    EXPECT_EQ("u3", Record(3).Unit);
    // Records 4 to 9 move back down, which restores u3 to u8 at their old places. The u9 lost by
    // the insert does not return.
    driver.RemoveChannel(3);
    for (int i = 3; i <= 8; ++i)
        EXPECT_EQ(i + 1, Record(i).LoggerChannel) << i;
    EXPECT_EQ("u3", Record(3).Unit);
    EXPECT_EQ("u8", Record(8).Unit) << "the last record's content was lost on insert";
}

TEST_F(WtChannels, RecordsCopyInWholeOrByTheirBasePart)
{
    CWtSeriesRangeInfo wt;
    wt.Function = "P";
    // An odd number that tells the two copies apart: AssignRangeInfo keeps the slot's own number,
    // 3 for index 2, while SetRangeInfo takes over the 77.
    wt.LoggerChannel = 77;
    driver.AssignRangeInfo(2, wt);
    EXPECT_EQ("P", Record(2).Function);
    EXPECT_EQ(3, Record(2).LoggerChannel) << "the channel keeps its number";
    // A plain CRangeInfo has no Function to give, so only the shared part is copied and the P
    // assigned before stays.
    CRangeInfo other;
    other.Unit = "K";
    driver.AssignRangeInfo(2, other);
    EXPECT_EQ("K", Record(2).Unit);
    EXPECT_EQ("P", Record(2).Function);
    driver.SetRangeInfo(4, wt);
    EXPECT_EQ(77, Record(4).LoggerChannel);
    EXPECT_EQ(&Record(4), driver.GetRangeInfo(4));
    // Valid channels are 0 to 999. Outside them, reads give null or an empty text, and the alarm
    // write at 1000 below just has to return.
    EXPECT_EQ(nullptr, driver.GetRangeInfo(1000));
    EXPECT_EQ("", driver.GetChannelMode(-1));
    driver.SetChannelAlarm(1000, 0, 1, 1.0, 1.0);
    driver.SetChannelAlarm(1, 2, 1, 3.5, 0.5);
    EXPECT_EQ(3.5, driver.GetChannelAlarmValue(1, 2));
    EXPECT_EQ(0.5, driver.GetChannelAlarmHysteresis(1, 2));
    EXPECT_EQ(1, driver.GetChannelAlarmType(1, 2));
    EXPECT_EQ(0.0, driver.GetChannelAlarmValue(1, 4));
    Record(11).LoggerChannel = 12;
    EXPECT_EQ("012", driver.GetChannelLabel(11));
    // The factory hands out the derived type through a base pointer, and the caller owns it.
    const std::unique_ptr<CRangeInfo> made(driver.CreateRangeInfo());
    EXPECT_NE(nullptr, dynamic_cast<CWtSeriesRangeInfo*>(made.get()));
    driver.DeleteRangeInfo(nullptr);
}

TEST_F(WtChannels, DisplayBoundsComeFromTheFunctionForValueTypesOneAndTwo)
{
    std::vector<int> types;
    driver.GetValueTypes(types, nullptr);
    EXPECT_EQ((std::vector<int> { 0, 1, 2 }), types);
    CWtSeriesRangeInfo record;
    record.WtRangeMax = 42.0;
    record.Mode = "積算時間";
    // Value type 0 uses the record's own limit. Types 1 and 2 look up the function by the Mode
    // text instead, and an unknown Mode falls back to -1000 and 1000.
    EXPECT_EQ(42.0, driver.GetDisplayMax(0, record));
    EXPECT_EQ(86400.0, driver.GetDisplayMax(1, record));
    EXPECT_EQ(0.0, driver.GetDisplayMin(2, record));
    record.Mode = "unknown";
    EXPECT_EQ(1000.0, driver.GetDisplayMax(1, record));
    EXPECT_EQ(-1000.0, driver.GetDisplayMin(1, record));
    double lower = 0, upper = 0;
    int decimals = 0;
    driver.GetRangeLimits("TIME", "", lower, upper, decimals);
    EXPECT_EQ(0, decimals);
    EXPECT_EQ("W", driver.GetRangeUnit("有効電力(P)", ""));
    EXPECT_EQ("", driver.GetRangeUnit("p", ""));
    for (const auto& [kind, text] : std::vector<std::pair<int, std::string>> { { 0, "OFF" }, { 1, "High" },
             { 2, "Low" }, { 3, "" } })
        EXPECT_EQ(text, driver.GetAlarmKindText(kind)) << kind;
    // Starts filled to show that the list is cleared although the call reports zero ranges.
    std::vector<std::string> names { "x" };
    EXPECT_EQ(0, driver.GetRangeList("URMS", names));
    EXPECT_TRUE(names.empty());
}

} // namespace
