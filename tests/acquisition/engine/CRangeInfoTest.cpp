#include "acquisition/engine/CRangeInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CRangeInfo, NewRecordHoldsTheDefaults)
{
    const CRangeInfo record;
    EXPECT_EQ(record.Mode, "VOLT");
    EXPECT_EQ(record.Range, "2V");
    EXPECT_DOUBLE_EQ(record.GetRangeMin(), -2.0);
    EXPECT_DOUBLE_EQ(record.GetRangeMax(), 2.0);
    EXPECT_EQ(record.LoggerChannel, 1);
    EXPECT_EQ(record.GetEffectiveDecimals(), 4);
    for (int level = 0; level < CRangeInfo::kAlarmLevels; ++level)
        EXPECT_EQ(record.AlarmColor[level], 255u);
}

TEST(CRangeInfo, SettersScaleHalfAwayFromZeroByTheirDecimals)
{
    struct Case {
        const char* what;
        int decimals;
        double value;
        int stored;
    };
    const Case cases[] = {
        { "positive half", 4, 1.23456, 12346 },
        { "negative half", 4, -1.23455, -12346 },
        { "zero", 4, 0.0, 0 },
        { "no decimals", 0, 2.5, 3 },
        { "negative decimals divide", -1, 250.0, 25 },
        { "beyond 32 bits holds at the top", 4, 1e12, 2147483647 },
        { "beyond 32 bits holds at the bottom", 4, -1e12, -2147483647 - 1 },
    };
    for (const Case& c : cases) {
        CRangeInfo range;
        range.SetRangeDecimals(c.decimals);
        EXPECT_EQ(range.SetRangeMin(c.value), c.stored) << c.what;
        EXPECT_EQ(range.RangeMin, c.stored) << c.what;
        range.SetRangeMax(c.value);
        EXPECT_EQ(range.RangeMax, c.stored) << c.what;

        CRangeInfo scale;
        scale.SetScaleDecimals(c.decimals);
        scale.SetScaleMin(c.value);
        scale.SetScaleMax(c.value);
        EXPECT_EQ(scale.ScaleMin, c.stored) << c.what;
        EXPECT_EQ(scale.ScaleMax, c.stored) << c.what;
    }
}

TEST(CRangeInfo, NegativeDecimalsAreStoredButReadAsZero)
{
    CRangeInfo record;
    record.SetRangeDecimals(-1);
    record.SetScaleDecimals(-2);
    EXPECT_EQ(record.RangeFlp, -1);
    EXPECT_EQ(record.GetRangeDecimals(), 0);
    EXPECT_EQ(record.GetScaleDecimals(), 0);
    EXPECT_EQ(record.GetEffectiveDecimals(), 0);
    record.SetRangeMin(250);
    EXPECT_EQ(record.RangeMin, 25);
    EXPECT_DOUBLE_EQ(record.GetRangeMin(), 250.0);
    // Alarm values use the stored decimals, unclamped.
    record.SetAlarmValue(0, 120);
    EXPECT_EQ(record.AlarmValue[0], 12);
    EXPECT_DOUBLE_EQ(record.GetAlarmValue(0), 120.0);
}

TEST(CRangeInfo, AlarmValuesFollowTheScaleSwitch)
{
    CRangeInfo record;
    record.Scale = 1;
    record.SetScaleDecimals(2);
    EXPECT_EQ(record.GetEffectiveDecimals(), 2);
    record.SetAlarmValue(3, 12.345);
    record.SetAlarmHysteresis(3, 0.5);
    EXPECT_EQ(record.AlarmValue[3], 1235);
    EXPECT_EQ(record.AlarmHist[3], 50);
    EXPECT_DOUBLE_EQ(record.GetAlarmValue(3), 12.35);

    record.Scale = 0; // range decimals 4 apply again to the same stored values
    EXPECT_EQ(record.GetEffectiveDecimals(), 4);
    EXPECT_DOUBLE_EQ(record.GetAlarmValue(3), 0.1235);
    EXPECT_DOUBLE_EQ(record.GetAlarmHysteresis(3), 0.005);

    record.SetAlarmValue(8, 1.0); // no such level
    record.SetAlarmValue(-1, 1.0);
    EXPECT_DOUBLE_EQ(record.GetAlarmValue(8), 0.0);
}

TEST(CRangeInfo, ComparisonIgnoresChannelTitleAndTagButNothingElse)
{
    CRangeInfo base;
    base.Unit = "℃";
    base.AlarmRelayNo[5] = "0101";

    CRangeInfo same = base;
    same.LoggerChannel = 42;
    same.SetTitle("入口温度");
    same.SetTagNo("TI-101");
    EXPECT_TRUE(base.IsEqual(same));
    EXPECT_TRUE(same.IsEqual(base));

    const std::function<void(CRangeInfo&)> changes[] = {
        [](CRangeInfo& r) { r.LoggerType = 18; },
        [](CRangeInfo& r) { r.ModuleType = 1; },
        [](CRangeInfo& r) { r.Kind = 2; },
        [](CRangeInfo& r) { r.Mode = "TC"; },
        [](CRangeInfo& r) { r.Range = "20V"; },
        [](CRangeInfo& r) { r.RangeMin = 0; },
        [](CRangeInfo& r) { r.RangeMax = 0; },
        [](CRangeInfo& r) { r.RangeFlp = 3; },
        [](CRangeInfo& r) { r.Scale = 1; },
        [](CRangeInfo& r) { r.ScaleMin = 1; },
        [](CRangeInfo& r) { r.ScaleMax = 1; },
        [](CRangeInfo& r) { r.ScalePoint = 1; },
        [](CRangeInfo& r) { r.Unit = "V"; },
        [](CRangeInfo& r) { r.AlarmType[7] = 1; },
        [](CRangeInfo& r) { r.AlarmValue[6] = 1; },
        [](CRangeInfo& r) { r.AlarmHist[0] = 1; },
        [](CRangeInfo& r) { r.AlarmColor[4] = 0; },
        [](CRangeInfo& r) { r.AlarmRelayNo[5] = "0102"; },
        [](CRangeInfo& r) { r.DeltaFlag = 1; },
        [](CRangeInfo& r) { r.DeltaChannel = 3; },
        [](CRangeInfo& r) { r.Option = 1; },
    };
    int index = 0;
    for (const auto& change : changes) {
        CRangeInfo other = base;
        change(other);
        EXPECT_FALSE(base.IsEqual(other)) << "change " << index;
        ++index;
    }
}

TEST(CRangeInfo, CopyFromTakesEveryField)
{
    CRangeInfo source;
    source.LoggerChannel = 7;
    source.Mode = "RTD";
    source.AlarmRelayNo[7] = "R8";
    source.Option = 2;
    source.SetTitle("t");
    source.SetTagNo("g");
    CRangeInfo target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.LoggerChannel, 7);
    EXPECT_EQ(target.GetTitle(), "t");
    EXPECT_EQ(target.GetTagNo(), "g");
}

} // namespace
