/*
 * Reads the unit's FIFO through the driver while the unit's time stands still until a test moves
 * it. The simulator takes its clock from unitNow, in milliseconds, and makes a record every 100
 * ms, so MoveUnitTo decides which record is the newest. A test then sets the read position and
 * calls FetchFifo, which asks for the newest position, requests the records after the read
 * position and queues them as scans for PopSample. Other tests cover lost lines, refused blocks,
 * channel labels, polled reads and a disabled unit.
 */
#include "support/AdvancingClock.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "support/MemoryBound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

namespace zmotest {
namespace {

// The unit's FIFO moves with a time of the test's own.
class Fifo : public SmartDacUnitTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function it stands in with a plain return.
    void StartFifoUnit(zmosim::SmartDacSimConfig config = StandardUnit())
    {
        ServeFifoUnit(std::move(config));
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
    }
    // The unit serves; the driver is not opened.
    void ServeFifoUnit(zmosim::SmartDacSimConfig config)
    {
        // The lambda reads the fixture's member on every call, so a later MoveUnitTo takes effect
        // without restarting the unit.
        config.Clock = [this] { return unitNow.load(); };
        config.EpochMs = kUnitStart;
        config.IntervalMs = 100;
        StartUnit(config);
        driver.SetModuleType(0, 1);
    }
    // The unit's newest record becomes n.
    void MoveUnitTo(long long newest) { unitNow = kUnitStart + newest * 100; }
    // Searches backwards for the newest request for records. Lines starting with FFifoCur,1 only
    // ask for positions and are passed over.
    std::string LastRequest()
    {
        const auto lines = simulator->Received();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->rfind("FFifoCur,0,", 0) == 0)
                return *line;
        return std::string();
    }
    bool Accepted(const std::string& command)
    {
        return driver.Send(command + "\r\n") > 0 && driver.ReadAck(nullptr, nullptr);
    }
    // Seconds and milliseconds of a scan joined into one count of milliseconds, comparable with
    // kUnitStart.
    static long long TimeOf(const LOGGER_SAMPLE& scan) { return scan.time * 1000LL + scan.milliseconds; }
    // Empties the driver's queue in order. The sample is cleared before each pop so that nothing
    // of the previous scan remains in it.
    std::vector<LOGGER_SAMPLE> PopAll()
    {
        std::vector<LOGGER_SAMPLE> scans;
        LOGGER_SAMPLE sample;
        for (;;) {
            sample.Clear();
            if (driver.PopSample(sample) != 1)
                return scans;
            scans.push_back(sample);
        }
    }

    // A whole second, so record n lies n * 100 ms after it and the milliseconds of a scan depend
    // on n alone.
    static constexpr long long kUnitStart = 1775000000000LL;
    // Atomic because the simulator may read it while the test moves it.
    std::atomic<long long> unitNow { kUnitStart };
    AdvancingClock clock;
};

TEST_F(Fifo, PositionsDecideWhereTheNextReadStarts)
{
    struct Case {
        INT64 readPos;
        long long newest;
        const char* request;
        INT64 after;
        int scans;
    };
    // A read starts one past the read position: 99 asks from 100. At most 9000 records are caught
    // up, so with 20000 as the newest the start is 20000 - 9000 + 1 = 11001. A position beyond the
    // newest, 5000 against 7, means the unit has started over, and only its newest record is
    // taken.
    const Case cases[] = {
        { 99, 100, "FFifoCur,0,1,0001,0010,100,-1,9999", 100, 1 },
        { 100, 105, "FFifoCur,0,1,0001,0010,101,-1,9999", 105, 5 },
        { 5, 20000, "FFifoCur,0,1,0001,0010,11001,-1,9999", 20000, 9000 },
        { 5000, 7, "FFifoCur,0,1,0001,0010,7,-1,9999", 7, 1 },
    };
    StartFifoUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        MoveUnitTo(c.newest);
        driver.SetFifoReadPos(c.readPos);
        EXPECT_EQ(c.scans, driver.FetchFifo());
        EXPECT_EQ(c.request, LastRequest());
        EXPECT_EQ(c.after, driver.GetFifoReadPos());
        EXPECT_EQ(static_cast<std::size_t>(c.scans), PopAll().size());
    }
    MoveUnitTo(7);
    const std::size_t sent = simulator->Received().size();
    EXPECT_EQ(0, driver.FetchFifo()) << "nothing new";
    // The one extra line is the position query; with nothing new no request for records follows.
    EXPECT_EQ(sent + 1, simulator->Received().size());
}

TEST_F(Fifo, ScansCarryTheUnitsValuesAndTimes)
{
    StartFifoUnit();
    MoveUnitTo(10);
    EXPECT_EQ(0, driver.StartFifo());
    // One before the newest, so that record 10 itself is in the first fetch, which gives the three
    // records 10, 11 and 12.
    EXPECT_EQ(9, driver.GetFifoReadPos());
    MoveUnitTo(12);
    ASSERT_EQ(3, driver.FetchFifo());
    const auto scans = PopAll();
    ASSERT_EQ(3u, scans.size());
    for (int n = 0; n < 3; ++n) {
        const long long record = 10 + n;
        const long long ms = kUnitStart + record * 100;
        EXPECT_EQ(ms / 1000, scans[n].time);
        EXPECT_EQ(ms % 1000, scans[n].milliseconds);
        std::int32_t value = 0;
        // Each channel takes four bytes, so offset 36 is the tenth channel.
        ASSERT_TRUE(scans[n].ReadValue(4 * 9, value));
        EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, 9), value);
    }
}

TEST_F(Fifo, EntriesCarryTheValuesAndAlarmsOfTheirOwnChannels)
{
    StartFifoUnit();
    // Only the module at position 1 is read now. Its 16 channels follow the 10 of position 0 in
    // the unit, so slot k of a scan is the unit's channel 10 + k.
    driver.SetModuleType(0, 0);
    driver.SetModuleType(1, 5);
    // Channel 0103, the unit's thirteenth: high above 5012, low below 7000;
    // a rate alarm needs a history the unit does not keep.
    ASSERT_TRUE(Accepted("SAlarmIO,0103,1,On,H,5012,On,DO,0304;SAlarmIO,0103,2,On,L,7000,On,Off;"
                         "SAlarmIO,0103,3,On,RH,0,On,Off"));
    MoveUnitTo(7);
    driver.SetFifoReadPos(4);
    ASSERT_EQ(3, driver.FetchFifo());
    EXPECT_EQ("FFifoCur,0,1,0101,0116,5,-1,9999", LastRequest());
    const auto scans = PopAll();
    ASSERT_EQ(3u, scans.size());
    struct Expected {
        BYTE high;
        BYTE low;
    };
    // Records 5 to 7, with 1 for an active high alarm and 2 for an active low one. The value
    // rises: the high alarm starts at record 6 and the low alarm ends at record 7.
    const Expected alarms[] = { { 0, 2 }, { 1, 2 }, { 1, 0 } };
    for (int n = 0; n < 3; ++n) {
        const long long record = 5 + n;
        SCOPED_TRACE(record);
        for (int k = 0; k < 16; ++k) {
            std::int32_t value = 0;
            ASSERT_TRUE(scans[n].ReadValue(4 * k, value));
            EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, 10 + k), value) << k;
        }
        // 0103 is slot 2 of the scan, and the second argument is the alarm level counted from
        // zero, so level 1 of the command is 0 here.
        EXPECT_EQ(alarms[n].high, scans[n].GetAlarmState(2, 0));
        EXPECT_EQ(alarms[n].low, scans[n].GetAlarmState(2, 1));
        EXPECT_EQ(0, scans[n].GetAlarmState(2, 2));
        EXPECT_EQ(0, scans[n].GetAlarmState(1, 0)) << "a channel without alarms";
    }
}

TEST_F(Fifo, TheUnitAnswersForTheRecordsAndChannelsItHolds)
{
    auto config = StandardUnit();
    // With 200 as the newest record, 50 records reach back to 200 - 50 + 1 = 151. The read
    // position would ask for 101, which the unit has already dropped.
    config.FifoCapacity = 50;
    StartFifoUnit(config);
    MoveUnitTo(200);
    driver.SetFifoReadPos(100);
    ASSERT_EQ(50, driver.FetchFifo());
    EXPECT_EQ("FFifoCur,0,1,0001,0010,151,-1,9999", LastRequest()) << "from the oldest record held";
    const auto scans = PopAll();
    ASSERT_EQ(50u, scans.size());
    EXPECT_EQ(kUnitStart + 151 * 100, TimeOf(scans.front()));
    EXPECT_EQ(200, driver.GetFifoReadPos());
    EXPECT_EQ(0, driver.FetchFifo()) << "nothing read twice";

    // The driver is told of a module the unit does not have. The refusal counts as an empty read
    // and leaves no partial scans.
    driver.SetModuleType(2, 1);
    MoveUnitTo(210);
    EXPECT_EQ(0, driver.FetchFifo()) << "channels 0201 to 0210 are not fitted";
    EXPECT_EQ(0u, PopAll().size());
}

TEST_F(Fifo, RecordsCarryTheClockTheUnitIsGiven)
{
    StartFifoUnit();
    MoveUnitTo(10);
    // Month 13, 29 February in a year without one, hour 24, wrong separators, missing seconds, a
    // trailing character, a blank for a digit and no time at all. Had the unit taken one of them,
    // the times checked below would be off.
    const char* const malformed[] = { "OSetTime,2027/13/02 03:04:05", "OSetTime,2027/02/29 03:04:05",
        "OSetTime,2027/01/02 24:04:05", "OSetTime,2027-01-02 03:04:05", "OSetTime,2027/01/02 03:04",
        "OSetTime,2027/01/02 03:04:05x", "OSetTime,2027/ 1/02 03:04:05", "OSetTime," };
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        int code = 0;
        ASSERT_GT(driver.Send(std::string(line) + "\r\n"), 0);
        EXPECT_FALSE(driver.ReadAck(&code, nullptr));
        EXPECT_NE(0, code);
    }
    const INT64 set = MakeTime64(2027, 1, 2, 3, 4, 5);
    // The clock is set at the moment of record 10, so record 11 lies 100 ms and record 12 200 ms
    // after the new time.
    driver.SetClock(static_cast<int>(set), 0);
    MoveUnitTo(12);
    driver.SetFifoReadPos(9);
    ASSERT_EQ(3, driver.FetchFifo());
    const auto scans = PopAll();
    ASSERT_EQ(3u, scans.size());
    EXPECT_EQ(kUnitStart + 1000, TimeOf(scans[0])) << "a record taken before keeps its time";
    EXPECT_EQ(set * 1000 + 100, TimeOf(scans[1]));
    EXPECT_EQ(set * 1000 + 200, TimeOf(scans[2]));
}

TEST_F(Fifo, AnIntervalChangeKeepsTheRecordsTaken)
{
    StartFifoUnit();
    MoveUnitTo(10);
    ASSERT_TRUE(Accepted("SScan,1,1s"));
    // Zero, a number without a unit and a unit without a number. The interval stays at the
    // accepted 1 s.
    for (const char* refused : { "SScan,1,0ms", "SScan,1,5", "SScan,1,xs" })
        EXPECT_FALSE(Accepted(refused)) << refused;
    // Record 11 was already due at 1100 ms and still comes then; the new interval counts from
    // there, with records 12 and 13 at 2100 and 3100 ms. Read position 7 therefore gives the six
    // records 8 to 13.
    unitNow = kUnitStart + 1100 + 2000;
    driver.SetFifoReadPos(7);
    ASSERT_EQ(6, driver.FetchFifo());
    const auto scans = PopAll();
    ASSERT_EQ(6u, scans.size());
    const long long taken[] = { 800, 900, 1000, 1100, 2100, 3100 };
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(kUnitStart + taken[n], TimeOf(scans[n])) << n;
        std::int32_t value = 0;
        scans[n].ReadValue(0, value);
        EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(8 + n, 0), value) << "record numbers run on";
    }
}

TEST_F(Fifo, LostLineMidBlockIsReadAgainWithANewLoginAndNoScanTwice)
{
    auto config = StandardUnit();
    config.LoginPrompt = 402;
    StartFifoUnit(config);
    MoveUnitTo(20);
    driver.SetFifoReadPos(10);
    // Ten records of 16 + 10 * 12 = 136 bytes make 1360 bytes, so the line drops inside the block.
    simulator->CloseAfterBytes("FFifoCur,0,", 300);
    ASSERT_EQ(10, driver.FetchFifo());
    const auto scans = PopAll();
    ASSERT_EQ(10u, scans.size());
    // Equal steps of 100 ms across all ten scans rule out both a gap and a repeated record at the
    // break.
    for (std::size_t n = 1; n < scans.size(); ++n)
        EXPECT_EQ(100, (scans[n].time - scans[n - 1].time) * 1000 + scans[n].milliseconds - scans[n - 1].milliseconds);
    EXPECT_EQ(2, simulator->Connections());
    const auto lines = simulator->Received();
    EXPECT_EQ(2, std::count(lines.begin(), lines.end(), "CLogin,'admin','id7','secret'"));
    // The pause before the new attempt passes on the test's AdvancingClock.
    EXPECT_GE(clock.Elapsed(), 500);
}

TEST_F(Fifo, FiveFailedAttemptsLeaveTheUnitDisconnected)
{
    StartFifoUnit();
    MoveUnitTo(20);
    driver.SetFifoReadPos(10);
    // One fault for each attempt FetchFifo makes. After the fifth it gives up, leaves no scans and
    // closes the line, and a further fetch fails as well.
    for (int n = 0; n < 5; ++n)
        simulator->CloseAfterBytes("FFifoCur,0,", 30);
    EXPECT_EQ(-1, driver.FetchFifo());
    EXPECT_EQ(0u, driver.GetFifoScanCount());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(-1, driver.FetchFifo());
}

TEST_F(Fifo, ErrorHeadAndUnannouncedBlocks)
{
    StartFifoUnit();
    MoveUnitTo(20);
    driver.SetFifoReadPos(10);
    // An error on the position query fails the fetch, whereas the same kind of reply to the
    // request for records, below, only makes it empty.
    simulator->ReplyNext("FFifoCur,1,1", "E1,401:0      \r\n");
    EXPECT_EQ(-1, driver.FetchFifo());
    simulator->ReplyNext("FFifoCur,0,", "E1,1:0\r\n");
    EXPECT_EQ(0, driver.FetchFifo()) << "a block without EB is an empty read";
}

// A block head as the unit sends it: "EB", the block head announcing the
// length, then the record count and size; no records follow.
std::string CraftedBlockHead(int count, int recordSize)
{
    const std::uint32_t length = 0xFFFFFFF0u;
    std::string bytes = "EB\r\n";
    // Numbers go out high byte first: a count of 10000 is 0x2710 and is sent as 27 10.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((length >> shift) & 0xFF);
    bytes.append(8, '\0');
    for (int value : { count, recordSize }) {
        bytes += static_cast<char>((value >> 8) & 0xFF);
        bytes += static_cast<char>(value & 0xFF);
    }
    return bytes;
}

// Each crafted head is read by a driver in a child of bounded memory, so a head
// whose claim were believed shows as a failure, never as gigabytes taken. The
// unit runs on in this process; the child only opens, reads and ends.
TEST_F(Fifo, BlocksLargerThanTheRequestAreRefused)
{
    struct Case {
        const char* what;
        int count;
        // Ten channels need 16 + 10 * 12 = 136 bytes at most, so the 148 bytes for eleven are too
        // wide even for a single record.
        int recordSize;
    };
    // The request asks for at most 9999 records of the channels 0001 to 0010.
    const Case cases[] = {
        { "more records than asked", 65535, 16 + 10 * 12 },
        { "one record more than asked", 10000, 16 },
        { "wider than the channels asked", 1, 16 + 11 * 12 },
        { "widest record", 65535, 65535 },
    };
    // Only served, not opened: the driver has to connect inside the child, where its memory is
    // bounded.
    ServeFifoUnit(StandardUnit());
    MoveUnitTo(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fetch makes five attempts, and each of them has to meet the crafted head; an unfaulted
        // one would succeed and hide the result.
        for (int attempt = 0; attempt < 5; ++attempt)
            simulator->ReplyNext("FFifoCur,0,", CraftedBlockHead(c.count, c.recordSize));
        // The child's result tells the cases apart: 2 if the open failed, 1 if the head was
        // accepted or the line stayed open, 0 if it was refused and the line closed.
        const int result = RunWithBoundedMemory([this] {
            if (!driver.Open())
                return 2;
            driver.SetFifoReadPos(10);
            const bool refused = driver.FetchFifo() == -1 && driver.GetFifoScanCount() == 0;
            return refused && !driver.IsConnected() ? 0 : 1;
        });
        EXPECT_EQ(0, result);
    }
}

TEST_F(Fifo, OnlyMathChannelsNameTheirRange)
{
    auto config = StandardUnit();
    config.OptionLines = { "/MT" };
    config.Channels.push_back({ 'N', "A002", "", 1 });
    config.Channels.push_back({ 'N', "A005", "", 1 });
    config.Clock = [this] { return unitNow.load(); };
    StartUnit(config);
    driver.SetCalcEnable(1);
    MathChannelTable math;
    // Entries count from zero, so 1 and 4 are A002 and A005. These two alone are on, which makes
    // them the ends of the range.
    math.Entries[1].Mode = 1;
    math.Entries[4].Mode = 1;
    driver.SetMathTable(math);
    ASSERT_TRUE(driver.Open());
    EXPECT_EQ("A002", driver.FirstChannelText());
    EXPECT_EQ("A005", driver.LastChannelText());
    EXPECT_EQ("A002", driver.GetChannelLabel(0));
    // A slot without a channel number still gives a label, with dashes in place of the digits.
    driver.Context().CalcChannelNo[1] = -1;
    EXPECT_EQ("A--", driver.GetChannelLabel(1));
}

TEST_F(Fifo, PolledReadsTakeTheCurrentRecord)
{
    StartFifoUnit();
    MoveUnitTo(42);
    LOGGER_SAMPLE sample;
    sample.Clear();
    // A leftover count, to show that the read resets it. The return value 10 is the number of
    // channels read.
    sample.count16 = 3;
    EXPECT_EQ(10, driver.ReadSample(sample));
    EXPECT_EQ(0, sample.count16);
    std::int32_t value = 0;
    ASSERT_TRUE(sample.ReadValue(0, value));
    EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(42, 0), value);
    // A polled read asks with FData for the current values and does not go through the FIFO.
    EXPECT_EQ("FData,1,0001,0010", simulator->Received().back());
}

TEST_F(Fifo, DisabledUnitGivesOverRangeInEverySlot)
{
    driver.SetModuleType(0, 1);
    driver.SetEnabled(false);
    // No unit is started here. The disabled driver makes up one scan itself, so callers still get
    // a sample.
    EXPECT_EQ(1, driver.FetchFifo());
    LOGGER_SAMPLE sample;
    sample.Clear();
    ASSERT_EQ(1, driver.PopSample(sample));
    std::uint32_t value = 0;
    // Offset 36 is the last of the ten channels and holds the over-range mark; offset 40 lies past
    // them and keeps the 0 from Clear().
    sample.ReadValue(36, value);
    EXPECT_EQ(0x7FFF7FFFu, value);
    sample.ReadValue(40, value);
    EXPECT_EQ(0u, value);
}

TEST_F(Fifo, IdleWorkKeepsTheLineAlive)
{
    StartFifoUnit();
    driver.DoIdleWork();
    // The idle line is an empty command, which the simulator records as an empty string.
    EXPECT_EQ("", simulator->Received().back());
}

} // namespace
} // namespace zmotest
