#include "drivers/smartdac/SmartDacReadBack.h"
#include "drivers/smartdac/CSmartDaq.h"

#include <gtest/gtest.h>

namespace zmotest {
namespace {

using namespace SmartDacReadBack;

class ReadBack : public testing::Test {
protected:
    CSmartDaqRangeInfo Read(int moduleType, const std::string& reply, int channel = 101)
    {
        CSmartDaqRangeInfo r;
        r.ModuleType = moduleType;
        r.LoggerChannel = channel;
        r.Reset();
        ApplyRangeReply(Split(reply), driver.Context().RangeDefinitions, r);
        return r;
    }

    CSmartDaq driver;
};

TEST_F(ReadBack, AnalogueInputPlainForm)
{
    CSmartDaqRangeInfo r;
    r.ModuleType = 1;
    r.ScaleMin = 7;
    r.LowCutEnable = 1;
    ApplyRangeReply(Split("SRangeAI,0101,Volt,2V,Off,-20000,20000,0"), driver.Context().RangeDefinitions, r);
    EXPECT_EQ("Volt", r.Mode);
    EXPECT_EQ("2V", r.Range);
    EXPECT_EQ(4, r.RangeFlp);
    EXPECT_EQ("V", r.Unit);
    EXPECT_EQ(-20000, r.RangeMin);
    EXPECT_EQ(20000, r.RangeMax);
    EXPECT_EQ(0, r.Scale);
    EXPECT_EQ(0, r.Bias);
    EXPECT_EQ(0, r.ScaleMin);
    EXPECT_EQ(0, r.LowCutEnable);
}

TEST_F(ReadBack, LowCutOfTheScaleAndSqrtForms)
{
    CSmartDaqRangeInfo r = Read(1, "SRangeAI,0101,GS,4-20mA,Scale,4000,20000,0,1,0,1000,'mA',On,25");
    EXPECT_EQ(2, r.Scale);
    EXPECT_EQ(3, r.RangeFlp);
    EXPECT_EQ(1, r.LowCutEnable);
    EXPECT_DOUBLE_EQ(2.5, r.LowCutTen);
    EXPECT_EQ(0, r.LowCutOut);
    EXPECT_EQ("mA", r.Unit);
    r = Read(1, "SRangeAI,0101,GS,4-20mA,Sqrt,4000,20000,0,1,0,1000,'mA',On,25,Linear");
    EXPECT_EQ(3, r.Scale);
    EXPECT_EQ(1, r.LowCutOut);
    r = Read(1, "SRangeAI,0101,Volt,2V,Scale,-20000,20000,0,1,0,1000,'\xE2\x84\x83'");
    EXPECT_EQ("℃", r.Unit) << "the unit comes back in the program's code page without quotes";
    EXPECT_EQ(0, r.LowCutEnable);
}

TEST_F(ReadBack, FormsOfTheOtherModules)
{
    CSmartDaqRangeInfo r = Read(9, "SRangePulse,0301,Skip", 301);
    EXPECT_EQ("Skip", r.Mode);
    EXPECT_EQ("", r.Range);
    r = Read(9, "SRangePulse,0301,PulseInput,ContactRange,On,Delta,0,200000,03", 301);
    EXPECT_EQ("Pulse", r.Mode);
    EXPECT_EQ("Contact", r.Range);
    EXPECT_EQ(1, r.Filter);
    EXPECT_EQ(3, r.DeltaChannel);
    r = Read(10, "SRangeAO,0501,ManualAO,AO_4-20mA,4000,20000,12000", 501);
    EXPECT_EQ("Manual", r.Mode);
    EXPECT_EQ(2, r.AOType);
    EXPECT_EQ("4-20mA", r.Range);
    EXPECT_EQ(12000, r.AOPreset);
    r = Read(10, "SRangeAO,0501,Trans,AO_0-20mA,0,20000,0,Math,0012", 501);
    EXPECT_EQ(1, r.AOType);
    EXPECT_EQ(1, r.AORefChannelType);
    EXPECT_EQ("0012", r.AORefChannel);
    r = Read(6, "SRangeDO,0201,Manual,0,1,'',Energize,And,Hold,Off", 201);
    EXPECT_EQ("DO", r.Mode);
    EXPECT_EQ("Manual", r.Range);
    EXPECT_EQ("励磁", r.DOP6);
    EXPECT_EQ("保持", r.DOP8);
    r = Read(5, "SRangeDI,0201,DI,DI,Scale,0,1,1,0,100,'kg'", 201);
    EXPECT_EQ(2, r.Scale);
    EXPECT_EQ(100, r.ScaleMax);
    EXPECT_EQ("kg", r.Unit);
}

TEST_F(ReadBack, AlarmLinesChangeOnlyTheirLevels)
{
    CSmartDaqRangeInfo r;
    r.Reset();
    const char* lines[] = { "SAlarmIO,0101,1,On,h,150,0,DO,0304", "SAlarmIO,0101,3,On,TL,-5,0,Off",
        "SAlarmIO,0101,0,On,H,1,0,DO,0101", "SAlarmIO,0101,5,On,H,1,0,DO,0101", "SAlarmIO,0101" };
    for (const char* line : lines)
        ApplyAlarmLine(Split(line), r, false);
    EXPECT_EQ(1, r.AlarmType[0]);
    EXPECT_EQ(150, r.AlarmValue[0]);
    EXPECT_EQ("0304", r.AlarmRelayNo[0]);
    EXPECT_EQ(0, r.AlarmType[1]);
    EXPECT_EQ(8, r.AlarmType[2]);
    EXPECT_EQ("", r.AlarmRelayNo[2]);
    EXPECT_EQ(0, r.AlarmType[3]);
    ApplyAlarmLine(Split("SAlarmCom,001,2,On,DH,1,0,SW,0101"), r, true);
    EXPECT_EQ(0, r.AlarmType[1]) << "communication channels know no difference alarms";
    ApplyHysteresisLine(Split("SAlmHysIO,0101,2,7"), r);
    ApplyHysteresisLine(Split("SAlmHysIO,0101,3,7,9"), r);
    EXPECT_EQ(7, r.AlarmHist[1]);
    EXPECT_EQ(0, r.AlarmHist[2]);
}

TEST_F(ReadBack, CommonReplies)
{
    CSmartDaqRangeInfo r;
    ApplyRjcReply(Split("SRjc,0101,External,23"), r);
    EXPECT_EQ(1, r.RjcType);
    EXPECT_DOUBLE_EQ(2.3, r.RjcTemp);
    ApplyBurnOutReply(Split("SBurnOut,0101,Up"), r);
    EXPECT_EQ(1, r.BurnOut);
    ApplyBurnOutReply(Split("SBurnOut,0101,Down,x"), r);
    EXPECT_EQ(1, r.BurnOut) << "exactly three fields";
    ApplyMoveAveReply(Split("SMoveAve,101,On,4"), r);
    EXPECT_EQ(3, r.AverageNum);
    ApplyTagReply(Split("STagIO,101,'\xE7\x82\x89,1','T-1'"), r);
    EXPECT_EQ("炉,1", r.Title);
    EXPECT_EQ("T-1", r.TagNo);
}

TEST_F(ReadBack, MovingAverageCountsAreKeptInTheSettingsRange)
{
    struct Case {
        const char* reply;
        int averageNum;
    };
    const Case cases[] = {
        { "SMoveAve,001,On,-2147483648", 0 },
        { "SMoveAve,001,On,2147483647", 100 },
        { "SMoveAve,001,On,99999999999999", 100 },
        { "SMoveAve,001,On,101", 100 },
        { "SMoveAve,001,On,0", 0 },
        { "SMoveAve,001,Off,50", 0 },
    };
    for (const Case& c : cases) {
        CSmartDaqRangeInfo r;
        r.AverageNum = 7;
        ApplyMoveAveReply(Split(c.reply), r);
        EXPECT_EQ(c.averageNum, r.AverageNum) << c.reply;
    }
}

TEST_F(ReadBack, MathConstantAndComTables)
{
    MathChannelTable math;
    math.ChNum = 10;
    ApplyMathSetting("SRangeMath,003,On,Normal,'0001+0002',1,0,1000,'\xE2\x84\x83'", math);
    EXPECT_EQ(1, math.Entries[2].Mode);
    EXPECT_EQ("0001+0002", math.Entries[2].Formula);
    EXPECT_EQ(1, math.Entries[2].Flp);
    EXPECT_DOUBLE_EQ(0.0, math.Entries[2].Min);
    EXPECT_DOUBLE_EQ(100.0, math.Entries[2].Max);
    EXPECT_EQ("℃", math.Entries[2].Unit);
    ApplyMathSetting("SRangeMath,004,On,Normal,'MAX(0001,0002)',2,0,100,''", math);
    EXPECT_EQ("MAX(0001,0002)", math.Entries[3].Formula) << "commas inside quotes stay in the field";
    const MathChannelTable before = math;
    for (const char* line : { "SRangeMath,000,On,Normal,'1',1,0,1,''", "SRangeMath,011,Off", "SRangeMath,5",
             "SRangeMath,-2147483648,On,Normal,'1',1,0,1,''" })
        ApplyMathSetting(line, math);
    for (int e = 0; e < 10; ++e)
        EXPECT_EQ(before.Entries[e].Mode, math.Entries[e].Mode) << e;
    ApplyConstant("SKConst,5,1.5", math);
    ApplyConstant("SKConst,0,9", math);
    ApplyConstant("SKConst,101,9", math);
    ApplyConstant("SKConst,-2147483648,9", math);
    EXPECT_EQ("1.5", math.Constants[4]);
    EXPECT_EQ("", math.Constants[0]);
    EXPECT_EQ("", math.Constants[99]);

    ComChannelTable com;
    com.ChNum = 2;
    ApplyComSetting("SRangeCom,002,On,2,-50,50,'kPa'", com);
    EXPECT_EQ(1, com.Entries[1].Mode);
    EXPECT_DOUBLE_EQ(-0.5, com.Entries[1].Min);
    EXPECT_EQ("kPa", com.Entries[1].Unit);
    ApplyComSetting("SRangeCom,002,On,2", com);
    EXPECT_EQ(0, com.Entries[1].Mode) << "too few fields turn the channel off";
}

} // namespace
} // namespace zmotest
