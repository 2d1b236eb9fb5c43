#include "drivers/smartdac/SmartDacTransfer.h"

#include <gtest/gtest.h>

namespace zmotest {
namespace {

using namespace SmartDacTransfer;

CSmartDaqRangeInfo Analogue(const char* mode, const char* range)
{
    CSmartDaqRangeInfo r;
    r.ModuleType = 1;
    r.LoggerChannel = 101;
    r.Mode = mode;
    r.Range = range;
    r.RangeMin = -20000;
    r.RangeMax = 20000;
    return r;
}

TEST(SmartDacTransferLines, LabelsAndLineEnds)
{
    EXPECT_EQ("0101", Label(101, 101));
    EXPECT_EQ("0109-0202", Label(109, 202));
    EXPECT_EQ("004", ShortLabel(4, 4));
    EXPECT_EQ("001-003", ShortLabel(1, 3));
    EXPECT_EQ("A,B\r\n", Finished("A,B;;"));
    EXPECT_EQ("A\r\nB\r\n", Finished("A\r\nB\r\n")) << "an entry ending in a line feed is kept";
    EXPECT_EQ(23, Scaled(2.3, 1));
    EXPECT_EQ(-13, Scaled(-1.26, 1));
    EXPECT_EQ(29, Scaled(0.29, 2));
}

TEST(SmartDacTransferLines, AnalogueRangeForms)
{
    CSmartDaqRangeInfo r = Analogue("Volt", "2V");
    EXPECT_EQ("SRangeAI,0101,Volt,2V,Off,-20000,20000,0", RangeLine("0101", r, "2V"));

    r = Analogue("GS", "4-20mA");
    r.Scale = 2;
    r.ScalePoint = 1;
    r.ScaleMin = 0;
    r.ScaleMax = 1000;
    r.Unit = "mA";
    r.LowCutEnable = 1;
    r.LowCutTen = 2.5;
    EXPECT_EQ("SRangeAI,0101,GS,4-20mA,Scale,-20000,20000,0,1,0,1000,'mA',On,25", RangeLine("0101", r, "4-20mA"));
    r.LowCutEnable = 0;
    EXPECT_EQ("SRangeAI,0101,GS,4-20mA,Scale,-20000,20000,0,1,0,1000,'mA',Off", RangeLine("0101", r, "4-20mA"));
    r.Mode = "Volt";
    EXPECT_EQ("SRangeAI,0101,Volt,4-20mA,Scale,-20000,20000,0,1,0,1000,'mA'", RangeLine("0101", r, "4-20mA"));

    r.Scale = 3;
    r.LowCutEnable = 1;
    r.LowCutOut = 1;
    EXPECT_EQ("SRangeAI,0101,Volt,2V,Sqrt,-20000,20000,0,1,0,1000,'mA',On,25,Linear", RangeLine("0101", r, "2V"));
    r.Scale = 5;
    r.LogMin = 0.0015;
    r.LogMax = 1000;
    EXPECT_EQ("SRangeAI,0101,Volt,2V,LogT2,-20000,20000,0,1,1.50E-03,1.00E+03,'mA'", RangeLine("0101", r, "2V"));
    r.ModuleType = 4;
    EXPECT_EQ("SRangeAICurrent,0101,Volt,2V,Off,-20000,20000,0", RangeLine("0101", r, "2V"))
        << "current modules have no logarithmic scaling";
    r.Mode = "Skip";
    EXPECT_EQ("SRangeAICurrent,0101,Skip", RangeLine("0101", r, "2V"));
}

TEST(SmartDacTransferLines, OtherModuleForms)
{
    CSmartDaqRangeInfo r;
    r.LoggerChannel = 501;
    r.ModuleType = 10;
    r.Range = "4-20mA";
    r.RangeMin = 4000;
    r.RangeMax = 20000;
    r.AOType = 2;
    r.AOPresetStop = 1;
    EXPECT_EQ("SRangeAO,0501,ManualAO,AO_4-20mA,4000,20000,0\r\nSPresetAO,0501,Preset,Preset,Last\r\n",
        RangeLine("0501", r, "AO_4-20mA"));
    r.AOType = 0;
    EXPECT_EQ("SRangeAO,0501,Skip", RangeLine("0501", r, "AO_4-20mA"));

    r = CSmartDaqRangeInfo();
    r.ModuleType = 7;
    r.LoggerChannel = 109;
    r.Range = "Alarm";
    r.RangeMin = 0;
    r.RangeMax = 1;
    r.DOP6 = "励磁";
    r.DOP7 = "And";
    r.DOP8 = "非保持";
    r.DOP9 = "Off";
    EXPECT_EQ("SRangeDO,0109,Alarm,0,1,'',Energize,And,Nonhold,Off", RangeLine("0109", r, "x"));
    r.LoggerChannel = 108;
    r.Mode = "DI";
    r.Range = "-";
    EXPECT_EQ("SRangeDI,0108,DI,-,Off", RangeLine("0108", r, "-")) << "mixed channels 1 to 8 are inputs";
    r.LoggerChannel = 115;
    EXPECT_EQ("", RangeLine("0115", r, "-"));

    r = CSmartDaqRangeInfo();
    r.ModuleType = 9;
    r.Mode = "Pulse";
    r.RangeMin = 0;
    r.RangeMax = 200000;
    r.Filter = 1;
    r.Scale = 1;
    r.DeltaChannel = 3;
    EXPECT_EQ("SRangePulse,0301,PulseInput,LevelRange,On,Delta,0,200000,03", RangeLine("0301", r, "LevelRange"));
}

TEST(SmartDacTransferLines, ReferenceJunctionBurnOutAverage)
{
    CSmartDaqRangeInfo r = Analogue("TC", "K");
    r.RjcType = 1;
    r.RjcTemp = -1.26;
    r.BurnOut = 2;
    r.AverageNum = 3;
    EXPECT_EQ("SRjc,0101,External,-13", RjcLine("0101", r));
    EXPECT_EQ("SBurnOut,0101,Down", BurnOutLine("0101", r));
    EXPECT_EQ("SMoveAve,0101,On,4", MoveAveLine("0101", r));
    r.RjcType = 0;
    r.AverageNum = 0;
    EXPECT_EQ("SRjc,0101,Internal", RjcLine("0101", r));
    EXPECT_EQ("SMoveAve,0101,Off", MoveAveLine("0101", r));
    r.ModuleType = 5;
    EXPECT_EQ("", RjcLine("0101", r));
}

TEST(SmartDacTransferLines, AlarmsOfEachChannelKind)
{
    CSmartDaqRangeInfo r = Analogue("Volt", "2V");
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 100;
    r.AlarmHist[0] = 5;
    r.AlarmRelayNo[0] = "0304";
    r.AlarmType[1] = 2;
    r.AlarmRelayNo[1] = "020304";
    r.AlarmDoType[1] = 1;
    r.AlarmType[2] = 7;
    r.AlarmRelayNo[2] = "010304";
    EXPECT_EQ("SAlarmIO,0101,1,On,H,100,On,DO,0304;SAlarmIO,0101,2,On,L,0,On,SW,0304;"
              "SAlarmIO,0101,3,On,TH,0,On,Off;SAlarmIO,0101,4,Off;"
              "SAlmHysIO,0101,1,5;SAlmHysIO,0101,2,0;SAlmHysIO,0101,3,0",
        IoAlarmLine("0101", r, 2));
    r.Mode = "Skip";
    EXPECT_EQ(
        "SAlarmIO,0101,1,Off;SAlarmIO,0101,2,Off;SAlarmIO,0101,3,Off;SAlarmIO,0101,4,Off", IoAlarmLine("0101", r, 2));
    EXPECT_EQ("SAlarmMath,0003,1,On,H,100,On,DO,0304;SAlarmMath,0003,2,On,L,0,On,SW,0304;"
              "SAlarmMath,0003,3,On,TH,0,On,DO,0304;SAlarmMath,0003,4,Off",
        MathAlarmLine("0003", r));
    r.AlarmRelayNo[0].clear();
    EXPECT_EQ(0u, ComAlarmLine(4, r).find("SAlarmCom,005,1,On,H,100,On,Off;"));
    r.ModuleType = 6;
    EXPECT_EQ("", IoAlarmLine("0101", r, 2)) << "outputs have no alarms";
}

TEST(SmartDacTransferLines, TagsAndDefinitions)
{
    CSmartDaqRangeInfo r = Analogue("Volt", "2V");
    r.Title = "炉温";
    r.TagNo = "T-1";
    EXPECT_EQ("STagIO,0101,'\xE7\x82\x89\xE6\xB8\xA9','T-1'", TagLine("STagIO", "0101", r));

    MathChannelEntry math;
    math.Mode = 1;
    math.Formula = "0001+0002";
    math.Flp = 2;
    math.Min = 0.29;
    math.Max = 100;
    math.Unit = "℃";
    EXPECT_EQ("SRangeMath,001-003,On,Normal,'0001+0002',2,29,10000,'\xE2\x84\x83'", MathRangeLine("001-003", math));
    math.Mode = 0;
    EXPECT_EQ("SRangeMath,004,Off", MathRangeLine("004", math));
    ComChannelEntry com;
    com.Mode = 1;
    com.Flp = 1;
    com.Max = 10;
    EXPECT_EQ("SRangeCom,007,On,1,0,100,''", ComRangeLine("007", com));
    EXPECT_EQ("SKConst,5,1.5", ConstantLine(5, "1.5"));
}

TEST(SmartDacTransferRuns, MathEntriesEqualAtTheirDecimals)
{
    MathChannelEntry a;
    a.Mode = 1;
    a.Flp = 2;
    a.Min = 0.004;
    MathChannelEntry b = a;
    b.Min = 0.0049;
    EXPECT_TRUE(SameMathEntry(a, b));
    b.Min = 0.006;
    EXPECT_FALSE(SameMathEntry(a, b));
    a.Mode = b.Mode = 0;
    EXPECT_TRUE(SameMathEntry(a, b)) << "channels that are off are equal whatever they hold";
}

TEST(SmartDacTransferSafety, TextsThatWouldChangeACommand)
{
    const struct {
        const char* text;
        bool quotable;
        bool plain;
    } cases[] = {
        { "mA", true, true },
        { "℃", true, true },
        { "a,b", true, false },
        { "a'b", false, false },
        { "a;b", false, false },
        { "a\rb", false, false },
        { "a\nb", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.quotable, IsQuotable(c.text)) << c.text;
        EXPECT_EQ(c.plain, IsPlain(c.text)) << c.text;
    }
    CSmartDaqRangeInfo r = Analogue("Volt", "2V");
    EXPECT_TRUE(IsSendable(r, true));
    r.Unit = "V';ORec,1";
    EXPECT_FALSE(IsSendable(r, true));
    r = CSmartDaqRangeInfo();
    r.ModuleType = 10;
    r.AORefChannel = "0101";
    EXPECT_TRUE(IsSendable(r, true));
    r.AORefChannel = "01 1";
    EXPECT_FALSE(IsSendable(r, true)) << "a reference channel holds digits only";
    MathChannelEntry math;
    math.Formula = "0001';ORec,1";
    EXPECT_FALSE(IsSendable(math));
}

} // namespace
} // namespace zmotest
