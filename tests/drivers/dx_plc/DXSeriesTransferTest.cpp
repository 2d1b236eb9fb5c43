#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesTransfer.h"

#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace DXSeriesTransfer;

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    return fields;
}

TEST(DXSeriesTransfer, ModelNamesAndChannelCountsGiveTheModelIndex)
{
    struct Case {
        const char* name;
        int channels;
        int model;
    };
    const Case cases[] = { { "DX1000", 6, 11 }, { "dx1000", 6, 11 }, { "DX100P", 12, 3 }, { "DX200", 30, 8 },
        { "DX2000", 48, 19 }, { "DX2000", 6, -1 }, { "DX10", 2, -1 }, { "", 0, -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.model, ModelOf(c.name, c.channels)) << c.name << " " << c.channels;
}

TEST(DXSeriesTransfer, TheScanIntervalCommandFollowsTheModel)
{
    struct Case {
        int model;
        const char* interval;
        const char* command;
    };
    const Case cases[] = { { 4, "2s", "XV250ms" }, { 0, "1s", "XV250ms" }, { 4, "500ms", "XV500ms" },
        { 2, "1s", "XV1s" }, { 0, "1S", "XV1S" }, { 9, "1s", "XV1,NORMAL,250ms,20ms" },
        { 13, "25ms", "XV1,FAST,25ms,600Hz" }, { 10, "500ms", "XV1,NORMAL,500ms,20ms" },
        { 11, "125ms", "XV1,FAST,125ms,600Hz" }, { 19, "2s", "XV1,NORMAL,2s,20ms" },
        { 15, "25ms", "XV1,NORMAL,25ms,20ms" } };
    for (const Case& c : cases)
        EXPECT_EQ(c.command, ScanIntervalCommand(c.model, c.interval, "20ms")) << c.model << " " << c.interval;
}

TEST(DXSeriesTransfer, AlarmOutputFieldsAreJoinedAndSplitInTheRecordersOrders)
{
    std::string joined = "kept";
    EXPECT_FALSE(JoinAlarmOutputs("A0,A1,A2", "B0,B1,B2", joined));
    EXPECT_FALSE(JoinAlarmOutputs("A0,A1,A2,A3", "B0,B1", joined));
    EXPECT_EQ("kept", joined);
    ASSERT_TRUE(JoinAlarmOutputs("A0,A1,A2,A3", "B0,B1,B2,NORMAL", joined));
    EXPECT_EQ("A0,B0,B1,B2,A2,A3,A1", joined);
    std::string alarm;
    std::string relay;
    ASSERT_TRUE(AlarmOutputCommands(joined, alarm, relay));
    EXPECT_EQ("WO ALARM,A0,A3,A1,A2", alarm);
    EXPECT_EQ("WO RLY,B0,B1,B2,NORMAL", relay);
    EXPECT_FALSE(AlarmOutputCommands("A0,B0,B1,B2,A2,A3", alarm, relay));
}

TEST(DXSeriesTransfer, ChannelTextsAndUnsafeCharacters)
{
    std::string text = "kept";
    EXPECT_TRUE(ChannelSettingText("xb3,up", text));
    EXPECT_EQ("03,UP", text);
    EXPECT_FALSE(ChannelSettingText("XB01", text));
    EXPECT_FALSE(ChannelSettingText("X", text));
    EXPECT_EQ("03,UP", text);
    for (const char* unsafe : { "a\rb", "a\nb", "1;SR 1,SKIP" })
        EXPECT_TRUE(HasUnsafeCharacters(unsafe)) << unsafe;
    EXPECT_FALSE(HasUnsafeCharacters("01+02*K01"));
}

TEST(DXSeriesTransfer, ScaledIntegersTruncateButKeepWholeValues)
{
    struct Case {
        double value;
        int decimals;
        int scaled;
    };
    // 0.29 × 100 is 28.999… in binary; the recorder must get 29.
    const Case cases[] = { { 0.29, 2, 29 }, { 1.25, 1, 12 }, { -1.25, 1, -12 }, { 100.0, 0, 100 }, { -0.07, 2, -7 },
        { 1000.0, 1, 10000 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.scaled, ScaledInteger(c.value, c.decimals)) << c.value << " " << c.decimals;
}

TEST(DXSeriesTransfer, MathListingLines)
{
    CalcChannelRecord record;
    record.Mode = 1;
    record.Flp = 4;
    record.Max = 7.0;
    int index = -1;
    EXPECT_EQ(MathLine::Off, ParseMathLine("SO 31,OFF", 31, index, record));
    EXPECT_EQ(0, index);
    EXPECT_EQ(CalcChannelRecord(), record) << "off, Flp 2, maximum 100";

    ASSERT_EQ(MathLine::On, ParseMathLine("SO106,ON,01+02,-50,1000,1,^C  ", 101, index, record));
    EXPECT_EQ(5, index);
    EXPECT_EQ(1, record.Mode);
    EXPECT_EQ("01+02", record.Formula);
    EXPECT_EQ(1, record.Flp);
    EXPECT_DOUBLE_EQ(-5.0, record.Min);
    EXPECT_DOUBLE_EQ(100.0, record.Max);
    EXPECT_EQ("℃", record.Unit);

    for (const char* ignored : { "SO 32,ON,01,0,10,1", "SO 30,OFF", "SO 91,OFF", "EA", "SO" })
        EXPECT_EQ(MathLine::Ignored, ParseMathLine(ignored, 31, index, record)) << ignored;
}

TEST(DXSeriesTransfer, ConstantListingLines)
{
    int index = -1;
    std::string text;
    ASSERT_TRUE(ParseConstantLine("SKK05,1.5E3  ", index, text));
    EXPECT_EQ(4, index);
    EXPECT_EQ("1.5E3", text);
    for (const char* ignored : { "SKK00,1", "SKK61,1", "SKK01", "EA" })
        EXPECT_FALSE(ParseConstantLine(ignored, index, text)) << ignored;
}

TEST(DXSeriesTransfer, AlarmReplyLines)
{
    CDXSeriesRangeInfo record;
    record.AlarmType[1] = 2;
    struct Case {
        const char* line;
        bool math;
        bool taken;
        int level;
        int type;
        int value;
        const char* relay;
    };
    const Case cases[] = {
        { "SA03,2,ON,H,1500,ON,I01", false, true, 1, 1, 1500, "I01" },
        { "SA03,2,ON,r,-5,OFF", false, true, 1, 6, -5, "" },
        { "SA03,1,OFF", false, true, 0, 0, 0, "" },
        { "SA03,2,ON,X,7,OFF", false, true, 1, 2, 7, "" },
        { "SA101,1,ON,R,5,OFF", true, true, 0, 0, 0, "" },
        { "SA101,4,ON,L,5,ON,I11", true, true, 3, 2, 5, "I11" },
        { "SA03,9,OFF", false, false, 0, 0, 0, "" },
        { "SA03,0,OFF", false, false, 0, 0, 0, "" },
        { "SA03,2,ON", false, false, 0, 0, 0, "" },
        { "SA03,2,ON,H,1500", false, false, 0, 0, 0, "" },
        { "SA03,2,ON,H,1500,ON", false, false, 0, 0, 0, "" },
        { "SA03,2", false, false, 0, 0, 0, "" },
    };
    for (const Case& c : cases) {
        AlarmReply reply;
        ASSERT_EQ(c.taken, ParseAlarmReply(Fields(c.line), record, c.math, reply)) << c.line;
        if (!c.taken)
            continue;
        EXPECT_EQ(c.level, reply.Level) << c.line;
        EXPECT_EQ(c.type, reply.Type) << c.line;
        EXPECT_EQ(c.value, reply.Value) << c.line;
        EXPECT_EQ(c.relay, reply.Relay) << c.line;
    }
}

TEST(DXSeriesTransfer, RangeCommandsByChannelKind)
{
    CDXSeriesRangeInfo r;
    r.LoggerChannel = 3;
    r.Mode = "VOLT";
    r.RangeMin = -20005;
    r.RangeMax = 20000;
    EXPECT_EQ("SR 3,VOLT, 2V, -2000, 2000", RangeCommand(r, "2V", true)) << "÷10 toward zero";
    EXPECT_EQ("SR 3,VOLT, 2V, -20005, 20000", RangeCommand(r, "2V", false));
    r.Scale = 1;
    r.ScaleMin = -5;
    r.ScaleMax = 1000;
    r.ScalePoint = 1;
    r.Unit = "℃";
    EXPECT_EQ("SR 3,SCALE, VOLT, 2V, -2000, 2000, -5, 1000, 1,^C", RangeCommand(r, "2V", true));
    r.DeltaFlag = 1;
    r.DeltaChannel = 2;
    EXPECT_EQ("SR 3,DELTA,VOLT,2V,-2000,2000,2", RangeCommand(r, "2V", true));
    r.Mode = "SKIP";
    EXPECT_EQ("SR 3,SKIP", RangeCommand(r, "", false));
}

TEST(DXSeriesTransfer, FilterTextsAndModels)
{
    const char* const texts[] = { "OFF", "2S", "5S", "10S", "OFF" };
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(texts[code], FilterText(code)) << code;
    EXPECT_EQ(3, FilterCode("10S"));
    EXPECT_EQ(0, FilterCode("5s"));
    for (int model = 0; model < 20; ++model)
        EXPECT_EQ(model == 0 || model == 1 || model == 4 || model == 5, TakesFilter(model)) << model;
    EXPECT_TRUE(UsesVoltageRule(8, "VOLT"));
    EXPECT_FALSE(UsesVoltageRule(9, "VOLT"));
    EXPECT_FALSE(UsesVoltageRule(1, "TC"));
}

} // namespace
