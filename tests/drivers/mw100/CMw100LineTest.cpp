#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "sim/mw100/Mw100Simulator.h"

#include "acquisition/transports/ComPort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace zmotest {
namespace {

// The driver with its line opened as Open would leave it.
class LineDriver : public CMw100 {
public:
    bool Connect()
    {
        Connected = OpenLine() ? 1 : 0;
        return Connected != 0;
    }
    void Disconnect()
    {
        if (Connected)
            CloseLine();
        Connected = 0;
    }
};

class Mw100Line : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (GetParam() == Mw100Context::kTcp) {
            ASSERT_TRUE(simulator.StartTcp());
            driver.SetIPAddress("127.0.0.1");
            driver.SetPort(simulator.Port());
        } else {
            ASSERT_TRUE(simulator.StartSerial());
            setenv("ZMO_COM3", simulator.LineName().c_str(), 1);
            driver.Context().CommType = Mw100Context::kSerial;
            driver.Context().Rs232cPotrNo = 2;
        }
        ASSERT_TRUE(driver.Connect());
        ASSERT_TRUE(driver.CheckReply()) << "the greeting";
    }
    void TearDown() override
    {
        driver.Disconnect();
        simulator.Stop();
        unsetenv("ZMO_COM3");
    }
    bool Command(const std::string& command)
    {
        driver.SendCommand(command + "\r\n");
        return driver.CheckReply();
    }

    Mw100TestHost host;
    zmosim::Mw100Simulator simulator;
    LineDriver driver;
};

TEST_P(Mw100Line, PlainRepliesAreJudgedByTheirFirstCharacters)
{
    simulator.ReplyNext("CE0", "E0xyz\r\n");
    EXPECT_TRUE(Command("CE0"));
    EXPECT_EQ(0, driver.CheckConfiguration());
    EXPECT_FALSE(Command("NOPE"));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ(GetParam() == Mw100Context::kTcp ? "E1 404" : "E1", driver.GetErrorText());
    EXPECT_TRUE(Command("XK ON"));
    EXPECT_TRUE(simulator.Unit().Kept);
}

TEST_P(Mw100Line, ARefusalKeepsTheUnitsLineForTheUser)
{
    simulator.ReplyNext("DS0", "E1 223  \r\n");
    driver.ClearStatus();
    EXPECT_FALSE(Command("DS0"));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    const std::string expected = GetParam() == Mw100Context::kTcp ? "E1 223" : "E1";
    EXPECT_EQ(expected, driver.GetErrorText());
    if (GetParam() == Mw100Context::kTcp) {
        EXPECT_EQ("223 設定可能な測定チャネル数を超えています。", CMw100::ParseErrorReply(driver.GetErrorText()));
    }
}

TEST_P(Mw100Line, AMissingReplyIsATimeOut)
{
    driver.Context().Socket.SetTimeout(1);
    SetComTimeout(1);
    simulator.StallNext("DS1");
    driver.ClearStatus();
    EXPECT_FALSE(Command("DS1"));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("タイムアウト", driver.GetErrorText());
    simulator.StallNext("SO?");
    std::vector<std::string> lines;
    EXPECT_FALSE(driver.Query("SO?", lines));
    EXPECT_EQ("Time Out", driver.GetErrorText());
    SetComTimeout(10);
}

TEST_P(Mw100Line, WithoutALineNothingIsJudged)
{
    driver.Disconnect();
    driver.ClearStatus();
    EXPECT_FALSE(driver.CheckReply());
    EXPECT_EQ(0, driver.CheckConfiguration());
}

TEST_P(Mw100Line, QueriesCollectTheLinesUpToTheEndLine)
{
    struct Case {
        const char* reply;
        bool result;
        std::vector<std::string> lines;
        const char* message;
    };
    const Case cases[] = {
        { "EA\r\nSOA001,ON  \r\nSOA002,OFF\r\nEN\r\n", true, { "SOA001,ON", "SOA002,OFF" }, "" },
        { "EA\r\nfirst\r\nxN-ends\r\nlater\r\nEN\r\n", true, { "first" }, "" },
        { "EA\r\nfirst\r\nE1 404\r\n", true, { "first" }, "" },
        { "E1 404\r\n", false, {}, "E1 404" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        simulator.ReplyNext("SO?", c.reply);
        driver.ClearStatus();
        std::vector<std::string> lines;
        EXPECT_EQ(c.result, driver.Query("SO?", lines));
        EXPECT_EQ(c.lines, lines);
        EXPECT_EQ(c.message, driver.GetErrorText());
        // Whatever the list left unread is read as the next reply.
        if (std::string(c.reply).find("later") != std::string::npos) {
            std::string rest;
            driver.ReadLine(rest, 100);
            driver.ReadLine(rest, 100);
        }
    }
    ASSERT_TRUE(Command("CE0"));
}

TEST_P(Mw100Line, AListPastEveryLineAUnitHasFailsAndItsRestIsReadOff)
{
    std::string reply = "EA\r\n";
    for (int i = 0; i < 1030; ++i)
        reply += "L" + std::to_string(i) + "\r\n";
    simulator.ReplyNext("SO?", reply + "EN\r\n");
    std::vector<std::string> lines;
    EXPECT_FALSE(driver.Query("SO?", lines)) << "a cut list is no reply";
    ASSERT_EQ(1024u, lines.size()) << "memory stays bounded";
    EXPECT_EQ("L1023", lines.back());
    EXPECT_EQ("Time Out", driver.GetErrorText());
    EXPECT_TRUE(Command("CE0")) << "the dropped lines were read, so the line stays in step";
}

TEST_P(Mw100Line, CachedQueriesAskOnlyForPrefixesTheCacheLacks)
{
    simulator.Unit().ClientOn = true;
    EXPECT_EQ("WCMODBUS_M,OFF", driver.QueryCached("WC?", "WCMODBUS_M"));
    EXPECT_EQ("WCMODBUS_C,ON", driver.QueryCached("WC?", "WCMODBUS_C"));
    EXPECT_EQ(1u, simulator.Received().size());
    EXPECT_EQ("", driver.QueryCached("WC?", "WCMODBUS_X"));
    EXPECT_EQ(2u, simulator.Received().size());
    simulator.ReplyNext("WC?", "E1 404\r\n");
    driver.ClearQueryCache();
    EXPECT_EQ("error", driver.QueryCached("WC?", "WCMODBUS_M"));
    EXPECT_EQ("E1 404", driver.GetErrorText());
}

TEST(Mw100Trace, CommandsButDataPollsAndReceivedLinesAreTraced)
{
    Mw100TestHost host;
    host.trace = true;
    zmosim::Mw100Simulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    LineDriver driver;
    driver.SetIPAddress("127.0.0.1");
    driver.SetPort(simulator.Port());
    ASSERT_TRUE(driver.Connect());
    ASSERT_TRUE(driver.CheckReply());
    for (const char* poll : { "FF1", "FF0", "FD1" })
        simulator.ReplyNext(poll, "E1 404\r\n");
    for (const char* command : { "CE0\r\n", "FF1,1\r\n", "FF0,1,060\r\n", "FD1,001,060\r\n", "XK OFF\r\n" }) {
        driver.SendCommand(command);
        driver.CheckReply();
    }
    driver.Disconnect();
    EXPECT_EQ("E0\n127.0.0.1:CE0\r\nE0\n"
              "E1 404\nE1 404\nE1 404\n"
              "127.0.0.1:XK OFF\r\nE0\n",
        host.Printed());
}

TEST(Mw100Trace, AnotherLineKindDoesNothing)
{
    LineDriver driver;
    driver.Context().CommType = 2;
    EXPECT_FALSE(driver.Connect());
    EXPECT_EQ(0, driver.SendCommand("CE0\r\n"));
    std::vector<std::string> lines;
    EXPECT_FALSE(driver.Query("SO?", lines));
    char byte = 0;
    EXPECT_EQ(0, driver.ReadBytes(&byte, 1));
}

INSTANTIATE_TEST_SUITE_P(Lines, Mw100Line, testing::Values(Mw100Context::kTcp, Mw100Context::kSerial),
    [](const testing::TestParamInfo<int>& info) { return info.param == Mw100Context::kTcp ? "Tcp" : "Serial"; });

} // namespace
} // namespace zmotest
