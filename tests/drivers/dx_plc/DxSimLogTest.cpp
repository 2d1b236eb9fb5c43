// The simulated recorder's log of the blocks it sent, read against what the
// driver took from the line.

#include "DxRecorderFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zmotest {
namespace {

using Values = std::vector<long long>;

class DxSimLog : public DxRecorderTest {
protected:
    std::vector<zmosim::DxSimSentBlock> Sent()
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        return Recorder().fifo.sent;
    }
    static long long TimeOf(const LOGGER_SAMPLE& scan) { return scan.time * 1000LL + scan.milliseconds; }
    static Values ValuesOf(const LOGGER_SAMPLE& scan)
    {
        Values values;
        for (int place = 0; place < 2; ++place) {
            std::int16_t value = 0;
            scan.ReadValue(2 * place, value);
            values.push_back(value);
        }
        return values;
    }

    std::unique_ptr<LOGGER_SAMPLE> scan = std::make_unique<LOGGER_SAMPLE>();
};

TEST_F(DxSimLog, EachBlockIsLoggedWithItsStampAndTheValuesAsTheLineCarriedThem)
{
    constexpr long long kFirstMs = 1775012345250;
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        zmosim::DxSimFifo& fifo = Recorder().fifo;
        for (const auto& [value, step] : { std::pair { 32767, 1 }, std::pair { -5, -2 } }) {
            zmosim::DxSimChannel channel;
            channel.value = value;
            channel.step = step;
            fifo.channels.push_back(channel);
        }
        fifo.clockMs = kFirstMs;
    }
    OpenRecorder();
    driver.Context().DXInterval = 1000;
    driver.SetInterval(1000);
    ASSERT_EQ(0, driver.StartFifo());
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        Recorder().fifo.RecordScan();
        Recorder().fifo.RecordScan();
    }
    ASSERT_EQ(2, driver.FetchFifo());
    std::vector<zmosim::DxSimSentBlock> sent = Sent();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ((Values { 32767, -5 }), sent[0].values);
    EXPECT_EQ((Values { -32768, -7 }), sent[1].values) << "as the 16 bits of the line carried it";
    for (std::size_t n = 0; n < sent.size(); ++n) {
        scan->Clear();
        ASSERT_EQ(1, driver.PopSample(*scan));
        EXPECT_EQ(kFirstMs + 1000 * static_cast<long long>(n), sent[n].timeMs);
        EXPECT_EQ(sent[n].timeMs, TimeOf(*scan)) << n;
        EXPECT_EQ(sent[n].values, ValuesOf(*scan)) << n;
    }

    EXPECT_EQ(0, driver.FetchFifo());
    EXPECT_EQ(2u, Sent().size()) << "an empty answer sends no block";
    scan->Clear();
    ASSERT_EQ(1, driver.ReadSample(*scan));
    sent = Sent();
    ASSERT_EQ(3u, sent.size()) << "the newest block once more";
    EXPECT_EQ(sent[1].timeMs, sent[2].timeMs);
    EXPECT_EQ(sent[2].timeMs, TimeOf(*scan));
    EXPECT_EQ(sent[2].values, ValuesOf(*scan));
}

} // namespace
} // namespace zmotest
