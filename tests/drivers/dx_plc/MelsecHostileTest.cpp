// A MELSEC controller that misbehaves on the line: the read fails within the
// line's time-out, nothing of the broken reply is taken as words, the
// connection goes, and a new one reads again.

#include "MelsecControllerFixture.h"

#include "core/OperationLog.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zmotest {
namespace {

// A reply head: subheader, station fields, the response length (end code
// and data) and the end code 0.
std::string MelsecHostileHead(int dataBytes)
{
    const int length = 2 + dataBytes;
    return std::string("\xD0\x00\x00\xFF\xFF\x03\x00", 7) + static_cast<char>(length & 0xFF)
        + static_cast<char>((length >> 8) & 0xFF) + std::string(2, '\0');
}

struct MelsecHostileCase {
    const char* name;
    std::function<void(zmosim::MelsecSimulator&)> fault;
    const char* logged;
};

class MelsecHostile : public MelsecControllerTest, public testing::WithParamInterface<MelsecHostileCase> {};

TEST_P(MelsecHostile, TheReadFailsWithinTheTimeOutAndANewConnectionReadsAgain)
{
    const MelsecHostileCase& c = GetParam();
    driver.Context().Socket.SetTimeout(1);
    Connect();
    OnController([](zmosim::MelsecSimController& plc) { plc.SetWord('D', 3, 4321); });
    c.fault(simulator);

    WORD words[2000] = {};
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, driver.ReadWordDevices(words, "D0", 10, 2000));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5)) << "within the line's time-out";
    EXPECT_FALSE(driver.IsConnected()) << "a stream out of step is not read on";
    if (*c.logged != '\0') {
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }

    ASSERT_TRUE(driver.Open());
    EXPECT_EQ(10, driver.ReadWordDevices(words, "D0", 10, 2000));
    EXPECT_EQ(4321, words[3]);
}

INSTANTIATE_TEST_SUITE_P(Faults, MelsecHostile,
    testing::Values(
        MelsecHostileCase { "EndlessReply",
            [](zmosim::MelsecSimulator& s) { s.FloodNext(MelsecHostileHead(200), "\x11\x22"); },
            "MELSEC の応答のデータ長 200 バイトが要求の 20 バイトと合いません" },
        MelsecHostileCase { "FrameNeverEnded", [](zmosim::MelsecSimulator& s) { s.CutNext(11 + 6); }, "" },
        MelsecHostileCase { "OneByteNowAndThen", [](zmosim::MelsecSimulator& s) { s.TrickleNext(200); }, "" },
        MelsecHostileCase { "Junk",
            [](zmosim::MelsecSimulator& s) {
                s.ReplyNext(std::string("\x01\x7f\xfe\x00\x00\x00\x00\x16\x00\x00\x00", 11) + std::string(20, 'j'));
            },
            "MELSEC の応答の先頭 01 7F は 3E フレームの応答ではありません" },
        MelsecHostileCase { "ReplyToAnotherRequest",
            [](zmosim::MelsecSimulator& s) { s.ReplyNext(MelsecHostileHead(10) + std::string(10, '\x05')); },
            "MELSEC の応答のデータ長 10 バイトが要求の 20 バイトと合いません" }),
    [](const testing::TestParamInfo<MelsecHostileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zmotest
