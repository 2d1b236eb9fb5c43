#include "drivers/mx100/CMx100AoPwmInfo.h"
#include "drivers/mx100/CMx100DoInfo.h"
#include "drivers/mx100/CMx100RangeInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(Mx100DoInfo, EachTypeTakesItsDefaultsAndAnUnknownOneIsAnAlarmOutput)
{
    struct Case {
        int argument;
        int type;
        int deenergize;
    };
    for (const Case& c : { Case { 0x40, 0x40, 0 }, Case { 0x41, 0x41, 0 }, Case { 0x42, 0x42, 0 },
             Case { 0x43, 0x43, 1 }, Case { 0x44, 0x40, 0 }, Case { 0, 0x40, 0 } }) {
        CMx100DoInfo record;
        record.Deenergize = 1;
        record.Hold = 1;
        record.Init(c.argument);
        EXPECT_EQ(c.type, record.Type) << c.argument;
        EXPECT_EQ(c.deenergize, record.Deenergize) << c.argument;
        EXPECT_EQ(0, record.Hold) << c.argument;
    }
    EXPECT_EQ(0x40, CMx100DoInfo().Type);
}

TEST(Mx100AoPwmInfo, InitSetsTheTypesScaleAndTheCommonDefaults)
{
    struct Case {
        int argument;
        int type;
        int min;
        int max;
    };
    for (const Case& c : { Case { 0x20, 0x20, -10000, 10000 }, Case { 0x21, 0x21, -10000, 10000 },
             Case { 0x60, 0x60, 0, 100000 }, Case { 0x61, 0x61, 0, 100000 }, Case { 0, 0, -10000, 10000 },
             Case { 0x22, 0, -10000, 10000 } }) {
        CMx100AoPwmInfo record;
        record.RefChannel = 7;
        record.Range = 1;
        record.Hz = 50;
        record.PresetValue = 3;
        record.PowerOnMode = 1;
        record.ErrMode = 1;
        record.Init(c.argument);
        EXPECT_EQ(c.type, record.Type) << c.argument;
        EXPECT_EQ(c.min, record.Min) << c.argument;
        EXPECT_EQ(c.max, record.Max) << c.argument;
        EXPECT_EQ(1, record.RefChannel);
        EXPECT_EQ(0, record.Range);
        EXPECT_EQ(1, record.Hz);
        EXPECT_EQ(0, record.PresetValue);
        EXPECT_EQ(0, record.PowerOnMode);
        EXPECT_EQ(0, record.ErrMode);
    }
}

TEST(Mx100AoPwmInfo, LimitsByTypeAndRangeLeaveUnlistedOnesAndSkipNullOutputs)
{
    using Limits = void (CMx100AoPwmInfo::*)(int, int, int*, int*) const;
    struct Case {
        const char* what;
        Limits limits;
        int type;
        int range;
        int lower;
        int upper;
    };
    constexpr int kUntouched = 12345;
    const Case cases[] = {
        { "scale AO 10 V", &CMx100AoPwmInfo::GetScaleLimits, 0x20, 0, -10000, 10000 },
        { "scale AO 20 mA", &CMx100AoPwmInfo::GetScaleLimits, 0x21, 1, 0, 20000 },
        { "scale PWM", &CMx100AoPwmInfo::GetScaleLimits, 0x61, 1, 0, 100000 },
        { "scale AO range 2", &CMx100AoPwmInfo::GetScaleLimits, 0x21, 2, kUntouched, kUntouched },
        { "scale type 0", &CMx100AoPwmInfo::GetScaleLimits, 0, 0, kUntouched, kUntouched },
        { "cycle PWM", &CMx100AoPwmInfo::GetHzLimits, 0x60, 0, 1, 30000 },
        { "cycle AO", &CMx100AoPwmInfo::GetHzLimits, 0x21, 0, kUntouched, kUntouched },
        { "preset AO 10 V", &CMx100AoPwmInfo::GetPresetLimits, 0x21, 0, -11000, 11000 },
        { "preset AO 20 mA", &CMx100AoPwmInfo::GetPresetLimits, 0x20, 1, 0, 22000 },
        { "preset PWM", &CMx100AoPwmInfo::GetPresetLimits, 0x60, 1, 0, 100000 },
    };
    const CMx100AoPwmInfo record;
    for (const Case& c : cases) {
        int lower = kUntouched;
        int upper = kUntouched;
        (record.*c.limits)(c.type, c.range, &lower, &upper);
        EXPECT_EQ(c.lower, lower) << c.what;
        EXPECT_EQ(c.upper, upper) << c.what;
        (record.*c.limits)(c.type, c.range, nullptr, nullptr);
    }
    int upper = kUntouched;
    record.GetScaleLimits(0x21, 1, nullptr, &upper);
    EXPECT_EQ(20000, upper);
}

CMx100RangeInfo OwnFieldsSet()
{
    CMx100RangeInfo record;
    record.Mode = "TC";
    record.Range = "Type-K";
    record.RRJCFlag = 1;
    record.RRJCChannel = 12;
    record.Filter = 3;
    record.Burnout = 1;
    record.RjcType = 1;
    record.RjcValue = -50;
    return record;
}

TEST(Mx100RangeInfo, ANewRecordIsAVoltChannelOfTheUniversalModule)
{
    const CMx100RangeInfo record;
    EXPECT_EQ(9, record.LoggerType);
    EXPECT_EQ("VOLT", record.Mode);
    EXPECT_EQ("2V", record.Range);
    EXPECT_EQ(1, record.LoggerChannel);
    EXPECT_EQ(static_cast<int>(0xF0001C10u), record.ModuleType);
    EXPECT_EQ(-20000, record.RangeMin);
    EXPECT_EQ(20000, record.RangeMax);
    EXPECT_EQ(4, record.RangeFlp);
}

TEST(Mx100RangeInfo, CopyingTakesTheOwnFieldsOnlyFromAnMx100Record)
{
    const CMx100RangeInfo source = OwnFieldsSet();
    CMx100RangeInfo copied;
    copied.CopyFrom(source);
    EXPECT_EQ("Type-K", copied.Range);
    EXPECT_EQ(1, copied.RRJCFlag);
    EXPECT_EQ(12, copied.RRJCChannel);
    EXPECT_EQ(3, copied.Filter);
    EXPECT_EQ(1, copied.Burnout);
    EXPECT_EQ(1, copied.RjcType);
    EXPECT_EQ(-50, copied.RjcValue);

    CMx100RangeInfo assigned;
    assigned.Assign(source);
    EXPECT_EQ(-50, assigned.RjcValue);

    CRangeInfo plain;
    plain.Mode = "DI";
    CMx100RangeInfo fromPlain = OwnFieldsSet();
    fromPlain.CopyFrom(plain);
    EXPECT_EQ("DI", fromPlain.Mode) << "the base part of any record";
    EXPECT_EQ(3, fromPlain.Filter) << "a record of another family has no MX100 fields to give";
}

TEST(Mx100RangeInfo, TheOwnFieldsTakeNoPartInEquality)
{
    CMx100RangeInfo first = OwnFieldsSet();
    CMx100RangeInfo second = OwnFieldsSet();
    second.Filter = 9;
    EXPECT_TRUE(first.IsEqual(second));
    second.Range = "Type-J";
    EXPECT_FALSE(first.IsEqual(second));
}

} // namespace
