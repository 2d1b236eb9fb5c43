#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "support/ChannelListRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DxRowCheck : public testing::Test {
protected:
    // Cells from the type column on; the row is checked against the record.
    bool Check(const std::vector<std::string>& cells, const std::vector<std::string>& relays = {})
    {
        return driver.CheckChannelSettings(
            &record, zmotest::kChannelListTypeColumn, cells, relays, zmotest::ChannelListColumnIds());
    }
    static std::vector<std::string> Cells(const zmotest::RowCells& cells) { return zmotest::ChannelListRow(cells); }

    CDXSeries driver;
    CDXSeriesRangeInfo record;
};

TEST_F(DxRowCheck, SkipEndsTheRowAtOnce)
{
    EXPECT_TRUE(Check(Cells({ { 4, "skip" }, { 5, "nonsense" }, { 13, "5" } })));
    EXPECT_EQ("SKIP", record.Mode);
    EXPECT_EQ("2V", record.Range);
    EXPECT_EQ(0, record.AlarmValue[0]);
}

TEST_F(DxRowCheck, TypesRangesAndLimitsAreCheckedAgainstTheTables)
{
    EXPECT_TRUE(Check(Cells({ { 4, "tc" }, { 5, "type k" }, { 6, "-200" }, { 7, "1370" } })));
    EXPECT_EQ("TC", record.Mode);
    EXPECT_EQ("TYPE K", record.Range);
    EXPECT_EQ(1, record.RangeFlp);
    EXPECT_EQ(-2000, record.RangeMin);
    EXPECT_EQ(13700, record.RangeMax);
    EXPECT_EQ("℃", record.Unit) << "an unscaled unit comes from the range";

    struct Refusal {
        std::vector<std::pair<int, std::string>> cells;
        const char* message;
    };
    const Refusal refusals[] = {
        { { { 4, "STRAIN" } }, "タイプの設定に誤りがあります。[STRAIN]" },
        { { { 4, "1-5V" } }, "タイプの設定に誤りがあります。[1-5V]" },
        { { { 5, "TYPE Q" } }, "レンジの設定に誤りがあります。[TYPE Q]" },
        { { { 6, "-200.01" } }, "入力最小値設定に誤りがあります。[-200.01]" },
        { { { 7, "1370.1" } }, "入力最大値設定に誤りがあります。[1370.1]" },
        { { { 8, "1" } }, "スケール設定に誤りがあります。[1]" },
        { { { 12, "MIDDLE" } }, "警報の設定に誤りがあります。[MIDDLE]" },
        { { { 15, "I99" } }, "警報リレーの設定に誤りがあります。[I99]" },
        { { { 8, "on" }, { 11, "k'Pa" } }, "単位の設定に誤りがあります。[k'Pa]" },
        { { { 8, "on" }, { 9, "0" }, { 10, "3000000" }, { 31, "4" } }, "スケール設定に誤りがあります。[3000000]" },
    };
    const CDXSeriesRangeInfo before = record;
    for (const Refusal& refusal : refusals) {
        EXPECT_FALSE(Check(Cells(refusal.cells))) << refusal.message;
        EXPECT_EQ(refusal.message, driver.GetErrorText());
        EXPECT_TRUE(record.IsEqual(before)) << "a refused row leaves the record: " << refusal.message;
        EXPECT_EQ(before.Unit, record.Unit);
    }
}

TEST_F(DxRowCheck, AMathRowTakesItsLimitsUnchecked)
{
    record.Scale = 1;
    EXPECT_TRUE(Check(Cells({ { 4, "math" }, { 6, "-99999" } })));
    EXPECT_EQ("MATH", record.Mode);
    EXPECT_EQ(0, record.Scale) << "an input minimum turns scaling off";
    EXPECT_DOUBLE_EQ(-99999.0, record.GetRangeMin());
}

struct ScaleCase {
    const char* low;
    const char* high;
    const char* decimals;
    int scalePoint;
    int scaleMin;
    int scaleMax;
};

TEST_F(DxRowCheck, ScaleDecimalsComeFromTheTextsUnlessGiven)
{
    const ScaleCase cases[] = {
        { "0.5", "100.25", "", 2, 50, 10025 },
        { "-10", "10", "", 3, -10000, 10000 },
        { "0.125", "2.5", "1", 1, 1, 25 },
        { "-10.125", "2.5", "", 3, -10125, 2500 },
        { "0", "5000", "", 0, 0, 5000 },
    };
    for (const ScaleCase& c : cases) {
        record = CDXSeriesRangeInfo();
        ASSERT_TRUE(Check(Cells({ { 8, "On" }, { 9, c.low }, { 10, c.high }, { 11, "kPa" }, { 31, c.decimals } })))
            << driver.GetErrorText();
        EXPECT_EQ(1, record.Scale);
        EXPECT_EQ(c.scalePoint, record.ScalePoint) << c.low << " " << c.high;
        EXPECT_EQ(c.scaleMin, record.ScaleMin) << c.low;
        EXPECT_EQ(c.scaleMax, record.ScaleMax) << c.high;
        EXPECT_EQ("kPa", record.Unit);
    }
}

TEST_F(DxRowCheck, AlarmsAndRelays)
{
    driver.SetEntryNo(5);
    const std::vector<std::string> relays = { "01", "I01" };
    EXPECT_TRUE(Check(Cells({ { 6, "-1" }, { 12, "high" }, { 13, "1.5" }, { 15, "0501" }, { 16, "Low" }, { 19, "off" },
                          { 20, "OFF" }, { 23, "I01" } }),
        relays))
        << driver.GetErrorText();
    EXPECT_EQ(1, record.AlarmType[0]);
    EXPECT_EQ(15000, record.AlarmValue[0]) << "at the range's four decimals";
    EXPECT_EQ("0501", record.AlarmRelayNo[0]);
    EXPECT_EQ(2, record.AlarmType[1]);
    EXPECT_EQ("off", record.AlarmRelayNo[1]) << "kept as typed";
    EXPECT_EQ(0, record.AlarmType[2]);
    EXPECT_EQ("I01", record.AlarmRelayNo[2]);
    EXPECT_FALSE(Check(Cells({ { 15, "01" } }), relays)) << "a short name is matched with its entry number only";
    record.AlarmRelayNo[3] = "I01";
    EXPECT_TRUE(Check(Cells({ { 13, "2" } }), relays));
    EXPECT_EQ("", record.AlarmRelayNo[3]) << "an empty relay cell empties the relay";
    EXPECT_FALSE(Check(Cells({ { 13, "300000" } }), relays)) << "beyond 32 bits at four decimals";
    EXPECT_EQ("警報設定値に誤りがあります。[300000]", driver.GetErrorText());
}

} // namespace
