#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlMemorySource.h"
#include "drivers/wt/tmctl/TmctlReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

namespace {

using tmctl::TmctlMemorySource;
using tmctl::TmctlReader;

struct LineCase {
    const char* name;
    std::string bytes;
    int size;
    int code;
    std::string delivered; // what lands in the buffer, length included
    std::string next;      // the line read afterwards, "" for none
};

class TmctlReaderLines : public testing::TestWithParam<LineCase> { };

TEST_P(TmctlReaderLines, DeliversWithinTheBuffer)
{
    const LineCase& c = GetParam();
    for (const std::size_t chunk : { std::size_t(1), std::size_t(3), std::size_t(4096) }) {
        TmctlMemorySource source(c.bytes, chunk);
        TmctlReader reader(source);
        // Guard bytes behind the buffer: nothing may land there.
        std::string buffer(static_cast<std::size_t>(c.size) + 8, '~');
        int length = -1;
        EXPECT_EQ(c.code, reader.ReadLine(buffer.data(), c.size, length, 10)) << chunk;
        EXPECT_EQ(c.delivered, buffer.substr(0, static_cast<std::size_t>(length))) << chunk;
        EXPECT_EQ(std::string(8, '~'), buffer.substr(static_cast<std::size_t>(c.size))) << chunk;
        char again[64] = {};
        int nextLength = 0;
        const int nextCode = reader.ReadLine(again, sizeof again, nextLength, 10);
        EXPECT_EQ(c.next, nextCode == tmctl::Ok ? std::string(again) : std::string()) << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TmctlReaderLines,
    testing::Values(LineCase { "fits", "WT500\nnext\n", 16, tmctl::Ok, "WT500\n", "next\n" },
        LineCase { "oneSpare", "ABC\n", 5, tmctl::Ok, "ABC\n", "" },
        LineCase { "fillsExactly", "ABCD\nnext\n", 5, tmctl::BufferTooSmall, "ABCD\n", "next\n" },
        LineCase { "longer", "ABCDEFGHIJ\nnext\n", 4, tmctl::BufferTooSmall, "ABCD", "next\n" },
        LineCase { "emptyLine", "\nnext\n", 8, tmctl::Ok, "\n", "next\n" },
        LineCase { "noLineEnd", "ABC", 8, tmctl::ReceiveError, "", "" },
        LineCase { "silent", "", 8, tmctl::ReceiveError, "", "" }),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(TmctlReader, RefusesABufferOfNoSize)
{
    TmctlMemorySource source("A\n");
    TmctlReader reader(source);
    char buffer[4];
    int length = 0;
    EXPECT_EQ(tmctl::BadArgument, reader.ReadLine(buffer, 0, length, 10));
    EXPECT_EQ(tmctl::BadArgument, reader.ReadLine(nullptr, 4, length, 10));
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    int code;
    int length;
    std::string next; // the line read after a refused header
};

class TmctlReaderHeaders : public testing::TestWithParam<HeaderCase> { };

TEST_P(TmctlReaderHeaders, ReadsOrDropsTheLine)
{
    const HeaderCase& c = GetParam();
    TmctlMemorySource source(c.bytes, 2);
    TmctlReader reader(source);
    int length = -1;
    EXPECT_EQ(c.code, reader.ReadBlockHeader(length, 10));
    EXPECT_EQ(c.length, length);
    if (c.code == tmctl::NotBlockData) {
        char line[32] = {};
        int lineLength = 0;
        ASSERT_EQ(tmctl::Ok, reader.ReadLine(line, sizeof line, lineLength, 10));
        EXPECT_EQ(c.next, line);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TmctlReaderHeaders,
    testing::Values(HeaderCase { "oneDigit", "#18ABCDEFGH\n", tmctl::Ok, 8, "" },
        HeaderCase { "nineDigits", "#9000001020", tmctl::Ok, 1020, "" },
        HeaderCase { "text", "0,\"No error\"\nnext\n", tmctl::NotBlockData, 0, "next\n" },
        HeaderCase { "zeroDigits", "#0ABC\nnext\n", tmctl::NotBlockData, 0, "next\n" },
        HeaderCase { "letterInLength", "#21A\nnext\n", tmctl::NotBlockData, 0, "next\n" },
        HeaderCase { "cutShort", "#41", tmctl::ReceiveError, 0, "" }),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(TmctlReader, DeliversABlockInPiecesNeverPastTheAskedCount)
{
    TmctlMemorySource source("#210ABCDEFGHIJ\nnext\n", 3);
    TmctlReader reader(source);
    int length = 0;
    ASSERT_EQ(tmctl::Ok, reader.ReadBlockHeader(length, 10));
    ASSERT_EQ(10, length);
    std::string collected;
    bool end = false;
    for (const int asked : { 4, 4, 2, 1 }) {
        std::string piece(static_cast<std::size_t>(asked) + 4, '~');
        int received = 0;
        ASSERT_EQ(tmctl::Ok, reader.ReadBlockData(piece.data(), asked, received, end, 10));
        ASSERT_LE(received, asked);
        EXPECT_EQ("~~~~", piece.substr(static_cast<std::size_t>(asked)));
        collected += piece.substr(0, static_cast<std::size_t>(received));
        EXPECT_EQ(asked == 1, end);
    }
    EXPECT_EQ("ABCDEFGHIJ\n", collected);
    char line[16] = {};
    int lineLength = 0;
    ASSERT_EQ(tmctl::Ok, reader.ReadLine(line, sizeof line, lineLength, 10));
    EXPECT_STREQ("next\n", line);
}

TEST(TmctlReader, FailsABlockThatIsCutOrUnterminatedOrNotBegun)
{
    char buffer[32];
    int received = 0;
    int length = 0;
    bool end = false;
    {
        TmctlMemorySource source("#18ABC");
        TmctlReader reader(source);
        ASSERT_EQ(tmctl::Ok, reader.ReadBlockHeader(length, 10));
        EXPECT_EQ(tmctl::ReceiveError, reader.ReadBlockData(buffer, 9, received, end, 10));
        EXPECT_EQ(3, received);
        EXPECT_FALSE(end);
    }
    {
        TmctlMemorySource source("#12ABX\nnext\n");
        TmctlReader reader(source);
        ASSERT_EQ(tmctl::Ok, reader.ReadBlockHeader(length, 10));
        EXPECT_EQ(tmctl::NotBlockData, reader.ReadBlockData(buffer, 3, received, end, 10));
        EXPECT_FALSE(end);
        int lineLength = 0;
        ASSERT_EQ(tmctl::Ok, reader.ReadLine(buffer, sizeof buffer, lineLength, 10));
        EXPECT_STREQ("next\n", buffer);
    }
    {
        TmctlMemorySource source("ABC\n");
        TmctlReader reader(source);
        EXPECT_EQ(tmctl::NotBlockData, reader.ReadBlockData(buffer, 3, received, end, 10));
        EXPECT_EQ(tmctl::BadArgument, reader.ReadBlockData(buffer, 0, received, end, 10));
    }
}

} // namespace

namespace {

// A meter that never ends its reply: a head at once, then the same bytes
// again and again, each read after a pause of its own (real time, bounded by
// the wait it is given).
class EndlessSource : public tmctl::TmctlByteSource {
public:
    EndlessSource(std::string head, std::string repeated, int pauseMs)
        : m_head(std::move(head))
        , m_repeated(std::move(repeated))
        , m_pauseMs(pauseMs)
    {
    }
    long Read(char* buffer, std::size_t capacity, int timeoutMs) override
    {
        if (!m_head.empty()) {
            const std::size_t count = std::min(capacity, m_head.size());
            std::memcpy(buffer, m_head.data(), count);
            m_head.erase(0, count);
            return static_cast<long>(count);
        }
        if (m_pauseMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(m_pauseMs, std::max(timeoutMs, 0))));
            if (timeoutMs < m_pauseMs)
                return TimedOut;
        }
        const std::size_t count = std::min(capacity, m_repeated.size());
        std::memcpy(buffer, m_repeated.data(), count);
        m_sent += count;
        return static_cast<long>(count);
    }
    // The repeated bytes handed out so far.
    std::size_t Sent() const { return m_sent; }

private:
    std::string m_head;
    std::string m_repeated;
    int m_pauseMs;
    std::size_t m_sent = 0;
};

// A byte every 20 ms would take 1.3 s to fill the line or 2 s to finish the
// block; each call gives up after its 200 ms as a whole.
TEST(TmctlReader, AReplyThatTricklesOrNeverEndsIsGivenUpWithinTheCallsTimeOutAndCap)
{
    char buffer[64] = {};
    int length = 0;
    {
        SCOPED_TRACE("a line a byte at a time");
        EndlessSource source("", "x", 20);
        TmctlReader reader(source);
        EXPECT_EQ(tmctl::ReceiveError, reader.ReadLine(buffer, sizeof buffer, length, 200));
        EXPECT_LT(source.Sent(), std::size_t(40));
    }
    {
        SCOPED_TRACE("a block's data a byte at a time");
        EndlessSource source("#3100", "y", 20);
        TmctlReader reader(source);
        ASSERT_EQ(tmctl::Ok, reader.ReadBlockHeader(length, 200));
        ASSERT_EQ(100, length);
        bool end = false;
        int received = 0;
        EXPECT_EQ(tmctl::ReceiveError, reader.ReadBlockData(buffer, sizeof buffer, received, end, 200));
        EXPECT_LT(received, 40);
    }
    {
        SCOPED_TRACE("an overlong line that never ends is dropped up to the cap");
        EndlessSource source("", std::string(4096, 'z'), 0);
        TmctlReader reader(source);
        EXPECT_EQ(tmctl::BufferTooSmall, reader.ReadLine(buffer, sizeof buffer, length, 60000));
        EXPECT_LE(source.Sent(), TmctlReader::kMaxDroppedBytes + 2 * 4096);
    }
}

} // namespace
