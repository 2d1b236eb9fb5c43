// An MW100 that misbehaves on the line: every list reply is given up within
// its time and its caps, the driver fails with the family's text, and the
// line serves the next command once opened again.

#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "sim/mw100/Mw100Simulator.h"

#include "core/OperationLog.h"
#include "drivers/mw100/Mw100Context.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zmotest {
namespace {

class HostileMw100Driver : public CMw100 {
public:
    bool Connect()
    {
        Connected = OpenLine() ? 1 : 0;
        return Connected != 0 && CheckReply();
    }
    void Disconnect()
    {
        if (Connected)
            CloseLine();
        Connected = 0;
    }
};

struct Mw100HostileCase {
    const char* name;
    std::function<void(zmosim::Mw100Simulator&)> fault;
    // The whole reply's time the test allows; 0 leaves the driver's own.
    DWORD allowanceMs;
    const char* message;
    const char* logged;
};

class Mw100Hostile : public testing::TestWithParam<Mw100HostileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.StartTcp());
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator.Port());
    }
    void TearDown() override
    {
        driver.Disconnect();
        simulator.Stop();
    }

    Mw100TestHost host;
    zmosim::Mw100Simulator simulator;
    HostileMw100Driver driver;
};

TEST_P(Mw100Hostile, TheListIsGivenUpWithinItsBoundsAndTheLineServesAgain)
{
    const Mw100HostileCase& c = GetParam();
    ASSERT_TRUE(driver.Connect()) << "the greeting";
    driver.Context().Reply.SetAllowanceMs(c.allowanceMs);
    c.fault(simulator);

    std::vector<std::string> lines;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(driver.Query("SK?", lines));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ(c.message, driver.GetErrorText()) << "what the user is told";
    EXPECT_LE(lines.size(), 1024u) << "memory stays bounded";
    if (*c.logged != '\0') {
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }

    driver.Disconnect();
    driver.Context().Reply.SetAllowanceMs(0);
    ASSERT_TRUE(driver.Connect());
    lines.clear();
    EXPECT_TRUE(driver.Query("SK?", lines)) << driver.GetErrorText();
}

INSTANTIATE_TEST_SUITE_P(Faults, Mw100Hostile,
    testing::Values(
        Mw100HostileCase { "EndlessReply",
            [](zmosim::Mw100Simulator& s) { s.FloodNext("SK?", "EA\r\n", "SKK001,junk\r\n"); }, 0, "Time Out",
            "MW100 の応答が 1024 行を超えました" },
        Mw100HostileCase { "LineNeverEnded",
            [](zmosim::Mw100Simulator& s) { s.FloodNext("SK?", "EA\r\n", std::string(4096, 'A')); }, 0, "Time Out",
            "" },
        Mw100HostileCase { "OneByteNowAndThen",
            [](zmosim::Mw100Simulator& s) { s.TrickleNext("SK?", "EA\r\n", "A\r\n", 20); }, 300, "Time Out",
            "MW100 の応答が 300 ミリ秒以内に終わりませんでした" },
        Mw100HostileCase { "JunkWithoutEnd",
            [](zmosim::Mw100Simulator& s) { s.ReplyNext("SK?", std::string("EA\r\n\x01\x7f\xfe junk\r\n", 13)); },
            300, "Time Out", "" },
        Mw100HostileCase { "ClosedMidList", [](zmosim::Mw100Simulator& s) { s.CloseAfterBytes("SK?", 4); }, 0,
            "Time Out", "" },
        Mw100HostileCase { "ReplyToAnotherRequest", [](zmosim::Mw100Simulator& s) { s.ReplyNext("SK?", "E0\r\n"); },
            0, "E0", "" }),
    [](const testing::TestParamInfo<Mw100HostileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
