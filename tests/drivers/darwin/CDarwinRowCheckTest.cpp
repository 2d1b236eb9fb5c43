#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinRangeInfo.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Column codes 0-31 in order, so a text's column is its code.
std::vector<int> Codes()
{
    std::vector<int> codes(32);
    std::iota(codes.begin(), codes.end(), 0);
    return codes;
}

class CDarwinRowCheck : public ::testing::Test {
protected:
    CDarwinRowCheck()
    {
        driver.SetModuleType(0, 1);
        driver.SetEntryNo(1);
        record.ModuleType = 1;
    }

    bool Check(int firstColumn, const std::vector<std::string>& texts, const std::vector<std::string>& relays = {})
    {
        return driver.CheckChannelSettings(&record, firstColumn, texts, relays, Codes());
    }

    CDarwin driver;
    CDarwinRangeInfo record;
};

TEST_F(CDarwinRowCheck, TypeRangeAndLimitsSetTheRangeDecimalsFirst)
{
    record.Mode = "TC";
    record.Range = "Type-K";
    record.Scale = 1;
    ASSERT_TRUE(Check(4, { "VOLT", "2V", "-1.5", "1.5", "OFF" })) << driver.GetErrorText();
    EXPECT_EQ(record.Mode, "VOLT");
    EXPECT_EQ(record.Range, "2V");
    EXPECT_EQ(record.RangeFlp, 4);
    EXPECT_EQ(record.RangeMin, -15000);
    EXPECT_EQ(record.RangeMax, 15000);
    EXPECT_EQ(record.Scale, 0);
    EXPECT_TRUE(Check(6, { "-2", "2" })) << "the limits themselves";

    ASSERT_TRUE(Check(4, { "SKIP", "NoSuchRange", "99" }));
    EXPECT_EQ(record.Mode, "SKIP");
    EXPECT_EQ(record.Range, "2V");
    EXPECT_EQ(record.RangeMax, 20000) << "nothing after SKIP is taken";
}

TEST_F(CDarwinRowCheck, TheFirstBadTextNamesItselfAndLeavesTheRecordAsItWas)
{
    struct Case {
        int column;
        std::vector<std::string> texts;
        const char* message;
    };
    const Case cases[] = {
        { 4, { "volt" }, "タイプの設定に誤りがあります。[volt]" },
        { 4, { "AC" }, "タイプの設定に誤りがあります。[AC]" },
        { 4, { "VOLT", "3V" }, "レンジの設定に誤りがあります。[3V]" },
        { 4, { "VOLT", "6V", "1.0", "9" }, "入力最大値設定に誤りがあります。[9]" },
        { 5, { "2V", "3" }, "入力最小値設定に誤りがあります。[3]" },
        { 4, { "MATH", "----", "1e12" }, "入力最小値設定に誤りがあります。[1e12]" },
        { 8, { "on" }, "スケール設定に誤りがあります。[on]" },
        { 8, { "ON", "0", "1", "V;AR0" }, "単位の設定に誤りがあります。[V;AR0]" },
        { 8, { "ON", "0", "3e9" }, "スケール設定に誤りがあります。[3e9]" },
        { 12, { "high" }, "警報の設定に誤りがあります。[high]" },
        { 12, { "HIGH", "9e9" }, "警報の設定に誤りがあります。[9e9]" },
        { 15, { "012" }, "警報リレーの設定に誤りがあります。[012]" },
        { 15, { "i01" }, "警報リレーの設定に誤りがあります。[i01]" },
    };
    for (const Case& c : cases) {
        const CDarwinRangeInfo before = record;
        EXPECT_FALSE(Check(c.column, c.texts, { "1", "I01" })) << c.message;
        EXPECT_EQ(driver.GetErrorText(), c.message);
        EXPECT_TRUE(record.IsEqual(before)) << c.message;
        EXPECT_EQ(record.Range, before.Range) << c.message;
    }
}

TEST_F(CDarwinRowCheck, ScaleDecimalsComeFromTheTextsUnlessGiven)
{
    struct Case {
        const char* low;
        const char* high;
        int decimals;
        int stored;
    };
    for (const Case& c : { Case { "0", "250", 2, 25000 }, Case { "0.0", "250.00", 2, 25000 },
             Case { "0.000", "250", 3, 250000 }, Case { "-5000", "10", 0, 10 }, Case { "0", "3", 4, 30000 } }) {
        record = CDarwinRangeInfo();
        ASSERT_TRUE(Check(8, { "ON", c.low, c.high })) << driver.GetErrorText();
        EXPECT_EQ(record.ScalePoint, c.decimals) << c.low << " " << c.high;
        EXPECT_EQ(record.ScaleMax, c.stored) << c.low << " " << c.high;
    }
    record = CDarwinRangeInfo();
    std::vector<std::string> row(28);
    row[8] = "ON";
    row[9] = "0";
    row[10] = "250";
    row[13] = "12.5";
    row.push_back("");
    row.push_back("");
    row.push_back("");
    row.push_back("1");
    ASSERT_TRUE(Check(0, row));
    EXPECT_EQ(record.ScalePoint, 1) << "the decimals column wins";
    EXPECT_EQ(record.ScaleMax, 2500);
    EXPECT_EQ(record.AlarmValue[0], 125) << "alarm values are stored with the final decimals";
}

TEST_F(CDarwinRowCheck, UnitsAlarmsAndRelays)
{
    ASSERT_TRUE(Check(4, { "VOLT", "2V", "", "", "", "", "", "kPa" }));
    EXPECT_EQ(record.Unit, "V") << "an unscaled channel takes its range's unit";
    ASSERT_TRUE(Check(8, { "ON", "", "", "kPa" }));
    EXPECT_EQ(record.Unit, "kPa");

    record.AlarmRelayNo[1] = "I01";
    ASSERT_TRUE(Check(12, { "HIGH", "1.5", "", "011", "LOW", "", "", "" }, { "1", "I01" }));
    EXPECT_EQ(record.AlarmType[0], 1);
    EXPECT_EQ(record.AlarmRelayNo[0], "011") << "a short name numbered with the entry";
    EXPECT_EQ(record.AlarmType[1], 2);
    EXPECT_EQ(record.AlarmRelayNo[1], "") << "an empty relay cell clears it";
    ASSERT_TRUE(Check(19, { "OFF", "OFF" }, {}));
    EXPECT_EQ(record.AlarmRelayNo[1], "OFF");
    ASSERT_TRUE(Check(12, { "OFF" }));
    EXPECT_EQ(record.AlarmType[0], 0);
}

} // namespace
