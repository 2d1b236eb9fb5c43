// A DARWIN unit that misbehaves on the line: every reply is given up within
// its time and its caps, the driver names the failed step, and the line
// serves the next command once opened again.

#include "DarwinTestDriver.h"

#include "core/OperationLog.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinVf0Info.h"
#include "drivers/darwin/DarwinContext.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using zmotest::DarwinTestDriver;

struct DarwinHostileCase {
    const char* name;
    // Asks the simulator for the fault.
    std::function<void(zmosim::DarwinSimulator&)> fault;
    // The whole reply's time the test allows; 0 leaves the driver's own.
    DWORD allowanceMs;
    // The query the fault answers, and what it must give.
    bool wordTable;
    int code;
    const char* message;
    // What the log must hold, or "".
    const char* logged;
};

class DarwinHostile : public testing::TestWithParam<DarwinHostileCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.StartTcp());
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
    }
    void TearDown() override
    {
        driver.reset();
        simulator.Stop();
    }

    int Query(bool wordTable)
    {
        if (wordTable) {
            CDarwinVf0Info words;
            return driver->ReadVf0Info(words);
        }
        CDarwinTs5Info system;
        return driver->ReadTs5Info(system);
    }

    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_P(DarwinHostile, TheReplyIsGivenUpWithinItsBoundsAndTheLineServesAgain)
{
    const DarwinHostileCase& c = GetParam();
    {
        std::lock_guard<std::mutex> unit(simulator.UnitLock());
        simulator.Unit().words.assign(24, 0);
    }
    ASSERT_TRUE(driver->Connect());
    driver->Context().Reply.SetAllowanceMs(c.allowanceMs);
    c.fault(simulator);

    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(c.code, Query(c.wordTable));
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took, std::chrono::seconds(15)) << "given up within the reply's bounds";
    EXPECT_EQ(-8, driver->LastError());
    EXPECT_EQ(c.message, driver->LastMessage()) << "the step the user is told of";
    EXPECT_LE(driver->Context().Reply.Bytes(), DarwinContext::kReplyBytes + 4096) << "memory stays bounded";
    if (*c.logged != '\0') {
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }

    driver->Disconnect();
    driver->Context().Reply.SetAllowanceMs(0);
    ASSERT_TRUE(driver->Connect());
    EXPECT_EQ(0, Query(c.wordTable)) << "the next reply is read afresh";
    driver->Disconnect();
}

const std::string kDarwinLongLine(4096, 'A');

INSTANTIATE_TEST_SUITE_P(Faults, DarwinHostile,
    testing::Values(
        DarwinHostileCase { "EndlessReply",
            [](zmosim::DarwinSimulator& s) { s.FloodNext("CF1", "", "ZZ not a report line\r\n"); }, 0, false, -106,
            "Cmd Error.(DWLineInput):CF1", "DARWIN の応答が 4096 行を超えました" },
        DarwinHostileCase { "LineNeverEnded",
            [](zmosim::DarwinSimulator& s) { s.FloodNext("CF1", "", kDarwinLongLine); }, 0, false, -106,
            "Cmd Error.(DWLineInput):CF1", "DARWIN の応答が 1048576 バイトを超えました" },
        DarwinHostileCase { "OneByteNowAndThen",
            [](zmosim::DarwinSimulator& s) { s.TrickleNext("CF1", "", "A\r\n", 20); }, 300, false, -106,
            "Cmd Error.(DWLineInput):CF1", "DARWIN の応答が 300 ミリ秒以内に終わりませんでした" },
        DarwinHostileCase { "Junk",
            [](zmosim::DarwinSimulator& s) { s.ReplyNext("CF1", std::string("\x01\x7f\xfe junk\r\n", 9)); }, 300,
            false, -106, "Cmd Error.(DWLineInput):CF1", "" },
        DarwinHostileCase { "ClosedMidLine", [](zmosim::DarwinSimulator& s) { s.CloseAfterBytes("CF1", 5); }, 0,
            false, -106, "Cmd Error.(DWLineInput):CF1", "" },
        DarwinHostileCase { "ReplyToAnotherRequest",
            [](zmosim::DarwinSimulator& s) { s.ReplyNext("TS5", "M:500\r\n0:11,11,11\r\nEN\r\n"); }, 0, false, -102,
            "Cmd Error.(GetAck):TS5", "" },
        DarwinHostileCase { "LengthPastTheBlock",
            [](zmosim::DarwinSimulator& s) { s.ReplyNext("VF0", std::string("\x18\x00" "abc", 5)); }, 300, true,
            -106, "Cmd Error.(DWRecv):VF0", "" }),
    [](const testing::TestParamInfo<DarwinHostileCase>& info) { return std::string(info.param.name); });

} // namespace
