// A DX recorder that misbehaves on the line: every listing is given up within
// its time and its caps, the driver fails with the family's text, and the
// line serves the next command once opened again.

#include "DxRecorderFixture.h"

#include "core/OperationLog.h"
#include "support/TestFiles.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zmotest {
namespace {

struct DxHostileCase {
    const char* name;
    std::function<void(zmosim::DxSimulator&)> fault;
    // The whole reply's time the test allows; 0 leaves the driver's own.
    DWORD allowanceMs;
    int code;
    const char* message;
    const char* logged;
};

class DxHostile : public DxRecorderTest, public testing::WithParamInterface<DxHostileCase> {};

TEST_P(DxHostile, TheListingIsGivenUpWithinItsBoundsAndTheLineServesAgain)
{
    const DxHostileCase& c = GetParam();
    Recorder().listings["XB?"] = { "XB1,2", "XB3" };
    OpenRecorder();
    driver.Context().Reply.SetAllowanceMs(c.allowanceMs);
    c.fault(simulator);

    std::vector<std::string> lines;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(driver.Query("XB?", lines));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
    EXPECT_EQ(c.code, driver.CheckConfiguration());
    EXPECT_EQ(c.message, driver.GetErrorText()) << "what the user is told";
    EXPECT_LE(lines.size(), 1024u) << "memory stays bounded";
    if (*c.logged != '\0') {
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }

    driver.Close();
    driver.Context().Reply.SetAllowanceMs(0);
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    lines.clear();
    EXPECT_TRUE(driver.Query("XB?", lines)) << driver.GetErrorText();
    EXPECT_EQ((Lines { "XB1,2", "XB3" }), lines);
}

INSTANTIATE_TEST_SUITE_P(Faults, DxHostile,
    testing::Values(
        DxHostileCase { "EndlessReply",
            [](zmosim::DxSimulator& s) { s.FloodNext("XB?", "EA\r\n", "XB9,junk\r\n"); }, 0, -8, "Time Out",
            "DX の応答が 4096 行を超えました" },
        DxHostileCase { "LineNeverEnded",
            [](zmosim::DxSimulator& s) { s.FloodNext("XB?", "EA\r\n", std::string(4096, 'A')); }, 0, -8,
            "Time Out", "" },
        DxHostileCase { "OneByteNowAndThen",
            [](zmosim::DxSimulator& s) { s.TrickleNext("XB?", "EA\r\n", "A\r\n", 20); }, 300, -8, "Time Out",
            "DX の応答が 300 ミリ秒以内に終わりませんでした" },
        DxHostileCase { "JunkWithoutEnd",
            [](zmosim::DxSimulator& s) { s.ReplyNext("XB?", std::string("EA\r\n\x01\x7f\xfe junk\r\n", 13)); }, 300,
            -8, "Time Out", "" },
        DxHostileCase { "ClosedMidListing", [](zmosim::DxSimulator& s) { s.CloseAfterBytes("XB?", 6); }, 0, -8,
            "Time Out", "" },
        DxHostileCase { "ReplyToAnotherRequest", [](zmosim::DxSimulator& s) { s.ReplyNext("XB?", "E0\r\n"); }, 0,
            -8, "E0", "" }),
    [](const testing::TestParamInfo<DxHostileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
