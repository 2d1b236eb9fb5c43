/*
 * Checks how the driver writes its math and com channel tables to a simulated unit and reads them
 * back. SetUp fills both tables and then calls Mark, so that Sent starts with the lines the test
 * itself causes. The tests compare the exact command text, damage the tables held in Context()
 * before reading them back, or plant a reply with ReplyNext that the next matching command
 * receives. Table indices count from 0 while the channel and constant numbers on the wire count
 * from 1.
 */
#include "drivers/smartdac/SmartDacTransferFixture.h"

#include <gtest/gtest.h>

namespace zmotest {
namespace {

using Strings = std::vector<std::string>;

class MathComTransfer : public SmartDacTransferTest {
protected:
    void SetUp() override
    {
        SmartDacTransferTest::SetUp();
        driver.SetCalcEnable(1);
        driver.SetComEnable(1);
        MathChannelTable math;
        driver.GetMathTable(math);
        math.ChNum = 10;
        for (int e = 0; e < 3; ++e)
            math.Entries[e] = { 1, "0101+0102", 1, 0.0, 100.0, "℃" };
        // Indices 4 and 5 go out as constants 5 and 6.
        math.Constants[4] = math.Constants[5] = "1.5";
        driver.SetMathTable(math);
        ComChannelTable com;
        driver.GetComTable(com);
        com.ChNum = 4;
        // 0.29 is chosen because 0.29 * 100 is slightly below 29 in binary floating point. Plain
        // truncation would send 28, so the expected 29 proves that the driver rounds.
        com.Entries[1] = { 1, 2, 0.29, 10.0, "kPa" };
        driver.SetComTable(com);
        Mark();
    }
};

TEST_F(MathComTransfer, NothingWithoutComputation)
{
    driver.SetCalcEnable(0);
    driver.SetComEnable(0);
    EXPECT_TRUE(driver.SendMathSettings());
    EXPECT_TRUE(driver.ReadMathSettings());
    EXPECT_TRUE(driver.SendComSettings());
    EXPECT_TRUE(driver.ReadComSettings());
    // AllSent also covers commands that switch the computation, so a call that stopped and
    // restarted it without sending a table would be noticed here.
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(MathComTransfer, ConstantsAndRunsOfEqualEntries)
{
    ASSERT_TRUE(driver.SendMathSettings()) << driver.GetErrorText();
    // Equal neighbouring entries share one command: indices 0 to 2 become 001-003, and the rest up
    // to ChNum 10 become 004-010. With one decimal the limits 0.0 and 100.0 are sent as 0 and
    // 1000, and the unit text goes out as UTF-8.
    EXPECT_EQ((Strings { "SKConst,5,1.5", "SKConst,6,1.5",
                  "SRangeMath,001-003,On,Normal,'0101+0102',1,0,1000,'\xE2\x84\x83'", "SRangeMath,004-010,Off" }),
        Sent());
    EXPECT_TRUE(simulator->Unit().Config().Computing) << "computation runs again afterwards";

    Mark();
    ASSERT_TRUE(driver.SendComSettings()) << driver.GetErrorText();
    // Entry 1 differs from its neighbours, so the four channels split into three commands. Two
    // decimals turn 10.0 into 1000.
    EXPECT_EQ((Strings { "SRangeCom,001,Off", "SRangeCom,002,On,2,29,1000,'kPa'", "SRangeCom,003-004,Off" }), Sent());
}

TEST_F(MathComTransfer, TablesComeBackFromTheUnit)
{
    ASSERT_TRUE(driver.SendMathSettings());
    ASSERT_TRUE(driver.SendComSettings());
    MathChannelTable math;
    // The copy is taken before the held tables are damaged and serves as the expected result.
    driver.GetMathTable(math);
    // Context() reaches the held tables directly, so nothing is sent while they are changed.
    for (auto& entry : driver.Context().MathTable.Entries)
        entry.Mode = 0;
    driver.Context().MathTable.Constants[4].clear();
    driver.Context().ComTable.Entries[1] = {};
    ASSERT_TRUE(driver.ReadMathSettings()) << driver.GetErrorText();
    ASSERT_TRUE(driver.ReadComSettings()) << driver.GetErrorText();
    const MathChannelTable& read = driver.Context().MathTable;
    for (int e = 0; e < 10; ++e) {
        EXPECT_EQ(math.Entries[e].Mode, read.Entries[e].Mode) << e;
        EXPECT_EQ(math.Entries[e].Formula, read.Entries[e].Formula) << e;
    }
    EXPECT_DOUBLE_EQ(100.0, read.Entries[2].Max);
    EXPECT_EQ("℃", read.Entries[2].Unit);
    EXPECT_EQ("1.5", read.Constants[4]);
    const ComChannelEntry& com = driver.Context().ComTable.Entries[1];
    EXPECT_EQ(1, com.Mode);
    EXPECT_DOUBLE_EQ(0.29, com.Min);
    EXPECT_EQ("kPa", com.Unit);
}

TEST_F(MathComTransfer, RepliesOutsideTheTableChangeNothing)
{
    // With ChNum 10 the valid numbers are 1 to 10. Channels 000 and 011 lie just outside both ends
    // and must be skipped without ending the reading, because channel 005 after them still has to
    // reach Entries[4].
    simulator->ReplyNext("SRangeMath?",
        "EA\r\nSRangeMath,000,On,Normal,'1',1,0,1,''\r\nSRangeMath,011,On,Normal,'1',1,0,1,''\r\n"
        "SRangeMath,005,On,Normal,'MAX(0101,0102)',2,0,100,''\r\nEN\r\n");
    // The same bounds check for constants: 0 and 101 are dropped and 7 lands in Constants[6]. A
    // missing lower check would turn number 0 into index -1.
    simulator->ReplyNext("SKConst?", "EA\r\nSKConst,0,9\r\nSKConst,101,9\r\nSKConst,7,2\r\nEN\r\n");
    ASSERT_TRUE(driver.ReadMathSettings());
    const MathChannelTable& read = driver.Context().MathTable;
    EXPECT_EQ("MAX(0101,0102)", read.Entries[4].Formula);
    EXPECT_EQ(1, read.Entries[0].Mode);
    EXPECT_EQ("0101+0102", read.Entries[0].Formula);
    EXPECT_EQ("2", read.Constants[6]);
    EXPECT_EQ("", read.Constants[0]);
    EXPECT_EQ("", read.Constants[99]);
}

TEST_F(MathComTransfer, UnconnectedDriverOpensAndClosesTheLine)
{
    CSmartDaq other;
    other.SetIPAddress("127.0.0.1");
    other.SetPort(simulator->Port());
    other.SetUserName("admin");
    other.SetUserId("id7");
    other.SetPassword("secret");
    other.SetCalcEnable(1);
    MathChannelTable math;
    other.GetMathTable(math);
    math.ChNum = 2;
    other.SetMathTable(math);
    // The unit takes one line at a time.
    driver.Close();
    // The count is taken after the fixture's driver has closed, so the one extra connection
    // belongs to the other driver, which opens the line for this call and closes it again.
    const int connections = simulator->Connections();
    EXPECT_TRUE(other.SendMathSettings()) << other.GetErrorText();
    EXPECT_EQ(connections + 1, simulator->Connections());
    EXPECT_FALSE(other.IsConnected());
    // A line that was opened by Open stays open after the sending, in contrast to the one opened
    // by the call itself.
    ASSERT_TRUE(driver.Open());
    EXPECT_TRUE(driver.SendMathSettings());
    EXPECT_TRUE(driver.IsConnected());
}

TEST_F(MathComTransfer, RefusedLineAndUnsendableFormula)
{
    // The planted refusal matches the grouped command, so the error text names the whole run of
    // channels followed by the code taken from the reply.
    simulator->ReplyNext("SRangeMath,001-003", "E1,12:3\r\n");
    EXPECT_FALSE(driver.SendMathSettings());
    EXPECT_EQ("ChNo:001-003 (12:3)", driver.GetErrorText());
    MathChannelTable math;
    driver.GetMathTable(math);
    // The apostrophe would end the quoted formula on the wire. Entry 0 now also differs from
    // entries 1 and 2, which is why the message names 001 alone.
    math.Entries[0].Formula = "0101';ORec,1";
    driver.SetMathTable(math);
    Mark();
    EXPECT_FALSE(driver.SendMathSettings());
    EXPECT_EQ("ChNo:001 送信できない文字があります。", driver.GetErrorText());
    // The formula is checked before sending, so not even the commands for the unchanged channels
    // go out.
    EXPECT_TRUE(Sent("SRangeMath").empty());
}

} // namespace
} // namespace zmotest
