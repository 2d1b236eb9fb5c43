#include "drivers/smartdac/CSmartDaqChInfo.h"
#include "drivers/smartdac/CSmartDaqChannelInfo.h"
#include "drivers/smartdac/CSmartDaqDevOpt.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "drivers/common/DoOutputRequest.h"
#include "drivers/smartdac/MathChannelTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SmartDaqRangeInfo, NewRecordHoldsTheFamilyDefaults)
{
    const CSmartDaqRangeInfo record;
    EXPECT_DOUBLE_EQ(-2.0, record.GetRangeMin());
    EXPECT_DOUBLE_EQ(2.0, record.GetRangeMax());
    EXPECT_EQ("Volt", record.Mode);
    EXPECT_EQ("2V", record.Range);
    EXPECT_EQ(18, record.LoggerType);
    for (COLORREF color : record.AlarmColor)
        EXPECT_EQ(255u, color);
}

TEST(SmartDaqRangeInfo, ScaleAndAlarmSettersFollowTheScalingKind)
{
    CSmartDaqRangeInfo record;
    record.Scale = 4;
    record.ScaleMin = 7;
    record.SetScaleMin(0.001);
    EXPECT_EQ(0.001, record.LogMin);
    EXPECT_EQ(7, record.ScaleMin);

    record.Scale = 2;
    record.ScalePoint = 1;
    record.SetScaleMin(-2.25);
    EXPECT_EQ(-23, record.ScaleMin);
    record.SetScaleMax(2.25);
    EXPECT_EQ(23, record.ScaleMax);

    record.Scale = 0;
    record.RangeFlp = 2;
    record.SetAlarmValue(0, 1.25);
    EXPECT_EQ(125, record.AlarmValue[0]);
    EXPECT_DOUBLE_EQ(1.25, record.GetAlarmValue(0));

    record.Scale = 5;
    record.SetAlarmValue(0, 1.25);
    EXPECT_EQ(1.25, record.LogAlarmValue[0]);
    EXPECT_EQ(125, record.AlarmValue[0]);
    EXPECT_EQ(1.25, record.GetAlarmValue(0));
}

TEST(SmartDaqRangeInfo, CopiesCompareEqualInFullAndResetKeepsWhatItShould)
{
    CSmartDaqRangeInfo record;
    record.Mode = "TC";
    record.Range = "K";
    record.Unit = "℃";
    record.AlarmType[2] = 1;
    record.AlarmValue[2] = 55;
    record.DeltaChannel = 101;
    record.LogAlarmValue[3] = 0.5;
    record.AORefChannel = "0102";
    record.DOP7 = "x";
    record.Title = "炉";
    record.TagNo = "T1";
    CSmartDaqRangeInfo copy;
    copy.CopyFrom(record);
    EXPECT_TRUE(copy.IsEqualFull(record));
    copy.RjcTemp = 0.25;
    EXPECT_TRUE(copy.IsEqual(record));
    EXPECT_FALSE(copy.IsEqualFull(record));

    record.Reset();
    EXPECT_EQ("TC", record.Mode);
    EXPECT_EQ("K", record.Range);
    EXPECT_EQ("x", record.DOP7);
    EXPECT_EQ("炉", record.Title);
    EXPECT_EQ("T1", record.TagNo);
    EXPECT_EQ("", record.Unit);
    EXPECT_EQ(0, record.AlarmType[2]);
    EXPECT_EQ(0, record.AlarmValue[2]);
    EXPECT_EQ(0, record.DeltaChannel);
    EXPECT_EQ(0.0, record.LogAlarmValue[3]);
    EXPECT_EQ("", record.AORefChannel);
}

TEST(SmartDaqChInfo, NumbersAndCounts)
{
    CSmartDaqChInfo measure;
    std::memcpy(measure.Number, "0101", 4);
    CSmartDaqChInfo math;
    std::memcpy(math.Number, "A012", 4);
    math.Status = 'D';
    EXPECT_EQ(101, measure.GetNumber());
    EXPECT_EQ(12, math.GetNumber());
    CSmartDaqChannelInfo list;
    list.MeasureChannels = { measure, math };
    list.MathChannels = { math, measure };
    EXPECT_EQ(2, list.CountMeasureOn());
    EXPECT_EQ(1, list.CountMathOn());
    list.Clear();
    EXPECT_TRUE(list.MeasureChannels.empty());
}

TEST(SmartDaqDevOpt, FreshOptionsHaveNoUxOrCr)
{
    CSmartDaqDevOpt options;
    EXPECT_FALSE(options.HasUX());
    EXPECT_FALSE(options.HasCR());
    options.UX1 = "1";
    options.UX2 = "2";
    EXPECT_TRUE(options.HasUX());
    EXPECT_EQ("/U120", options.GetUXCode());
}

TEST(DoOutputRequest, LongChannelTextsKeepNineCharacters)
{
    const DoOutputRequest cleared;
    EXPECT_EQ("", cleared.GetChannel());
    EXPECT_EQ(0, cleared.Value);
    EXPECT_EQ("123456789", DoOutputRequest("1234567890AB", 1).GetChannel());
    EXPECT_EQ("0101", DoOutputRequest("0101", 1).GetChannel());
}

TEST(MathChannelTable, NewTableDefaults)
{
    const MathChannelTable table;
    EXPECT_EQ(200, table.ChNum);
    EXPECT_EQ(2, table.Entries[199].Flp);
    EXPECT_EQ(100.0, table.Entries[0].Max);
}

} // namespace
