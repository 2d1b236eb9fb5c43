#include "core/OperationLog.h"
#include "drivers/smartdac/SmartDacTransferFixture.h"
#include "support/TestFiles.h"
#include "ui/controls/CProgressDlg.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace zmotest {
namespace {

using Strings = std::vector<std::string>;

class RangeSending : public SmartDacTransferTest { };

TEST_F(RangeSending, DisabledSendsNothingAndUnconnectedFails)
{
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.SendRangeInfo(3));
    EXPECT_TRUE(AllSent().empty());
    CSmartDaq unconnected;
    EXPECT_FALSE(unconnected.SendRangeInfo(3));
}

TEST_F(RangeSending, EqualNeighboursShareOneLine)
{
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    EXPECT_EQ(
        (Strings { "SRangeAI,0101-0110,Volt,2V,Off,-20000,20000,0", "SRangeAI,0201-0210,TC,K,Off,-2000,13700,0" }),
        Sent("SRangeAI"));
    EXPECT_EQ((Strings { "SRjc,0101-0210,Internal" }), Sent("SRjc"));

    Mark();
    At(4).Bias = 3;
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    const Strings ranges = Sent("SRangeAI");
    ASSERT_EQ(4u, ranges.size());
    EXPECT_EQ("SRangeAI,0101-0104,Volt,2V,Off,-20000,20000,0", ranges[0]);
    EXPECT_EQ("SRangeAI,0105,Volt,2V,Off,-20000,20000,3", ranges[1]);
    EXPECT_EQ("SRangeAI,0106-0110,Volt,2V,Off,-20000,20000,0", ranges[2]);
}

TEST_F(RangeSending, RunsCrossModuleBoundaries)
{
    At(7).Bias = 1;
    At(kFirstTc) = At(0);
    At(kFirstTc + 1) = At(0);
    At(kFirstTc).LoggerChannel = 201;
    At(kFirstTc + 1).LoggerChannel = 202;
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    const Strings ranges = Sent("SRangeAI");
    ASSERT_EQ(4u, ranges.size());
    EXPECT_EQ(0u, ranges[1].find("SRangeAI,0108,"));
    EXPECT_EQ(0u, ranges[2].find("SRangeAI,0109-0202,"));
    EXPECT_EQ(0u, ranges[3].find("SRangeAI,0203-0210,"));
}

TEST_F(RangeSending, OneChannelFormsNoRun)
{
    ASSERT_TRUE(driver.SendRangeInfo(0)) << driver.GetErrorText();
    EXPECT_EQ(
        (Strings { "SRangeAI,0101,Volt,2V,Off,-20000,20000,0", "SRjc,0101,Internal", "SBurnOut,0101,Off",
            "SMoveAve,0101,Off", "SAlarmIO,0101,1,Off;SAlarmIO,0101,2,Off;SAlarmIO,0101,3,Off;SAlarmIO,0101,4,Off" }),
        Sent());
}

TEST_F(RangeSending, SkippedChannelSendsItsAlarmsOff)
{
    At(0).Mode = "Skip";
    At(0).AlarmType[0] = 1;
    At(0).AlarmHist[0] = 4;
    ASSERT_TRUE(driver.SendRangeInfo(0));
    EXPECT_EQ((Strings { "SAlarmIO,0101,1,Off;SAlarmIO,0101,2,Off;SAlarmIO,0101,3,Off;SAlarmIO,0101,4,Off" }),
        Sent("SAlarmIO"));
    EXPECT_EQ((Strings { "SRangeAI,0101,Skip" }), Sent("SRangeAI"));
}

TEST_F(RangeSending, AnalogueOutputEntryHasTwoAcknowledgements)
{
    At(kFirstAo).AOPresetStop = 1;
    ASSERT_TRUE(driver.SendRangeInfo(kFirstAo)) << driver.GetErrorText();
    EXPECT_EQ(
        (Strings { "SRangeAO,0501,ManualAO,AO_4-20mA,4000,20000,0", "SPresetAO,0501,Preset,Preset,Last" }), Sent());

    simulator->ReplyNext("SPresetAO", "E1,5:1\r\n");
    EXPECT_FALSE(driver.SendRangeInfo(kFirstAo));
    EXPECT_EQ("ChNo:0501 (5:1)", driver.GetErrorText()) << "the second line's answer is the one read";
}

TEST_F(RangeSending, RefusedLineStopsTheTransfer)
{
    simulator->ReplyNext("SRangeAI,0203", "E1,101:2\r\n");
    EXPECT_FALSE(driver.SendRangeInfo(kFirstTc + 2));
    EXPECT_EQ("ChNo:0203 (101:2)", driver.GetErrorText());
    EXPECT_EQ((Strings { "SRangeAI,0203,TC,K,Off,-2000,13700,0" }), Sent());
    EXPECT_EQ(5u, driver.GetRangeCommandList().size()) << "the entries stay listed";
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("SRangeAI,0203,TC,K,Off,-2000,13700,0ChNo:0203 (101:2)\r\n"));
}

TEST_F(RangeSending, ComputationAndRecordingRestartAfterwards)
{
    ASSERT_TRUE(simulator->Unit().Config().Computing);
    ASSERT_TRUE(driver.SendRangeInfo(-1));
    const Strings all = AllSent();
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "OMath,1"));
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ("OMath,0", all[all.size() - 2]);
    EXPECT_EQ("ORec,0", all.back());
    EXPECT_TRUE(simulator->Unit().Config().Computing);
    EXPECT_TRUE(simulator->Unit().Config().Recording);
}

TEST_F(RangeSending, TextThatWouldChangeACommandIsRefusedBeforeSending)
{
    At(kFirstTc + 1).Title = "x';ORec,1";
    driver.SetTagSync(1);
    EXPECT_FALSE(driver.SendRangeInfo(-1));
    EXPECT_EQ("ChNo:0202 送信できない文字があります。", driver.GetErrorText());
    EXPECT_TRUE(Sent().empty());
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("ChNo:0202 送信できない文字があります。\r\n"));
}

TEST_F(RangeSending, SimulationPrintsAndReadsNothing)
{
    host.simulation = true;
    CSmartDaq simulated;
    simulated.SetModuleType(1, 1);
    ASSERT_TRUE(simulated.SendRangeInfo(-1));
    EXPECT_NE(std::string::npos, host.Printed().find("SRangeAI,0101-0110,Volt,2V,Off,-20000,20000,0\r\n"));
    EXPECT_TRUE(AllSent().empty());
}

// The connecting sequence sends the ranges on the sampling thread, where no
// window may be made: the transfer shows no progress there and completes.
TEST_F(RangeSending, FromTheSamplingThreadAllChannelsGoWithoutAProgressWindow)
{
    {
        // The program's windows live on the thread that made the first one.
        CProgressDlg first;
        ASSERT_TRUE(first.Create());
        first.DestroyWindow();
    }
    simulator->HoldNext("SRangeAI,0101-0110,");
    bool sent = false;
    std::thread sampling([&] { sent = driver.SendRangeInfo(-1); });
    const bool reached = simulator->WaitForLine("SRangeAI,0101-0110,Volt,2V,Off,-20000,20000,0", 20000);
    const bool progressShown = win::testing::FindShownDialog(IDD_PROGRESS) != nullptr;
    simulator->Release();
    sampling.join();
    ASSERT_TRUE(reached);
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(sent) << driver.GetErrorText();
    EXPECT_EQ(
        (Strings { "SRangeAI,0101-0110,Volt,2V,Off,-20000,20000,0", "SRangeAI,0201-0210,TC,K,Off,-2000,13700,0" }),
        Sent("SRangeAI"));
    EXPECT_EQ("ORec,0", AllSent().back());
}

TEST_F(RangeSending, MathAndComChannelsCarryTheirEntries)
{
    MathChannelTable math;
    driver.GetMathTable(math);
    math.ChNum = 10;
    math.Entries[1].Mode = 1;
    math.Entries[1].Formula = "0101*2";
    math.Entries[1].Unit = "V";
    driver.SetCalcEnable(1);
    driver.SetMathTable(math);
    CSmartDaqRangeInfo& record = At(driver.GetChannelMax());
    record.RangeFlp = 1;
    record.RangeMin = -5;
    record.RangeMax = 1000;
    ASSERT_TRUE(driver.SendRangeInfo(driver.GetChannelMax())) << driver.GetErrorText();
    EXPECT_EQ((Strings { "SRangeMath,0002,On,Normal,'0101*2',1,-5,1000,'V'" }), Sent("SRangeMath"));
    driver.GetMathTable(math);
    EXPECT_EQ(1, math.Entries[1].Flp);
    EXPECT_DOUBLE_EQ(100.0, math.Entries[1].Max) << "the record's limits are copied into the entry";
}

TEST_F(RangeSending, MathChannelTagReachesTheMathChannelOfTheUnit)
{
    const int index = UseOneMathEntry(0);
    driver.SetTagSync(1);
    CSmartDaqRangeInfo& record = At(index);
    ASSERT_EQ("Volt", record.Mode) << "a math record whose kind was never read back";
    record.Title = "演算1";
    record.TagNo = "M-1";
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    const Strings tags = Sent("STagMath");
    ASSERT_EQ(1u, tags.size());
    EXPECT_EQ(0u, tags[0].find("STagMath,0001,'"));
    for (const std::string& line : Sent("STagIO"))
        EXPECT_NE(0u, line.find("STagIO,0001")) << "no measuring channel takes the math channel's tag";

    record.Title = record.TagNo = "";
    ASSERT_TRUE(driver.ReceiveRangeInfo(index)) << driver.GetErrorText();
    EXPECT_EQ("演算1", record.Title);
    EXPECT_EQ("M-1", record.TagNo);
}

} // namespace
} // namespace zmotest
