#include "DxRecorderFixture.h"

#include "drivers/dx_plc/SettingTexts.h"
#include "support/AdvancingClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zmotest::DxRecorderTest;
using zmotest::Lines;

class DxUnitSettings : public DxRecorderTest {
protected:
    // What the recorder answers to the model query.
    void RecorderModel(const char* name, int channels)
    {
        Recorder().unit.modelName = name;
        Recorder().unit.channels = channels;
    }
    void UseModel(const char* name, int channels, int model)
    {
        RecorderModel(name, channels);
        driver.SetTargetLogger(model);
    }
    SettingTexts Texts()
    {
        SettingTexts texts;
        driver.GetSettingTexts(texts);
        return texts;
    }
};

TEST_F(DxUnitSettings, TheModelQuerySetsModelChannelsAndOptions)
{
    UseModel("DX1000", 6, 0);
    Recorder().unit.mathOption = 24;
    Recorder().unit.extChannelOption = 3;
    ASSERT_TRUE(driver.QueryModel()) << driver.GetErrorText();
    EXPECT_EQ(11, driver.GetTargetLogger());
    EXPECT_EQ(6, driver.GetChannelMax());
    EXPECT_EQ(6, driver.GetChannelNumber(5));
    EXPECT_EQ(24, driver.Context().MathOption);
    EXPECT_EQ(3, driver.Context().ExtChannelOption);
    EXPECT_FALSE(driver.IsConnected()) << "the line it opened is closed again";

    Recorder().unit.modelName = "DX3000";
    ASSERT_TRUE(driver.QueryModel());
    EXPECT_EQ(11, driver.GetTargetLogger()) << "an unknown model keeps the model";
}

TEST_F(DxUnitSettings, AModelQueryAnsweredOtherwiseFails)
{
    OpenRecorder();
    simulator.ReplyNext("_C", "E1 302\r\n");
    EXPECT_FALSE(driver.QueryModel());
    EXPECT_EQ("", driver.GetErrorText());
    EXPECT_TRUE(driver.IsConnected()) << "the line it did not open stays";
    simulator.CloseAfterBytes("_C", 8);
    EXPECT_FALSE(driver.QueryModel());
    EXPECT_EQ("Receive error.[_C]", driver.GetErrorText());
}

TEST_F(DxUnitSettings, AnIntervalQueryAnsweredByAnErrorEndsTheReadWithoutAMessage)
{
    UseModel("DX100", 2, 0);
    simulator.ReplyNext("XV?", "E1 302\r\n");
    EXPECT_FALSE(driver.ReadUnitSettings());
    EXPECT_EQ("", driver.GetErrorText());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(DxUnitSettings, TheDefaultIntervalIsKeptOnlyByTheModelsThatReportIt)
{
    struct Case {
        const char* name;
        int channels;
        const char* listed;
        const char* interval;
    };
    const Case cases[] = { { "DX100", 2, "250ms", "1s" }, { "DX100", 2, "500ms", "500MS" },
        { "DX100", 6, "250ms", "250MS" }, { "DX2000", 8, "1,NORMAL,250ms,20ms", "1s" },
        { "DX2000", 10, "1,NORMAL,250ms,20ms", "250MS" } };
    for (const Case& c : cases) {
        RecorderModel(c.name, c.channels);
        Recorder().unit.interval = c.listed;
        SettingTexts texts;
        texts.XVSetData = "1s";
        driver.SetSettingTexts(texts);
        ASSERT_TRUE(driver.ReadUnitSettings()) << c.name << driver.GetErrorText();
        EXPECT_EQ(c.interval, Texts().XVSetData) << c.name << " " << c.channels << " " << c.listed;
    }
}

TEST_F(DxUnitSettings, TheWriteSendsTheModelsCommandsEachAcknowledged)
{
    UseModel("DX200", 4, 4);
    SettingTexts texts;
    texts.XVSetData = "2s";
    texts.XISetData = "AUTO";
    texts.XASetData = "HOLD";
    for (int k = 0; k < 4; ++k) {
        texts.XBSetData[static_cast<std::size_t>(k)] = "0" + std::to_string(k + 1) + ",UP";
        texts.XJSetData[static_cast<std::size_t>(k)] = "0" + std::to_string(k + 1) + ",INTERNAL";
    }
    driver.SetSettingTexts(texts);
    ASSERT_TRUE(driver.WriteUnitSettings()) << driver.GetErrorText();
    EXPECT_EQ((Lines { "IF255.255.255.255", "IS0", "DS1", "XV250ms", "XIAUTO", "XAHOLD", "XB01,UP", "XJ01,INTERNAL",
                  "XB02,UP", "XJ02,INTERNAL", "XB03,UP", "XJ03,INTERNAL", "XB04,UP", "XJ04,INTERNAL", "XE STORE", "DS0",
                  "CC0" }),
        simulator.Received());
}

TEST_F(DxUnitSettings, ALargerModelWritesItsAlarmOutputsAndIntegrationCounts)
{
    UseModel("DX1000", 2, 9);
    SettingTexts texts;
    texts.XVSetData = "1s";
    texts.XISetData = "20MS";
    texts.XASetData = "A0,B0,B1,B2,A2,A3,A1";
    texts.WHMeSetData = "5";
    texts.WHCaSetData = "3";
    texts.XBSetData[0] = "01,UP";
    texts.XJSetData[0] = "01,INTERNAL";
    texts.XBSetData[1] = "02,UP";
    texts.XJSetData[1] = "02,INTERNAL";
    driver.SetSettingTexts(texts);
    ASSERT_TRUE(driver.WriteUnitSettings()) << driver.GetErrorText();
    const Lines sent = simulator.Received();
    EXPECT_EQ((Lines { "DS1", "XV1,NORMAL,250ms,20MS", "WO ALARM,A0,A3,A1,A2", "WO RLY,B0,B1,B2,NORMAL",
                  "WH MEASURE,5,0", "WH MATH,3", "XB01,UP" }),
        Lines(sent.begin() + 2, sent.begin() + 9));
}

TEST_F(DxUnitSettings, AlarmOutputsReadFromTheRecorderGoBackInItsOrder)
{
    UseModel("DX1000", 2, 9);
    Recorder().listings["WO?"] = { "WOALARM,A0,A1,A2,A3", "WORLY,B0,B1,B2,NORMAL" };
    ASSERT_TRUE(driver.ReadUnitSettings()) << driver.GetErrorText();
    EXPECT_EQ("A0,B0,B1,B2,A2,A3,A1", Texts().XASetData);
    Mark();
    ASSERT_TRUE(driver.WriteUnitSettings()) << driver.GetErrorText();
    const Lines sent = Received();
    ASSERT_GT(sent.size(), 5u);
    EXPECT_EQ("WO ALARM,A0,A3,A1,A2", sent[4]);

    Recorder().listings["WO?"] = { "WOALARM,A0,A1,A2", "WORLY,B0,B1,B2,NORMAL" };
    ASSERT_TRUE(driver.ReadUnitSettings());
    EXPECT_EQ("A0,B0,B1,B2,A2,A3,A1", Texts().XASetData) << "a short line leaves the fields";
}

TEST_F(DxUnitSettings, TextsThatWouldBreakACommandAreRefusedBeforeAnythingIsSent)
{
    struct Case {
        int model;
        const char* name;
        int channels;
        const char* xa;
        const char* xb;
        const char* message;
    };
    const Case cases[] = {
        { 9, "DX1000", 2, "A0,B0,B1,B2,A2,A3", "01,UP", "アラーム設定が不正です。[A0,B0,B1,B2,A2,A3]" },
        { 4, "DX200", 4, "HOLD", "01,UP;XE STORE", "送信できない文字があります。[01,UP;XE STORE]" },
        { 4, "DX200", 4, "HOLD\r\nDS0", "01,UP", "送信できない文字があります。[HOLD" },
    };
    for (const Case& c : cases) {
        UseModel(c.name, c.channels, c.model);
        SettingTexts texts;
        texts.XASetData = c.xa;
        texts.XBSetData[0] = c.xb;
        driver.SetSettingTexts(texts);
        Mark();
        EXPECT_FALSE(driver.WriteUnitSettings()) << c.xa;
        EXPECT_EQ(0u, driver.GetErrorText().rfind(c.message, 0)) << driver.GetErrorText();
        EXPECT_EQ((Lines { "IF255.255.255.255", "IS0", "CC0" }), Received()) << c.xa;
    }
}

TEST_F(DxUnitSettings, ARefusedWriteClosesTheLineItOpened)
{
    UseModel("DX200", 4, 4);
    Recorder().errorReplies["XV"] = "E1 392\r\n";
    EXPECT_FALSE(driver.WriteUnitSettings());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_NE(std::string::npos, driver.GetErrorText().find("392"));
    EXPECT_EQ("CC0", simulator.Received().back());
}

TEST_F(DxUnitSettings, SettingModeWaitsUntilRecordingAndComputationStop)
{
    zmotest::AdvancingClock clock;
    Recorder().status = 6;
    Recorder().stopAfterPolls = 2;
    OpenRecorder();
    ASSERT_TRUE(driver.EnterSettingMode()) << driver.GetErrorText();
    EXPECT_EQ((Lines { "TL1", "PS1", "IS0", "IS0", "IS0" }), Received());
    EXPECT_EQ(200, clock.Elapsed());
    Mark();
    EXPECT_TRUE(driver.EnterSettingMode());
    EXPECT_TRUE(Received().empty()) << "a stopped recorder needs nothing";
    driver.Close();
    EXPECT_EQ((Lines { "TL0", "PS0", "CC0" }), Received()) << "what ran at connection runs again";
}

TEST_F(DxUnitSettings, ARecorderThatKeepsRecordingFailsTheSwitchAfterAMinute)
{
    zmotest::AdvancingClock clock;
    Recorder().status = 4;
    Recorder().stopAfterPolls = -1;
    OpenRecorder();
    EXPECT_FALSE(driver.EnterSettingMode());
    EXPECT_EQ("設定モードに変更出来ません", driver.GetErrorText());
    EXPECT_EQ(-1, driver.CheckConfiguration());
    EXPECT_GE(clock.Elapsed(), 60000);
    EXPECT_LE(clock.Elapsed(), 60200);
}

TEST_F(DxUnitSettings, ARefusedComputationStopIsReportedInTheRecordersWords)
{
    Recorder().status = 6;
    OpenRecorder();
    simulator.ReplyNext("TL1", "E1 351\r\n");
    EXPECT_FALSE(driver.EnterSettingMode());
    EXPECT_EQ(" 351 指定のコマンドが実行できるモードになっていません。", " " + driver.GetErrorText());
    EXPECT_EQ((Lines { "TL1" }), Received());
}

TEST_F(DxUnitSettings, RunModesAreSwitchedInTheirOrders)
{
    struct Case {
        int measure;
        int math;
        int record;
        Lines sent;
    };
    const Case cases[] = { { 1, 1, 1, { "PS1", "TL1", "DS1" } }, { 1, 0, 0, { "DS1" } },
        { 0, 2, 0, { "DS0", "TL2", "PS0" } }, { 0, 4, 2, { "DS0" } }, { 2, 3, 1, { "TL3", "PS1" } } };
    for (const Case& c : cases) {
        Mark();
        ASSERT_TRUE(driver.SetUnitModes(c.measure, c.math, c.record)) << driver.GetErrorText();
        Lines sent = Received();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(c.sent, Lines(sent.begin() + 2, sent.end() - 1)) << c.measure << c.math << c.record;
        EXPECT_FALSE(driver.IsConnected());
    }
    Recorder().errorReplies["TL"] = "E1 351\r\n";
    EXPECT_FALSE(driver.SetUnitModes(0, 1, 1));
    EXPECT_EQ(0u, driver.GetErrorText().rfind("演算モード設定　351 ", 0)) << driver.GetErrorText();
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(DxUnitSettings, TheUnitStateComesFromTheStatusBits)
{
    struct Case {
        int status;
        int first;
        int second;
        int third;
    };
    const Case cases[] = { { 0, 0, 1, 1 }, { 1, 1, 1, 1 }, { 4, 0, 0, 1 }, { 2, 0, 1, 0 }, { 7, 1, 0, 0 } };
    for (const Case& c : cases) {
        Recorder().status = c.status;
        int first = -1;
        int second = -1;
        int third = -1;
        ASSERT_TRUE(driver.GetUnitState(first, second, third));
        EXPECT_EQ(c.first, first) << c.status;
        EXPECT_EQ(c.second, second) << c.status;
        EXPECT_EQ(c.third, third) << c.status;
        EXPECT_FALSE(driver.IsConnected());
    }
}

TEST_F(DxUnitSettings, UnitSettingsWrittenAndReadBackAreTheSame)
{
    struct Case {
        const char* name;
        int channels;
        int model;
        const char* interval;
        const char* integration;
        const char* alarms;
    };
    const Case cases[] = { { "DX100", 6, 2, "2S", "AUTO", "HOLD" },
        { "DX1000", 6, 11, "500MS", "20MS", "AND,OR,DEENERGIZE,HOLD,NONHOLD,1,ON" } };
    for (const Case& c : cases) {
        UseModel(c.name, c.channels, c.model);
        SettingTexts written;
        written.XVSetData = c.interval;
        written.XISetData = c.integration;
        written.XASetData = c.alarms;
        if (c.model >= 9) {
            written.WHMeSetData = "12";
            written.WHCaSetData = "7";
        }
        for (int k = 0; k < c.channels; ++k) {
            written.XBSetData[static_cast<std::size_t>(k)] = FormatText("%02d,%s", k + 1, k % 2 ? "UP" : "DOWN");
            written.XJSetData[static_cast<std::size_t>(k)] = FormatText("%02d,%s", k + 1, k % 2 ? "EXTERNAL" : "INTERNAL");
        }
        driver.SetSettingTexts(written);
        ASSERT_TRUE(driver.WriteUnitSettings()) << c.name << driver.GetErrorText();
        driver.SetSettingTexts(SettingTexts());
        ASSERT_TRUE(driver.ReadUnitSettings()) << c.name << driver.GetErrorText();
        EXPECT_TRUE(written == Texts()) << c.name;
    }
}

} // namespace
