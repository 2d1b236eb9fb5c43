#include "drivers/smartdac/CSmartDaq.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The channel list's column ids, in its order.
const std::vector<int> kColumnIds
    = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 31 };

// Row checks on the first channel of a universal-input module.
class RowCheck : public testing::Test {
protected:
    void SetUp() override
    {
        driver.SetModuleType(0, 1);
        record = &driver.Context().RangeInfo[0];
        ASSERT_EQ("Volt", record->Mode);
        ASSERT_EQ("2V", record->Range);
    }
    // A row with the texts of the columns given by id, the rest empty.
    bool Check(const std::map<int, std::string>& texts, const std::vector<std::string>& relays = {})
    {
        std::vector<std::string> row(kColumnIds.size());
        for (std::size_t i = 0; i < kColumnIds.size(); ++i) {
            const auto found = texts.find(kColumnIds[i]);
            if (found != texts.end())
                row[i] = found->second;
        }
        return driver.CheckChannelSettings(record, 0, row, relays, kColumnIds);
    }

    CSmartDaq driver;
    CSmartDaqRangeInfo* record = nullptr;
};

TEST_F(RowCheck, KindsMatchWithoutCaseAndAreStoredAsTabled)
{
    EXPECT_TRUE(Check({ { 4, "volt" } })) << driver.GetErrorText();
    EXPECT_EQ("Volt", record->Mode);
    EXPECT_TRUE(Check({ { 4, "tc" }, { 5, "k" } })) << driver.GetErrorText();
    EXPECT_EQ("TC", record->Mode);
    EXPECT_EQ("K", record->Range);
    EXPECT_EQ("℃", record->Unit);
    EXPECT_TRUE(Check({ { 4, "math" } }));
    EXPECT_EQ("MATH", record->Mode);
    EXPECT_FALSE(Check({ { 4, "Pulse" } }));
    EXPECT_EQ("タイプの設定に誤りがあります。[Pulse]", driver.GetErrorText());
    EXPECT_FALSE(Check({ { 4, "Volt" }, { 5, "7V" } }));
    EXPECT_EQ("レンジの設定に誤りがあります。[7V]", driver.GetErrorText());
}

TEST_F(RowCheck, SkipEndsTheCheckBeforeABadRange)
{
    EXPECT_TRUE(Check({ { 4, "SKIP" }, { 5, "nonsense" }, { 8, "bad" } }));
    EXPECT_EQ("Skip", record->Mode);
    EXPECT_EQ("2V", record->Range);
}

TEST_F(RowCheck, AlarmTypesMapWithoutError)
{
    EXPECT_TRUE(Check({ { 12, "LOW" }, { 16, "low" }, { 20, "H" }, { 24, "tl" } }));
    EXPECT_EQ(2, record->AlarmType[0]);
    EXPECT_EQ(2, record->AlarmType[1]);
    EXPECT_EQ(0, record->AlarmType[2]);
    EXPECT_EQ(8, record->AlarmType[3]);
}

TEST_F(RowCheck, RangeLimitsMustLieWithinTheRange)
{
    record->Scale = 2;
    record->RangeFlp = 1;
    EXPECT_FALSE(Check({ { 6, "-20" } }));
    EXPECT_EQ("入力最小値設定に誤りがあります。[-20]", driver.GetErrorText());
    EXPECT_FALSE(Check({ { 7, "2.1" } }));
    EXPECT_EQ("入力最大値設定に誤りがあります。[2.1]", driver.GetErrorText());
    EXPECT_TRUE(Check({ { 6, "-2" }, { 7, "1.5" } })) << driver.GetErrorText();
    EXPECT_EQ(0, record->Scale);
    EXPECT_EQ(4, record->RangeFlp);
    EXPECT_EQ(-20000, record->RangeMin);
    EXPECT_EQ(15000, record->RangeMax);
    EXPECT_EQ("V", record->Unit);
}

TEST_F(RowCheck, ScaleDecimalsFollowTheScaleTexts)
{
    struct Case {
        const char* low;
        const char* high;
        int decimals;
    };
    const Case cases[] = {
        { "0", "250", 2 },
        { "0.0", "100.00", 2 },
        { "-1.5", "2", 1 },
        { "-500", "10", 1 },
        { "0", "3", 4 },
        { "0", "30", 3 },
        { "0", "3000", 1 },
        { "0", "3001", 0 },
        { "0.5", "1.0", 1 },
        { "1.25", "2.5", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
        ASSERT_TRUE(Check({ { 8, "Scale" }, { 9, c.low }, { 10, c.high }, { 11, "kPa" } })) << driver.GetErrorText();
        EXPECT_EQ(2, record->Scale);
        EXPECT_EQ(c.decimals, record->ScalePoint);
        EXPECT_DOUBLE_EQ(std::atof(c.low), record->GetScaleMin());
        EXPECT_DOUBLE_EQ(std::atof(c.high), record->GetScaleMax());
        EXPECT_EQ("kPa", record->Unit);
    }
    EXPECT_FALSE(Check({ { 8, "Linear" } }));
    EXPECT_EQ("スケール設定に誤りがあります。[Linear]", driver.GetErrorText());
}

TEST_F(RowCheck, GivenDecimalsWinAndAlarmValuesAreReExpressedInThem)
{
    record->Scale = 2;
    record->ScalePoint = 1;
    record->ScaleMin = 0;
    record->ScaleMax = 1000;
    record->AlarmValue[0] = 125;
    EXPECT_TRUE(Check({ { 8, "Scale" }, { 31, "2" } })) << driver.GetErrorText();
    EXPECT_EQ(2, record->ScalePoint);
    EXPECT_EQ(1250, record->AlarmValue[0]);
    EXPECT_DOUBLE_EQ(12.5, record->GetAlarmValue(0));
    EXPECT_DOUBLE_EQ(100.0, record->GetScaleMax());
    EXPECT_TRUE(Check({ { 8, "Scale" }, { 13, "-3.25" } }));
    EXPECT_DOUBLE_EQ(-3.25, record->GetAlarmValue(0));
}

TEST_F(RowCheck, ARowThatLeavesTheScaleTextsKeepsTheDecimals)
{
    struct Case {
        const char* name;
        std::map<int, std::string> texts;
        int decimals;
    };
    const Case cases[] = {
        { "alarm value only", { { 13, "600" } }, 0 },
        { "the shown scale texts and an empty decimals cell",
            { { 8, "Scale" }, { 9, "0" }, { 10, "1000" }, { 31, "" } }, 0 },
        { "new scale texts", { { 8, "Scale" }, { 9, "0" }, { 10, "250" }, { 31, "" } }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->Scale = 2;
        record->ScalePoint = 0;
        record->ScaleMin = 0;
        record->ScaleMax = 1000;
        record->AlarmValue[0] = 500;
        ASSERT_TRUE(Check(c.texts)) << driver.GetErrorText();
        EXPECT_EQ(c.decimals, record->ScalePoint);
        EXPECT_DOUBLE_EQ(c.texts.count(13) != 0 ? 600.0 : 500.0, record->GetAlarmValue(0));
    }
}

TEST_F(RowCheck, RelaysMustBeOfferedOrOff)
{
    driver.SetEntryNo(3);
    const std::vector<std::string> relays = { "Y1", "0505" };
    EXPECT_TRUE(Check({ { 15, "OFF" }, { 19, "off" } }));
    EXPECT_EQ("OFF", record->AlarmRelayNo[0]);
    EXPECT_EQ("off", record->AlarmRelayNo[1]);
    EXPECT_TRUE(Check({ { 15, "03y1" }, { 19, "0505" } }, relays)) << driver.GetErrorText();
    EXPECT_EQ("03y1", record->AlarmRelayNo[0]);
    EXPECT_EQ("0505", record->AlarmRelayNo[1]);
    EXPECT_TRUE(Check({}, relays));
    EXPECT_EQ("", record->AlarmRelayNo[0]);
    EXPECT_FALSE(Check({ { 23, "Y1" } }, relays));
    EXPECT_EQ("警報リレーの設定に誤りがあります。[Y1]", driver.GetErrorText());
}

TEST_F(RowCheck, RefusedRowLeavesTheRecordAsItWas)
{
    record->AlarmRelayNo[0] = "0101";
    const CSmartDaqRangeInfo before = *record;
    struct Case {
        std::map<int, std::string> texts;
        const char* message;
    };
    const Case cases[] = {
        { { { 4, "TC" }, { 5, "K" }, { 12, "HIGH" }, { 15, "nowhere" } },
            "警報リレーの設定に誤りがあります。[nowhere]" },
        { { { 4, "MATH" }, { 7, "99999999" } }, "入力最大値設定に誤りがあります。[99999999]" },
        { { { 8, "Scale" }, { 9, "0" }, { 10, "99999999" }, { 31, "5" } }, "スケール設定に誤りがあります。[99999999]" },
        { { { 13, "1e12" } }, "警報設定値に誤りがあります。[1e12]" },
        { { { 8, "Scale" }, { 11, "it's" } }, "単位の設定に誤りがあります。[it's]" },
        { { { 8, "Scale" }, { 11, "a;b" } }, "単位の設定に誤りがあります。[a;b]" },
        { { { 8, "Scale" }, { 11, "a\r\nb" } }, "単位の設定に誤りがあります。[a\r\nb]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.texts.count(4) != 0 && c.texts.at(4) == "MATH")
            record->RangeFlp = 5;
        EXPECT_FALSE(Check(c.texts));
        EXPECT_EQ(c.message, driver.GetErrorText());
        record->RangeFlp = before.RangeFlp;
        EXPECT_TRUE(record->IsEqualFull(before));
        EXPECT_EQ("0101", record->AlarmRelayNo[0]);
    }
}

TEST_F(RowCheck, MathAndCommunicationChannelsTakeTheirLimitsUnchecked)
{
    for (const char* kind : { "MATH", "com" }) {
        SCOPED_TRACE(kind);
        record->RangeFlp = 2;
        EXPECT_TRUE(Check({ { 4, kind }, { 5, "----" }, { 6, "-5000" }, { 7, "5000" } })) << driver.GetErrorText();
        EXPECT_EQ(kind == std::string("MATH") ? "MATH" : "COM", record->Mode);
        EXPECT_EQ(-500000, record->RangeMin);
        EXPECT_EQ(500000, record->RangeMax);
        EXPECT_EQ(2, record->RangeFlp);
    }
}

// OFF and Delta show the range's unit; a logarithmic scale keeps its limits and alarm values as typed,
// however many digits its decimals leave them; a row without a scaling cell turns the scaling off.
TEST_F(RowCheck, TheScalingDecidesTheUnitAndTheDecimalsChecks)
{
    struct Case {
        const char* name;
        std::map<int, std::string> texts;
        const char* refusal;
        int scale;
        const char* unit;
    };
    const Case cases[] = {
        { "no scaling cell", { { 11, "kPa" } }, nullptr, 0, "V" },
        { "delta", { { 8, "delta" }, { 11, "kPa" } }, nullptr, 1, "V" },
        { "linear", { { 8, "Scale" }, { 9, "0" }, { 10, "100" }, { 11, "kPa" } }, nullptr, 2, "kPa" },
        { "logarithmic, too long for its decimals",
            { { 8, "LogT1" }, { 9, "0.001" }, { 10, "99999999" }, { 11, "Pa" }, { 13, "1e12" }, { 31, "5" } }, nullptr,
            4, "Pa" },
        { "linear, too long for its decimals", { { 8, "Scale" }, { 9, "0" }, { 10, "99999999" }, { 31, "5" } },
            "スケール設定に誤りがあります。[99999999]", 0, "" },
        { "linear, an alarm value too long", { { 8, "Scale" }, { 9, "0" }, { 10, "1" }, { 13, "1e12" }, { 31, "5" } },
            "警報設定値に誤りがあります。[1e12]", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->Scale = 2;
        record->Unit = "was";
        ASSERT_EQ(c.refusal == nullptr, Check(c.texts)) << driver.GetErrorText();
        if (c.refusal != nullptr) {
            EXPECT_EQ(c.refusal, driver.GetErrorText());
            continue;
        }
        EXPECT_EQ(c.scale, record->Scale);
        EXPECT_EQ(c.unit, record->Unit);
        if (record->IsLogScale()) {
            EXPECT_DOUBLE_EQ(0.001, record->GetScaleMin());
            EXPECT_DOUBLE_EQ(99999999.0, record->GetScaleMax());
            EXPECT_DOUBLE_EQ(1e12, record->GetAlarmValue(0));
        }
    }
}

TEST_F(RowCheck, ColumnsBeyondTheIdsAreNotRead)
{
    const std::vector<std::string> row = { "TC", "K", "" };
    EXPECT_TRUE(driver.CheckChannelSettings(record, 4, row, {}, kColumnIds));
    EXPECT_EQ("TC", record->Mode);
    EXPECT_TRUE(driver.CheckChannelSettings(record, static_cast<int>(kColumnIds.size()) - 1, { "7" }, {}, kColumnIds));
    EXPECT_EQ(7, record->ScalePoint);
}

} // namespace
