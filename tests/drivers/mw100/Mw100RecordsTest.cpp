#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mw100/CMw100DoInfo.h"
#include "drivers/mw100/CMw100RangeInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(Mw100Records, DoResetByType)
{
    struct Case {
        int type;
        int expectedType;
        int deenergize;
    };
    const Case cases[] = { { 64, 64, 0 }, { 65, 65, 0 }, { 66, 66, 0 }, { 67, 67, 1 }, { 68, 68, 0 }, { 69, 64, 0 },
        { 0, 64, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMw100DoInfo info;
        info.Hold = 1;
        info.Mode = 0;
        info.ReAlm = 1;
        info.DoComUseAlarm = 1;
        info.Reset(c.type);
        EXPECT_EQ(c.expectedType, info.Type);
        EXPECT_EQ(c.deenergize, info.Deenergize);
        EXPECT_EQ(0, info.Hold);
        EXPECT_EQ(1, info.Mode);
        EXPECT_EQ(0, info.ReAlm);
        EXPECT_EQ(0, info.DoComUseAlarm);
    }
}

TEST(Mw100Records, AoPwmResetKeepsThePendingOutput)
{
    struct Case {
        int type;
        int expectedType;
        int spanMin;
        int spanMax;
    };
    const Case cases[] = { { 32, 32, -10000, 10000 }, { 33, 33, -10000, 10000 }, { 96, 96, 0, 100000 },
        { 97, 97, 0, 100000 }, { 5, 0, -10000, 10000 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMw100AoPwmInfo info;
        info.OutputRequest = 2;
        info.OutputValue = 4500;
        info.Range = 1;
        info.Pulse = 7;
        info.RefChNo = 9;
        info.Reset(c.type);
        EXPECT_EQ(c.expectedType, info.Type);
        EXPECT_EQ(c.spanMin, info.SpanMin);
        EXPECT_EQ(c.spanMax, info.SpanMax);
        EXPECT_EQ(0, info.Range);
        EXPECT_EQ(1, info.Pulse);
        EXPECT_EQ(1, info.RefChNo);
        EXPECT_EQ(2, info.OutputRequest);
        EXPECT_EQ(4500, info.OutputValue);
    }
    CMw100AoPwmInfo fresh;
    EXPECT_EQ(33, fresh.Type);
}

TEST(Mw100Records, AoPwmLimitsByTypeAndRange)
{
    enum Which { Span, Pulse, Preset };
    struct Case {
        Which which;
        int type;
        int range;
        int min;
        int max;
    };
    const int untouched = 123;
    const Case cases[] = {
        { Span, 33, 0, -10000, 10000 },
        { Span, 32, 1, 4000, 20000 },
        { Span, 96, 1, 0, 100000 },
        { Span, -1, 7, -10000, 10000 },
        { Span, 33, 2, untouched, untouched },
        { Span, 0, 0, untouched, untouched },
        { Pulse, 97, 0, 1, 30000 },
        { Pulse, 33, 0, untouched, untouched },
        { Preset, 33, 0, -11000, 11000 },
        { Preset, 32, 1, 0, 22000 },
        { Preset, 96, 0, 0, 100000 },
        { Preset, 97, 2, untouched, untouched },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.which << " " << c.type << "/" << c.range);
        int min = untouched;
        int max = untouched;
        auto call = c.which == Span ? &CMw100AoPwmInfo::GetSpanLimits
            : c.which == Pulse      ? &CMw100AoPwmInfo::GetPulseLimits
                                    : &CMw100AoPwmInfo::GetPresetLimits;
        call(c.type, c.range, &min, &max);
        EXPECT_EQ(c.min, min);
        EXPECT_EQ(c.max, max);
        call(c.type, c.range, nullptr, nullptr);
    }
}

TEST(Mw100Records, ReferenceChannelText)
{
    CMw100AoPwmInfo info;
    info.RefChNo = 5;
    EXPECT_EQ("005", info.GetRefChannelText());
    info.RefChType = 1;
    EXPECT_EQ("A005", info.GetRefChannelText());
}

TEST(Mw100Records, ChannelRecordDefaultsAndCopies)
{
    CMw100RangeInfo source;
    EXPECT_EQ(10, source.LoggerType);
    EXPECT_EQ(static_cast<int>(0xF0001C10u), source.ModuleType);
    EXPECT_EQ(-20000, source.RangeMin);
    EXPECT_EQ(20000, source.RangeMax);
    EXPECT_EQ(10, source.AlarmDelay);
    source.Mode = "TC";
    source.AlarmValue[2] = 77;
    source.RRJCFlag = 1;
    source.RjcValue = 250;
    source.AlarmDelay = 3;

    CMw100RangeInfo assigned;
    assigned.Assign(source);
    EXPECT_TRUE(assigned.IsEqualFull(source));
    EXPECT_EQ(3, assigned.AlarmDelay);

    CMw100RangeInfo viaBase;
    static_cast<CRangeInfo&>(viaBase).CopyFrom(source);
    EXPECT_TRUE(viaBase.IsEqualFull(source));

    // A record of another family gives its base part only.
    CRangeInfo plain;
    plain.Mode = "RTD";
    CMw100RangeInfo fromPlain = source;
    fromPlain.CopyFrom(plain);
    EXPECT_EQ("RTD", fromPlain.Mode);
    EXPECT_EQ(3, fromPlain.AlarmDelay);
    EXPECT_EQ(250, fromPlain.RjcValue);
}

} // namespace
