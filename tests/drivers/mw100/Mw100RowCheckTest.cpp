#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100RangeInfo.h"
#include "drivers/mw100/Mw100Models.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The channel list's column ids, in its order.
const std::vector<int> kColumnIds = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31 };
constexpr int kTypeColumn = 4;

using CellList = std::vector<std::pair<int, std::string>>;

class Mw100RowCheck : public testing::Test {
protected:
    void SetUp() override { record.ModuleType = Mw100Models::kUniversalM10; }
    bool Check(const CellList& cells, const std::vector<std::string>& relays = {})
    {
        return driver.CheckChannelSettings(&record, kTypeColumn, Cells(cells), relays, kColumnIds);
    }
    // Cells placed at their column ids, the others empty.
    static std::vector<std::string> Cells(const CellList& cells)
    {
        std::vector<std::string> row(kColumnIds.size() - kTypeColumn);
        for (const auto& [id, text] : cells)
            row[static_cast<std::size_t>(id - kTypeColumn)] = text;
        return row;
    }

    CMw100 driver;
    CMw100RangeInfo record;
};

TEST_F(Mw100RowCheck, SkipEndsTheRowAndKeepsTheRest)
{
    record.RRJCChannel = 7;
    EXPECT_TRUE(Check({ { 4, "skip" }, { 5, "nonsense" }, { 13, "1" } }));
    EXPECT_EQ("SKIP", record.Mode);
    EXPECT_EQ("2V", record.Range);
    EXPECT_EQ(0, record.AlarmValue[0]);
    EXPECT_EQ(7, record.RRJCChannel) << "the MW100 fields survive the copy back";
}

TEST_F(Mw100RowCheck, KindsRangesAndLimitsFollowTheModule)
{
    EXPECT_TRUE(Check({ { 4, "tc" }, { 5, "type k" }, { 6, "-200" }, { 7, "1370" }, { 11, "kPa" } }));
    EXPECT_EQ("TC", record.Mode);
    EXPECT_EQ("TYPE K", record.Range);
    EXPECT_EQ(1, record.RangeFlp);
    EXPECT_EQ(-2000, record.RangeMin);
    EXPECT_EQ(13700, record.RangeMax);
    EXPECT_EQ("℃", record.Unit) << "an unscaled channel takes the range's unit, not the cell";

    record = CMw100RangeInfo();
    record.ModuleType = Mw100Models::kUniversalM10;
    EXPECT_TRUE(Check({ { 6, "-2" }, { 7, "2" } })) << "both limits of 2V are inclusive";
    EXPECT_EQ(-20000, record.RangeMin);
    EXPECT_EQ(20000, record.RangeMax);
}

TEST_F(Mw100RowCheck, ARefusedRowLeavesTheRecordAsItWas)
{
    struct Refusal {
        CellList cells;
        const char* message;
    };
    const Refusal refusals[] = {
        { { { 4, "STR" } }, "タイプの設定に誤りがあります。[STR]" },
        { { { 5, "TYPE K" } }, "レンジの設定に誤りがあります。[TYPE K]" },
        { { { 6, "-2.0001" } }, "入力最小値設定に誤りがあります。[-2.0001]" },
        { { { 7, "2.0001" } }, "入力最大値設定に誤りがあります。[2.0001]" },
        { { { 8, "yes" } }, "スケール設定に誤りがあります。[yes]" },
        { { { 12, "dH" } }, "警報の設定に誤りがあります。[dH]" },
        { { { 15, "0199" } }, "警報リレーの設定に誤りがあります。[0199]" },
        { { { 8, "on" }, { 11, "m,s" } }, "単位の設定に誤りがあります。[m,s]" },
        { { { 8, "on" }, { 11, "m;XK OFF" } }, "単位の設定に誤りがあります。[m;XK OFF]" },
        { { { 8, "on" }, { 9, "0" }, { 10, "300000" }, { 31, "4" } }, "スケール設定に誤りがあります。[300000]" },
        { { { 13, "300000" } }, "警報設定値に誤りがあります。[300000]" },
        { { { 14, "-300000" } }, "警報設定値に誤りがあります。[-300000]" },
        { { { 4, "TC" }, { 5, "TYPE K" }, { 6, "-200" }, { 24, "MIDDLE" } }, "警報の設定に誤りがあります。[MIDDLE]" },
    };
    record.AlarmType[0] = 1;
    record.AlarmValue[0] = 12345;
    record.AlarmRelayNo[0] = "0001";
    const CMw100RangeInfo before = record;
    for (const Refusal& refusal : refusals) {
        EXPECT_FALSE(Check(refusal.cells, { "01" })) << refusal.message;
        EXPECT_EQ(refusal.message, driver.GetErrorText());
        EXPECT_TRUE(record.IsEqualFull(before)) << "refused: " << refusal.message;
        EXPECT_EQ(before.Unit, record.Unit);
    }
}

TEST_F(Mw100RowCheck, AnInputLimitTurnsScalingOff)
{
    record.Scale = 1;
    EXPECT_TRUE(Check({ { 6, "-1" } }));
    EXPECT_EQ(0, record.Scale);
    EXPECT_EQ(-10000, record.RangeMin);
}

TEST_F(Mw100RowCheck, AComputationChannelsSpanIsCheckedAtItsDecimals)
{
    record.RangeFlp = 2;
    EXPECT_TRUE(Check({ { 4, "math" }, { 5, "----" }, { 6, "-300" }, { 7, "300" } })) << driver.GetErrorText();
    EXPECT_EQ("MATH", record.Mode);
    EXPECT_EQ(2, record.RangeFlp) << "a computation channel keeps its decimals";
    EXPECT_EQ(-30000, record.RangeMin);
    EXPECT_FALSE(Check({ { 7, "300.01" } }));
}

TEST_F(Mw100RowCheck, ScaleDecimalsComeFromTheTextsUnlessGiven)
{
    struct ScaleCase {
        const char* low;
        const char* high;
        const char* decimals;
        int scalePoint;
        int scaleMin;
        int scaleMax;
    };
    const ScaleCase cases[] = {
        { "0", "2500", "", 1, 0, 25000 },
        { "0", "3", "", 4, 0, 30000 },
        { "-1.5", "10.25", "", 2, -150, 1025 },
        { "0.5", "100", "", 1, 5, 1000 },
        { "-10.125", "2.5", "", 3, -10125, 2500 },
        { "0", "5000", "", 0, 0, 5000 },
        { "0.125", "2.5", "1", 1, 1, 25 },
    };
    for (const ScaleCase& c : cases) {
        record = CMw100RangeInfo();
        record.ModuleType = Mw100Models::kUniversalM10;
        ASSERT_TRUE(Check({ { 8, "On" }, { 9, c.low }, { 10, c.high }, { 11, "kPa" }, { 31, c.decimals } }))
            << driver.GetErrorText();
        EXPECT_EQ(1, record.Scale);
        EXPECT_EQ(c.scalePoint, record.ScalePoint) << c.low << " " << c.high;
        EXPECT_EQ(c.scaleMin, record.ScaleMin) << c.low;
        EXPECT_EQ(c.scaleMax, record.ScaleMax) << c.high;
        EXPECT_EQ("kPa", record.Unit);
    }
}

TEST_F(Mw100RowCheck, AlarmsKeepTheirValuesUnderNewDecimals)
{
    record.SetAlarmValue(1, 1.5);
    record.SetAlarmHysteresis(1, 0.25);
    EXPECT_TRUE(Check({ { 8, "on" }, { 9, "0" }, { 10, "100.0" }, { 11, "%" }, { 12, "High" }, { 13, "80" },
        { 14, "2.5" }, { 16, "low" } }));
    EXPECT_EQ(1, record.ScalePoint);
    EXPECT_EQ(1, record.AlarmType[0]);
    EXPECT_EQ(800, record.AlarmValue[0]);
    EXPECT_EQ(25, record.AlarmHist[0]);
    EXPECT_EQ(2, record.AlarmType[1]);
    EXPECT_EQ(15, record.AlarmValue[1]) << "an untouched level is stored again at the scale's decimals";
    EXPECT_EQ(3, record.AlarmHist[1]) << "0.25 at one decimal";
}

TEST_F(Mw100RowCheck, RelaysAreThisUnitsOrNamedInFull)
{
    driver.SetEntryNo(1);
    const std::vector<std::string> relays = { "05", "0207" };
    record.AlarmRelayNo[2] = "0105";
    record.AlarmRelayNo[3] = "0105";
    EXPECT_TRUE(Check({ { 15, "0105" }, { 19, "0207" }, { 23, "off" } }, relays)) << driver.GetErrorText();
    EXPECT_EQ("0105", record.AlarmRelayNo[0]);
    EXPECT_EQ("0207", record.AlarmRelayNo[1]);
    EXPECT_EQ("", record.AlarmRelayNo[2]) << "OFF empties the relay";
    EXPECT_EQ("0105", record.AlarmRelayNo[3]) << "an empty cell leaves it";
    EXPECT_FALSE(Check({ { 15, "05" } }, relays)) << "a short name counts with its unit's number only";
    EXPECT_EQ("警報リレーの設定に誤りがあります。[05]", driver.GetErrorText());
}

} // namespace
