// Units that never end a reply, talk on without answering, or send a byte now
// and then: the driver gives up within the reply's deadline with the message
// of a lost line, and holds no more than a reply's lines.

#include "drivers/smartdac/DribblingPeer.h"
#include "drivers/smartdac/ReplyDeadline.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zmotest {
namespace {

using ReplyBounds = SmartDacUnitTest;

const std::string kProductLine = "GX20,SMARTDAC+,R5.01,S5T000001\r\n";
const std::string kChannelLine = "N0101,Volt,2V,0001,0000000000,'mV'\r\n";

TEST_F(ReplyBounds, QueryReplyThatNeverEndsFailsAsALostLine)
{
    struct Case {
        const char* command;
        std::string repeated;
    };
    const Case cases[] = {
        { "_INF", kProductLine },
        // Without any line end the lines are cut at their size and still counted.
        { "_COD", std::string(700, 'x') },
        { "_OPT", "/MT\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        StartUnit();
        simulator->FloodNext(c.command, "EA\r\n", c.repeated);
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ(std::string("Receive error.[") + c.command + "]", driver.GetErrorText());
        EXPECT_FALSE(driver.IsConnected());
        simulator->Stop();
    }
}

TEST_F(ReplyBounds, TableRepliesThatNeverEndFailAsALostLine)
{
    StartUnit();
    simulator->FloodNext("FSysConf", "EA\r\n", "Unit:00\r\n");
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(SmartDacProtocol::CommandErrorText(-106, "FSysConf"), driver.GetErrorText());
    EXPECT_FALSE(driver.IsConnected());
    simulator->Stop();

    StartUnit();
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    simulator->FloodNext("FChInfo", "EA\r\n", kChannelLine);
    CSmartDaqChannelInfo list;
    EXPECT_EQ(-106, driver.ReadChannelList(list));
    EXPECT_EQ(SmartDacProtocol::CommandErrorText(-106, "FChInfo\r\n"), driver.GetErrorText());
    EXPECT_EQ(1200u, list.MeasureChannels.size());
}

TEST_F(ReplyBounds, TheLargestChannelListStillArrives)
{
    StartUnit();
    std::string reply = "EA\r\n";
    for (int n = 0; n < 1200; ++n)
        reply += kChannelLine;
    reply += "EN\r\n";
    simulator->ReplyNext("FChInfo", reply);
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
}

TEST_F(ReplyBounds, GreetingThatNeverAnswersFailsTheLogin)
{
    for (const char* junk : { "junk\r\n", "xxxxxxxxxxxxxxxx" }) {
        SCOPED_TRACE(junk);
        StartUnit();
        simulator->FloodGreeting(junk);
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ("Time Out", driver.GetErrorText());
        EXPECT_FALSE(driver.IsConnected());
        EXPECT_TRUE(simulator->Received().empty()) << "no command went to a unit that never logged in";
        simulator->Stop();
    }
}

TEST(ReplyDeadlines, UnitDribblingAByteEveryFourSecondsIsGivenUpWithinTheDeadline)
{
    // While the driver opens the line it waits 5 s a read: four of them make the deadline.
    constexpr DWORD kDeadlineMs = 20000;
    struct Case {
        const char* greeting;
        const char* dribbled;
        const char* message;
        DWORD beforeMs; // the greeting's bytes, read before the reply in question
    };
    const Case cases[] = {
        { "", "junk", "Time Out", 0 },
        { "E0\r\n", "EA\r\nGX20,SMARTDAC+,R5.01,S5T000001\r\n", "Receive error.[_INF]", 4 * DribblingPeer::kStepMs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SmartDacTestHost host;
        DribblingPeer peer(c.greeting, c.dribbled);
        CSmartDaq driver;
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(peer.Port());
        EXPECT_FALSE(driver.Open());
        EXPECT_EQ(c.message, driver.GetErrorText());
        EXPECT_FALSE(driver.IsConnected());
        EXPECT_GE(peer.Elapsed(), c.beforeMs + kDeadlineMs);
        EXPECT_LE(peer.Elapsed(), c.beforeMs + kDeadlineMs + 2 * DribblingPeer::kStepMs);
    }
}

TEST(ReplyDeadlines, SerialLinesEarnTheTimeTheirBytesNeed)
{
    struct Case {
        int bitsPerSecond;
        std::uint64_t bytes;
        DWORD elapsedMs;
        DWORD remainingMs;
    };
    const Case cases[] = {
        { 0, 1000000, 19000, 1000 }, // TCP: the allowance alone
        { 0, 0, 20000, 0 },
        { 9600, 0, 19999, 1 },
        { 9600, 4800, 20000, 10000 }, // 4800 bytes take 5 s at 9600 bit/s, twice over
        { 115200, 115200, 35000, 5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerSecond);
        ReplyDeadline deadline;
        deadline.Start(0xFFFFF000u, 20000, c.bitsPerSecond);
        deadline.Count(c.bytes);
        EXPECT_EQ(c.remainingMs, deadline.RemainingMs(0xFFFFF000u + c.elapsedMs));
    }
}

TEST(ReplyDeadlines, QueryRepliesAreBoundedByTheirTables)
{
    struct Case {
        const char* command;
        std::size_t lines;
    };
    for (const Case& c : { Case { "_INF", 16 }, Case { "_OPT", 16 }, Case { "FStat,0", 16 },
             Case { "SRangeMath?", 216 }, Case { "SKConst?", 116 }, Case { "SRangeCom?", 516 } }) {
        EXPECT_EQ(c.lines, SmartDacProtocol::ReplyLineLimit(c.command)) << c.command;
    }
}

} // namespace
} // namespace zmotest
