#include "DxRecorderFixture.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zmotest::DxRecorderTest;
using zmotest::Lines;

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    return fields;
}

class DxRanges : public DxRecorderTest {
protected:
    CDXSeriesRangeInfo& Channel(int index) { return driver.Context().RangeInfo[static_cast<std::size_t>(index)]; }
    // Channel 3 in VOLT 2V at ±2 V, unscaled, no alarms, delay 10, filter 5 s.
    void SetVoltChannel()
    {
        CDXSeriesRangeInfo& r = Channel(2);
        r.Mode = "VOLT";
        r.Range = "2V";
        r.RangeMin = -20000;
        r.RangeMax = 20000;
        r.RangeFlp = 4;
        r.Filter = 2;
        r.AlarmDelay = 10;
    }
    CalcChannelTable TableWith(std::initializer_list<int> on)
    {
        CalcChannelTable table;
        for (int i : on) {
            CalcChannelRecord& record = table.Records[static_cast<std::size_t>(i)];
            record.Mode = 1;
            record.Formula = FormatText("01+0%d", i + 1);
            record.Flp = 1;
            record.Min = -5.0;
            record.Max = 100.0;
            record.Unit = "℃";
        }
        table.Constants[0] = "1.5";
        return table;
    }
};

TEST_F(DxRanges, AVoltChannelGoesWithTheModelsVoltageAndFilterRules)
{
    struct Case {
        int model;
        Lines sent;
    };
    const Case cases[] = {
        { 1, { "SR 3,VOLT, 2V, -2000, 2000", "SA 3,1,OFF;SA 3,2,OFF;SA 3,3,OFF;SA 3,4,OFF", "BD003,10", ";SF3,5S", "UD0" } },
        { 13, { "SR 3,VOLT, 2V, -20000, 20000", "SA 3,1,OFF;SA 3,2,OFF;SA 3,3,OFF;SA 3,4,OFF", "BD003,10", "", "UD0" } },
    };
    for (const Case& c : cases) {
        driver.SetTargetLogger(c.model);
        OpenRecorder();
        SetVoltChannel();
        ASSERT_TRUE(driver.SendRangeInfo(2)) << driver.GetErrorText();
        EXPECT_EQ(c.sent, Received()) << c.model;
        driver.Close();
    }
}

TEST_F(DxRanges, RangeCommandsAndAlarmForms)
{
    driver.SetTargetLogger(13);
    OpenRecorder();
    SetVoltChannel();
    CDXSeriesRangeInfo& r = Channel(2);
    r.Mode = "TC";
    r.Range = "TYPE K";
    r.AlarmType[1] = 1;
    r.AlarmValue[1] = 1500;
    r.AlarmRelayNo[1] = "I01";
    r.AlarmType[2] = 2;
    r.AlarmValue[2] = -30;
    r.AlarmRelayNo[2] = "OFF";
    ASSERT_TRUE(driver.SendRangeInfo(2)) << driver.GetErrorText();
    Lines sent = Received();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(0u, sent[0].rfind("SR 3,TC, K, ", 0)) << sent[0];
    EXPECT_EQ("SA 3,1,OFF;SA 3,2,ON,H,1500,ON,I01;SA 3,3,ON,L,-30,OFF;SA 3,4,OFF", sent[1]);

    r.AlarmRelayNo[1].clear();
    r.Mode = "DI";
    r.Range = "Unlisted";
    Mark();
    ASSERT_TRUE(driver.SendRangeInfo(2));
    sent = Received();
    EXPECT_EQ(0u, sent[0].rfind("SR 3,DI, Unlisted, ", 0)) << "a range without command text goes by its name";
    EXPECT_EQ("SA 3,1,OFF;SA 3,2,ON,H,1500,OFF;SA 3,3,ON,L,-30,OFF;SA 3,4,OFF", sent[1]);
}

TEST_F(DxRanges, AlarmValuesOfUnscaledVoltChannelsFollowTheVoltageRule)
{
    driver.SetTargetLogger(1);
    OpenRecorder();
    SetVoltChannel();
    Channel(2).AlarmType[0] = 1;
    Channel(2).AlarmValue[0] = 15005;
    ASSERT_TRUE(driver.SendRangeInfo(2));
    EXPECT_EQ("SA 3,1,ON,H,1500,OFF;SA 3,2,OFF;SA 3,3,OFF;SA 3,4,OFF", Received()[1]);
    Channel(2).Scale = 1;
    Mark();
    ASSERT_TRUE(driver.SendRangeInfo(2));
    EXPECT_EQ("SA 3,1,ON,H,15005,OFF;SA 3,2,OFF;SA 3,3,OFF;SA 3,4,OFF", Received()[1]) << "scaled values go as kept";
}

TEST_F(DxRanges, ARefusedLineNamesTheChannelsPosition)
{
    struct Case {
        const char* prefix;
        const char* message;
    };
    const Case cases[] = { { "SR", "CH3 SR 3,VOLT, 2V, -2000, 2000" }, { "SA", "CH3 SA 3,4,OFF" },
        { ";SF", "CH3  21 スキップ設定チャネルにアラームを設定しています。" } };
    driver.SetTargetLogger(1);
    OpenRecorder();
    SetVoltChannel();
    for (const Case& c : cases) {
        simulator.ReplyNext(c.prefix, "E1 021\r\n");
        EXPECT_FALSE(driver.SendRangeInfo(2)) << c.prefix;
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_EQ(21, driver.CheckConfiguration());
    }
}

TEST_F(DxRanges, TextsThatWouldBreakALineAreRefusedBeforeAnythingIsSent)
{
    driver.SetTargetLogger(13);
    OpenRecorder();
    SetVoltChannel();
    Channel(2).Unit = "V;SR 1,SKIP";
    EXPECT_FALSE(driver.SendRangeInfo(-1));
    EXPECT_EQ("CH3 送信できない文字があります。", driver.GetErrorText());
    EXPECT_TRUE(Received().empty());
}

TEST_F(DxRanges, NothingIsSentWhilePreparedOnARunningRecorder)
{
    Recorder().status = 6;
    OpenRecorder();
    ASSERT_TRUE(driver.PrepareMeasurement());
    Mark();
    EXPECT_TRUE(driver.SendRangeInfo(-1));
    EXPECT_TRUE(Received().empty());
}

TEST_F(DxRanges, RangeRepliesByKind)
{
    driver.SetTargetLogger(1);
    CDXSeriesRangeInfo r;
    ASSERT_TRUE(driver.ParseRangeReply(r, Fields("SR03,SCALE,VOLT,2V,-2000,2000,0,1000,1,^C")));
    EXPECT_EQ("VOLT", r.Mode);
    EXPECT_EQ("2V", r.Range);
    EXPECT_EQ(-20000, r.RangeMin);
    EXPECT_EQ(20000, r.RangeMax);
    EXPECT_EQ(4, r.RangeFlp);
    EXPECT_EQ(1, r.Scale);
    EXPECT_EQ(0, r.ScaleMin);
    EXPECT_EQ(1000, r.ScaleMax);
    EXPECT_EQ(1, r.ScalePoint);
    EXPECT_EQ("℃", r.Unit);

    ASSERT_TRUE(driver.ParseRangeReply(r, Fields("SR05,DELTA,tc,K,-2000,13700,2")));
    EXPECT_EQ("TC", r.Mode);
    EXPECT_EQ("TYPE K", r.Range);
    EXPECT_EQ(1, r.DeltaFlag);
    EXPECT_EQ(2, r.DeltaChannel);
    EXPECT_EQ(0, r.Scale);
    EXPECT_EQ(-2000, r.ScaleMin);
    EXPECT_EQ(1, r.ScalePoint);

    ASSERT_TRUE(driver.ParseRangeReply(r, Fields("SR05,SCALE,TC,K,-2000,13700,0,500,0,K")));
    EXPECT_EQ(0, r.DeltaFlag) << "a scaled channel is no difference channel";

    ASSERT_TRUE(driver.ParseRangeReply(r, Fields("SR01,VOLT,200mV,-2000,2000")));
    EXPECT_EQ("200mV", r.Range);
    EXPECT_EQ(-20000, r.RangeMin);
    EXPECT_EQ("mV", r.Unit);

    ASSERT_TRUE(driver.ParseRangeReply(r, Fields("SR01,SKIP")));
    EXPECT_EQ("SKIP", r.Mode);
    EXPECT_EQ("", r.Range);

    for (const char* refused : { "SR01", "SR01,VOLT,2V,0", "SR01,SCALE,VOLT,2V,0,1,0,1,0", "SR01,DELTA,TC,K,0,1" })
        EXPECT_FALSE(driver.ParseRangeReply(r, Fields(refused))) << refused;
}

TEST_F(DxRanges, ARefusedQueryAndALostLineNameTheChannel)
{
    driver.SetTargetLogger(13);
    OpenRecorder();
    simulator.ReplyNext("SA 3?", "E1 302\r\n");
    EXPECT_FALSE(driver.ReceiveRangeInfo(2));
    EXPECT_EQ("CH3 E1 302", driver.GetErrorText());
    EXPECT_EQ(302, driver.CheckConfiguration());
    simulator.CloseAfterBytes("BD 3?", 4);
    EXPECT_FALSE(driver.ReceiveRangeInfo(2));
    EXPECT_EQ("CH3 受信エラー", driver.GetErrorText());
    EXPECT_EQ(-8, driver.CheckConfiguration());
}

TEST_F(DxRanges, MathChannelsAreNumberedByFamily)
{
    struct Case {
        int model;
        std::vector<int> numbers;
        int last;
    };
    const Case cases[] = { { 15, { 100, 105 }, 106 }, { 1, { 30, 35 }, 36 } };
    for (const Case& c : cases) {
        driver.SetTargetLogger(c.model);
        driver.SetCalcEnable(true);
        driver.SetCalcTable(TableWith({ 0, 5 }));
        EXPECT_EQ(2, driver.GetCalcChannelMax());
        EXPECT_EQ(c.numbers[0], driver.Context().CalcChannelNo[0]);
        EXPECT_EQ(c.numbers[1], driver.Context().CalcChannelNo[1]);
        EXPECT_EQ(-1, driver.Context().CalcChannelNo[2]);
        EXPECT_EQ(c.last, driver.Context().LastMathChannel);
    }
    driver.SetCalcEnable(false);
    EXPECT_EQ(0, driver.GetCalcChannelMax());
}

TEST_F(DxRanges, MathSettingsGoAsTheFamilysChannels)
{
    struct Case {
        int model;
        const char* first;
        const char* second;
    };
    const Case cases[] = { { 1, "SO 31,ON,01+01,-50,1000,1,^C", "SO 32,OFF" },
        { 9, "SO 101,ON,01+01,-50,1000,1,^C", "SO 102,OFF" } };
    for (const Case& c : cases) {
        driver.SetTargetLogger(c.model);
        driver.SetCalcEnable(true);
        driver.SetCalcTable(TableWith({ 0 }));
        Mark();
        ASSERT_TRUE(driver.SendCalcSettings(0)) << driver.GetErrorText();
        const Lines sent = Received();
        const auto first = std::find(sent.begin(), sent.end(), "SKK1,1.5");
        ASSERT_GE(sent.end() - first, 4);
        EXPECT_EQ((Lines { "SKK1,1.5", c.first, c.second }), Lines(first, first + 3)) << c.model;
        EXPECT_EQ(driver.GetModelMathChannels() + 3, sent.end() - first) << "each math channel, UD0 and CC0";
        EXPECT_EQ("UD0", sent[sent.size() - 2]);
    }
}

TEST_F(DxRanges, MathListingsResetOrSetTheRecords)
{
    driver.SetTargetLogger(1);
    driver.SetCalcEnable(true);
    driver.SetCalcTable(TableWith({ 0, 1, 2 }));
    Recorder().mathLines = { "SO 31,OFF", "SO 32,ON,01*2,0,50", "SO 33,ON,01-02,-100,100,2,^C" };
    Recorder().unit.mathChannels = 2;
    Recorder().unit.constants[2] = "2.5E-1";
    ASSERT_TRUE(driver.ReceiveCalcSettings(60)) << driver.GetErrorText();
    CalcChannelTable table;
    driver.GetCalcTable(table);
    EXPECT_EQ(CalcChannelRecord(), table.Records[0]) << "off, Flp 2, maximum 100";
    EXPECT_EQ("01+02", table.Records[1].Formula) << "a line of five fields leaves the record";
    EXPECT_EQ(1, table.Records[2].Mode);
    EXPECT_DOUBLE_EQ(-1.0, table.Records[2].Min);
    EXPECT_EQ("℃", table.Records[2].Unit);
    EXPECT_EQ("", table.Constants[0]);
    EXPECT_EQ("2.5E-1", table.Constants[1]);

    driver.SetCalcEnable(false);
    ASSERT_TRUE(driver.ReceiveCalcSettings(3));
    driver.GetCalcTable(table);
    EXPECT_EQ(0, table.Records[2].Mode);
    EXPECT_EQ("", table.Records[2].Formula);
    EXPECT_EQ(0, simulator.Connections() - 1) << "nothing read with math off";
}

TEST_F(DxRanges, AMathRecordWithoutAChannelIsNeitherSentNorRead)
{
    driver.SetTargetLogger(9);
    driver.SetCalcChannelMax(1);
    OpenRecorder();
    ASSERT_EQ(-1, driver.Context().CalcChannelNo[0]);
    const int math = driver.GetChannelMax();
    EXPECT_TRUE(driver.SendRangeInfo(math));
    EXPECT_TRUE(driver.ReceiveRangeInfo(math));
    EXPECT_EQ((Lines { "UD0" }), Received());
}

TEST_F(DxRanges, AMathChannelBeyondTheListedOnesIsReadToTheEndOfItsListing)
{
    driver.SetTargetLogger(1);
    driver.SetCalcChannelMax(1);
    OpenRecorder();
    driver.Context().CalcChannelNo[0] = 35;
    driver.Context().LastMathChannel = 33;
    const int math = driver.GetChannelMax();
    EXPECT_TRUE(driver.ReceiveRangeInfo(math));
    EXPECT_EQ((Lines { "SO 36?" }), Received());
    EXPECT_TRUE(driver.ReceiveRangeInfo(0)) << "the next query reads its own answer: " << driver.GetErrorText();
}

void ExpectSameChannel(const CDXSeriesRangeInfo& sent, const CDXSeriesRangeInfo& read, int index)
{
    EXPECT_EQ(sent.Mode, read.Mode) << index;
    EXPECT_EQ(sent.Range, read.Range) << index;
    if (sent.Mode == "SKIP")
        return;
    EXPECT_EQ(sent.RangeMin, read.RangeMin) << index;
    EXPECT_EQ(sent.RangeMax, read.RangeMax) << index;
    EXPECT_EQ(sent.RangeFlp, read.RangeFlp) << index;
    EXPECT_EQ(sent.Scale, read.Scale) << index;
    EXPECT_EQ(sent.ScaleMin, read.ScaleMin) << index;
    EXPECT_EQ(sent.ScaleMax, read.ScaleMax) << index;
    EXPECT_EQ(sent.ScalePoint, read.ScalePoint) << index;
    EXPECT_EQ(sent.Unit, read.Unit) << index;
    EXPECT_EQ(sent.DeltaFlag, read.DeltaFlag) << index;
    EXPECT_EQ(sent.DeltaChannel, read.DeltaChannel) << index;
    EXPECT_EQ(sent.AlarmDelay, read.AlarmDelay) << index;
    EXPECT_EQ(sent.Filter, read.Filter) << index;
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(sent.AlarmType[level], read.AlarmType[level]) << index << " " << level;
        EXPECT_EQ(sent.AlarmValue[level], read.AlarmValue[level]) << index << " " << level;
        EXPECT_EQ(sent.AlarmRelayNo[level], read.AlarmRelayNo[level]) << index << " " << level;
    }
}

TEST_F(DxRanges, ChannelsAndMathWrittenAndReadBackAreTheSame)
{
    driver.SetTargetLogger(1);
    Recorder().unit.mathChannels = 8;
    Recorder().unit.firstMathChannel = 31;
    driver.SetCalcEnable(true);
    const CalcChannelTable table = TableWith({ 0, 2 });
    driver.SetCalcTable(table);
    OpenRecorder();
    driver.RebuildMathChannels();
    ASSERT_TRUE(driver.SendCalcSettings(0)) << driver.GetErrorText();

    CDXSeriesRangeInfo& plain = Channel(0);
    plain.Mode = "VOLT";
    plain.Range = "2V";
    plain.RangeMin = -15000;
    plain.RangeMax = 20000;
    plain.RangeFlp = 4;
    plain.ScaleMin = -15000;
    plain.ScaleMax = 20000;
    plain.ScalePoint = 4;
    plain.Unit = "V";
    plain.AlarmType[0] = 1;
    plain.AlarmValue[0] = 15000;
    plain.AlarmRelayNo[0] = "I01";
    plain.AlarmType[3] = 6;
    plain.AlarmValue[3] = 120;
    plain.AlarmDelay = 30;
    plain.Filter = 3;
    CDXSeriesRangeInfo& scaled = Channel(1);
    scaled.Mode = "TC";
    scaled.Range = "TYPE K";
    scaled.RangeMin = -2000;
    scaled.RangeMax = 13700;
    scaled.RangeFlp = 1;
    scaled.Scale = 1;
    scaled.ScaleMin = -100;
    scaled.ScaleMax = 5000;
    scaled.ScalePoint = 1;
    scaled.Unit = "℃";
    scaled.AlarmType[1] = 2;
    scaled.AlarmValue[1] = -50;
    scaled.Filter = 1;
    CDXSeriesRangeInfo& delta = Channel(2);
    delta.Mode = "TC";
    delta.Range = "TYPE K";
    delta.RangeMin = -1000;
    delta.RangeMax = 1000;
    delta.RangeFlp = 1;
    delta.ScaleMin = -1000;
    delta.ScaleMax = 1000;
    delta.ScalePoint = 1;
    delta.Unit = "℃";
    delta.DeltaFlag = 1;
    delta.DeltaChannel = 2;
    delta.AlarmType[2] = 3;
    delta.AlarmValue[2] = 25;
    Channel(3).Mode = "SKIP";
    Channel(3).Range.clear();
    CDXSeriesRangeInfo& math = Channel(4);
    math.RangeMin = -50;
    math.RangeMax = 1000;
    math.RangeFlp = 1;
    math.Unit = "℃";
    math.AlarmType[0] = 2;
    math.AlarmValue[0] = 10;
    math.AlarmDelay = 20;
    Channel(5) = math;
    Channel(5).AlarmType[0] = 1;
    Channel(5).AlarmRelayNo[0] = "I02";

    std::vector<CDXSeriesRangeInfo> sent(6);
    for (int i = 0; i < 6; ++i)
        sent[static_cast<std::size_t>(i)].Assign(Channel(i));
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();

    for (int i = 0; i < 6; ++i) {
        const int number = Channel(i).LoggerChannel;
        Channel(i).Assign(CDXSeriesRangeInfo());
        Channel(i).LoggerChannel = number;
    }
    driver.Context().CalcTable = CalcChannelTable();
    ASSERT_TRUE(driver.ReceiveRangeInfo(-1)) << driver.GetErrorText();
    ASSERT_TRUE(driver.ReceiveCalcSettings(60)) << driver.GetErrorText();
    for (int i = 0; i < 6; ++i) {
        if (i >= 4) {
            Channel(i).Mode = sent[static_cast<std::size_t>(i)].Mode;
            Channel(i).Range = sent[static_cast<std::size_t>(i)].Range;
            Channel(i).ScaleMin = sent[static_cast<std::size_t>(i)].ScaleMin;
            Channel(i).ScaleMax = sent[static_cast<std::size_t>(i)].ScaleMax;
            Channel(i).ScalePoint = sent[static_cast<std::size_t>(i)].ScalePoint;
        }
        ExpectSameChannel(sent[static_cast<std::size_t>(i)], Channel(i), i);
    }
    CalcChannelTable read;
    driver.GetCalcTable(read);
    EXPECT_EQ(table.Records, read.Records);
    EXPECT_EQ(table.Constants[0], read.Constants[0]);
}

} // namespace
