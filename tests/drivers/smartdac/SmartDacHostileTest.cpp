// A SMARTDAC+ unit whose FIFO answers are broken on the line: the read fails
// with no scan taken from the broken answer, the read position stays where
// it was, and the unit serves its records again once opened afresh.

#include "core/OperationLog.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "support/AdvancingClock.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace zmotest {
namespace {

// "EB", the block head announcing the length, then the payload.
std::string SmartDacHostileBlock(const std::string& payload, std::uint32_t announced)
{
    std::string bytes = "EB\r\n";
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((announced >> shift) & 0xFF);
    bytes.append(8, '\0');
    return bytes + payload;
}

std::string SmartDacHostileBigEndian16(int value)
{
    return { static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF) };
}

// A data head claiming five records of 28 bytes in a block holding one.
std::string SmartDacRecordsPastTheBlock()
{
    const std::string payload = SmartDacHostileBigEndian16(5) + SmartDacHostileBigEndian16(28) + std::string(28, '\x01');
    return SmartDacHostileBlock(payload, static_cast<std::uint32_t>(payload.size()));
}

// A whole data block of one record, as the unit answers a data request, whose
// bytes where the positions stand read as a huge newest position.
std::string SmartDacDataBlockForPositions()
{
    const std::string payload
        = SmartDacHostileBigEndian16(1) + SmartDacHostileBigEndian16(28) + std::string(28, '\x3f');
    return SmartDacHostileBlock(payload, static_cast<std::uint32_t>(payload.size()));
}

struct SmartDacHostileCase {
    const char* name;
    std::function<void(zmosim::SmartDacSimulator&)> fault;
    // The read retries with a new login up to five times, then leaves the line closed.
    bool leavesTheLineClosed;
    const char* logged;
};

class SmartDacHostile : public SmartDacUnitTest, public testing::WithParamInterface<SmartDacHostileCase> {
protected:
    void ServeFifo()
    {
        auto config = StandardUnit();
        config.Clock = [this] { return unitNow.load(); };
        config.EpochMs = kHostileUnitStart;
        config.IntervalMs = 100;
        StartUnit(config);
        driver.SetModuleType(0, 1);
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        unitNow = kHostileUnitStart + 20 * 100;
        driver.SetFifoReadPos(10);
    }

    static constexpr long long kHostileUnitStart = 1775000000000LL;
    std::atomic<long long> unitNow { kHostileUnitStart };
    AdvancingClock clock;
};

TEST_P(SmartDacHostile, TheReadFailsWithoutAScanAndTheUnitServesAgain)
{
    const SmartDacHostileCase& c = GetParam();
    ServeFifo();
    c.fault(*simulator);

    EXPECT_EQ(-1, driver.FetchFifo());
    EXPECT_EQ(0u, driver.GetFifoScanCount()) << "nothing of the broken answer is taken as a scan";
    EXPECT_EQ(10, driver.GetFifoReadPos()) << "the next read asks for the same records";
    EXPECT_EQ(!c.leavesTheLineClosed, driver.IsConnected());
    if (*c.logged != '\0') {
        EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find(c.logged));
    }

    driver.Close();
    ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    EXPECT_EQ(10, driver.FetchFifo()) << "the records 11 to 20 are read afresh";
}

INSTANTIATE_TEST_SUITE_P(Faults, SmartDacHostile,
    testing::Values(
        SmartDacHostileCase { "LengthPastTheBlock",
            [](zmosim::SmartDacSimulator& s) {
                for (int n = 0; n < 5; ++n)
                    s.ReplyNext("FFifoCur,0,", SmartDacRecordsPastTheBlock());
            },
            true, "SMARTDAC+ のデータブロックの件数 5、サイズ 28 が不正です" },
        SmartDacHostileCase { "ClosedMidBlock",
            [](zmosim::SmartDacSimulator& s) {
                for (int n = 0; n < 5; ++n)
                    s.CloseAfterBytes("FFifoCur,0,", 30);
            },
            true, "" },
        SmartDacHostileCase { "ReplyToAnotherRequest",
            [](zmosim::SmartDacSimulator& s) { s.ReplyNext("FFifoCur,1,1", SmartDacDataBlockForPositions()); },
            false, "SMARTDAC+ の FIFO 位置の応答 (長さ 32) は別の要求への応答です" }),
    [](const testing::TestParamInfo<SmartDacHostileCase>& info) { return std::string(info.param.name); });

using SmartDacQueryHostile = SmartDacUnitTest;

// A query answered by the acknowledgement of a setting command, as a unit a
// reply behind would send: the open fails naming the reply and the query.
TEST_F(SmartDacQueryHostile, AnAcknowledgementInPlaceOfTheListingFailsTheOpen)
{
    StartUnit();
    simulator->ReplyNext("_INF", "E0\r\n");
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ("E0.[_INF]", driver.GetErrorText());
    EXPECT_FALSE(driver.IsConnected());
    simulator->Stop();

    StartUnit();
    EXPECT_TRUE(driver.Open()) << driver.GetErrorText();
}

} // namespace
} // namespace zmotest
