#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/SbdFormat.h"
#include "acquisition/record/ValueRunSummary.h"
#include "model/ScanChannels.h"

#include "support/DataFileFixture.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace datafile_fixture;

namespace {

constexpr int kStart = 1714532400;

class DataMemTest : public ::testing::Test {
protected:
    DataMemTest()
        : channels(MakeChannels({ { 0, 0 }, { 1, 0 }, { 8, 0, 1 }, { 2, 1 } }))
        , scan(ScanChannelsOf(channels))
    {
        EXPECT_EQ(store.Init(0, 4, 0, channels, scan.GetScanRecordSize()), 0);
    }

    INT64 Append(int seconds, int ms, double value)
    {
        scan.SetTime(seconds, ms);
        scan.SetChannelValue(0, value);
        return store.AppendRecord(scan);
    }

    DispChannelList channels;
    CGetBuffer scan;
    CDataMem store;
};

void ExpectSameSummary(const ValueRunSummary& got, const ValueRunSummary& expected, const ::testing::Message& where)
{
    EXPECT_EQ(got.count, expected.count) << where;
    EXPECT_EQ(got.first, expected.first) << where;
    EXPECT_EQ(got.firstStatus, expected.firstStatus) << where;
    EXPECT_EQ(got.last, expected.last) << where;
    EXPECT_EQ(got.lastStatus, expected.lastStatus) << where;
    EXPECT_EQ(got.least, expected.least) << where;
    EXPECT_EQ(got.greatest, expected.greatest) << where;
    EXPECT_EQ(got.statuses, expected.statuses) << where;
    EXPECT_EQ(got.notANumber, expected.notANumber) << where;
    EXPECT_EQ(got.infinity, expected.infinity) << where;
}

// The summaries of runs of records are those of their readings taken one by one, for runs of one record, of
// several and of the whole range, for the channel asked alone and asked last after the others at once.
void ExpectSummariesOfSingleReads(
    CDataMem& store, INT64 first, const std::vector<int>& starts, int channel, const std::vector<int>& others = {})
{
    const auto runs = starts.size() - 1;
    std::vector<ValueRunSummary> alone(runs);
    store.SummarizeValueRuns(first, starts.data(), static_cast<int>(runs), std::vector<int> { channel }, alone.data());
    std::vector<int> together = others;
    together.push_back(channel);
    std::vector<ValueRunSummary> all(runs * together.size());
    store.SummarizeValueRuns(first, starts.data(), static_cast<int>(runs), together, all.data());
    const ValueRunSummary* among = all.data() + others.size() * runs;
    for (std::size_t r = 0; r < runs; ++r) {
        ValueRunSummary expected;
        for (int i = starts[r]; i < starts[r + 1]; ++i) {
            int status = 0;
            const double value = store.GetValueAndStatus(first + i, channel, status);
            expected.Take(value, status);
        }
        ExpectSameSummary(alone[r], expected, ::testing::Message() << "channel " << channel << " run " << r);
        ExpectSameSummary(among[r], expected,
            ::testing::Message() << "channel " << channel << " after " << others.size() << " others, run " << r);
    }
}

} // namespace

TEST_F(DataMemTest, RingKeepsTheNewestRecordsAndNeverServesAnOverwrittenIndex)
{
    store.SetMaxRecords(4);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Append(kStart + i, 0, i), i);
    EXPECT_EQ(store.GetRecordCount(), 6);
    EXPECT_EQ(store.GetFirstIndex(), 2);
    CGetBuffer read;
    ASSERT_TRUE(store.ReadRecord(5, read));
    EXPECT_EQ(read.GetChannelValue(0), 5);
    ASSERT_TRUE(store.ReadRecord(2, read));
    EXPECT_EQ(read.GetChannelValue(0), 2);

    EXPECT_FALSE(store.ReadRecord(1, read)) << "index 1 was overwritten by index 5";
    EXPECT_EQ(store.GetValue(1, 0), 2) << "value reads answer for the oldest held record";
    EXPECT_EQ(store.GetRecordTime(0), kStart + 2);
    store.SetValue(1, 0, 99);
    EXPECT_EQ(store.GetValue(5, 0), 5) << "writes to an overwritten index change nothing";
    EXPECT_EQ(store.GetValue(-1, 0), 5);
    EXPECT_EQ(store.GetValue(100, 0), 5);
}

TEST_F(DataMemTest, AppendRefusesTimesNotLaterThanTheNewest)
{
    EXPECT_EQ(Append(kStart, 500, 1), 0);
    EXPECT_EQ(Append(kStart, 500, 2), 0);
    EXPECT_EQ(Append(kStart, 400, 2), 0);
    EXPECT_EQ(store.GetRecordCount(), 1);
    EXPECT_EQ(Append(kStart, 501, 3), 1);
    int ms = 0;
    EXPECT_EQ(store.GetFirstTime(&ms), kStart);
    EXPECT_EQ(ms, 500);
    EXPECT_EQ(store.GetElapsedMs(1), 1);
}

// A store of 1 MiB records growing by 8, filled by the body with less memory than it asks for; the
// body's answer, 1 when the store cannot be prepared.
constexpr int kLargeRecordSize = 1 << 20;

int WithBoundedStore(int (*body)(CDataMem& store, CGetBuffer& scan))
{
    constexpr std::size_t kHeadroom = std::size_t(96) << 20;
    return zmotest::RunWithBoundedMemory(
        [body] {
            const DispChannelList channels = MakeChannels({ { 1, 0 } });
            CGetBuffer scan(ScanChannelsOf(channels));
            CDataMem store;
            if (store.Init(8, 1, 0, channels, kLargeRecordSize) != 0)
                return 1;
            return body(store, scan);
        },
        kHeadroom, 1 << 20);
}

// A store without a maximum holds every record or refuses the next one; it
// never makes room by overwriting the oldest.
TEST(DataMemWithoutMaximum, AnAppendThatFindsNoMemoryRefusesWithMinusOneAndKeepsEveryRecord)
{
    const int result = WithBoundedStore([](CDataMem& store, CGetBuffer& scan) {
        INT64 appended = 0;
        for (int i = 0; i < 200; ++i) {
            scan.SetTime(kStart + i, 0);
            scan.SetChannelValue(0, i);
            appended = store.AppendRecord(scan);
            if (appended != i)
                break;
        }
        if (appended != -1)
            return 2;
        const INT64 held = store.GetRecordCount();
        if (held < 8 || store.GetHeldCount() != held || store.GetFirstIndex() != 0)
            return 3;
        return store.GetValue(0, 0) == 0 && store.GetValue(held - 1, 0) == static_cast<double>(held - 1) ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
}

// Records as a data file holds them, one after another.
std::vector<BYTE> RecordBlock(CGetBuffer& scan, const std::vector<std::pair<int, int>>& times, int size)
{
    std::vector<BYTE> block(static_cast<std::size_t>(size) * times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        scan.SetTime(times[i].first, times[i].second);
        scan.SetChannelValue(0, static_cast<double>(i + 10));
        scan.WriteRecord(block.data() + static_cast<std::size_t>(size) * i);
    }
    return block;
}

TEST_F(DataMemTest, AppendedRunsAreTakenAsSingleAppendsWouldTakeThem)
{
    const int size = scan.GetScanRecordSize();
    const std::vector<std::pair<int, int>> times { { kStart + 1, 0 }, { kStart + 1, 500 }, { kStart + 2, 0 },
        { kStart + 2, 0 }, { kStart + 3, 0 } };
    std::vector<BYTE> block = RecordBlock(scan, times, size);
    EXPECT_EQ(0, store.AppendRecords(block.data(), size, 5)) << "a store without a record takes none";

    Append(kStart, 0, 1);
    EXPECT_EQ(3, store.AppendRecords(block.data(), size, 5)) << "stops before the record not later than the last";
    EXPECT_EQ(0, store.AppendRecords(block.data() + 3 * size, size, 2));
    EXPECT_EQ(1, store.AppendRecords(block.data() + 4 * size, size, 1));

    CDataMem single;
    single.Init(0, 4, 0, channels, size);
    scan.SetTime(kStart, 0);
    scan.SetChannelValue(0, 1);
    single.AppendRecord(scan);
    for (std::size_t i = 0; i < times.size(); ++i) {
        CGetBuffer record(ScanChannelsOf(channels));
        record.ReadRecord(block.data() + size * i, size);
        single.AppendRecord(record);
    }
    ASSERT_EQ(single.GetRecordCount(), store.GetRecordCount());
    for (INT64 i = 0; i < store.GetRecordCount(); ++i) {
        EXPECT_EQ(single.GetRecordTimeMs(i), store.GetRecordTimeMs(i)) << i;
        EXPECT_EQ(single.GetValue(i, 0), store.GetValue(i, 0)) << i;
    }
    EXPECT_TRUE(store.IsModified());
}

// Records read straight into the store's room are taken as AppendRecords takes them from a buffer.
TEST_F(DataMemTest, RecordsWrittenIntoTheReservedRoomAreTakenAsAppendedRuns)
{
    const int size = scan.GetScanRecordSize();
    const std::vector<std::pair<int, int>> times { { kStart + 1, 0 }, { kStart + 1, 500 }, { kStart + 2, 0 },
        { kStart + 2, 0 }, { kStart + 3, 0 } };
    const std::vector<BYTE> block = RecordBlock(scan, times, size);
    EXPECT_EQ(nullptr, store.ReserveBehindNewest(5)) << "a store without a record offers no room";

    CDataMem runs;
    ASSERT_EQ(runs.Init(0, 4, 0, channels, size), 0);
    Append(kStart, 0, 1);
    scan.SetTime(kStart, 0);
    runs.AppendRecord(scan);
    const auto writeAndTake = [&](int from, int count) {
        BYTE* room = store.ReserveBehindNewest(count);
        EXPECT_NE(nullptr, room);
        if (room == nullptr)
            return INT64 { -2 };
        std::copy(block.begin() + from * size, block.begin() + (from + count) * size, room);
        return store.AppendReserved(count);
    };
    const std::pair<int, int> pieces[] = { { 0, 5 }, { 3, 2 }, { 4, 1 } };
    for (const auto& [from, count] : pieces)
        EXPECT_EQ(runs.AppendRecords(block.data() + from * size, size, count), writeAndTake(from, count)) << from;
    ASSERT_EQ(runs.GetRecordCount(), store.GetRecordCount());
    for (INT64 i = 0; i < store.GetRecordCount(); ++i) {
        EXPECT_EQ(runs.GetRecordTimeMs(i), store.GetRecordTimeMs(i)) << i;
        EXPECT_EQ(runs.GetValue(i, 0), store.GetValue(i, 0)) << i;
    }
    EXPECT_TRUE(store.IsModified());
    EXPECT_EQ(0, store.AppendReserved(store.GetRecordCount() + 1000)) << "more than the room holds takes none";

    store.SetMaxRecords(100);
    EXPECT_EQ(nullptr, store.ReserveBehindNewest(5)) << "a ring with a maximum offers no room";
}

TEST_F(DataMemTest, AppendedRunsOverwriteTheOldestOfARing)
{
    store.SetMaxRecords(4);
    Append(kStart, 0, 1);
    const int size = scan.GetScanRecordSize();
    std::vector<BYTE> block = RecordBlock(
        scan, { { kStart + 1, 0 }, { kStart + 2, 0 }, { kStart + 3, 0 }, { kStart + 4, 0 }, { kStart + 5, 0 } }, size);

    EXPECT_EQ(5, store.AppendRecords(block.data(), size, 5));

    EXPECT_EQ(6, store.GetRecordCount());
    EXPECT_EQ(2, store.GetFirstIndex());
    EXPECT_EQ(kStart + 2, store.GetRecordTime(2));
    EXPECT_EQ(14, store.GetValue(5, 0));
}

TEST(DataMemWithoutMaximum, AppendedRunsStopWhereMemoryEndsAndThenSayMinusOne)
{
    const int result = WithBoundedStore([](CDataMem& store, CGetBuffer& scan) {
        scan.SetTime(kStart, 0);
        store.AppendRecord(scan);
        constexpr int kRun = 16;
        std::vector<BYTE> block(static_cast<std::size_t>(kLargeRecordSize) * kRun);
        INT64 taken = 0;
        for (int round = 0; round < 20 && taken >= 0; ++round) {
            for (int i = 0; i < kRun; ++i) {
                scan.SetTime(kStart + 1 + round * kRun + i, 0);
                scan.SetChannelValue(0, round * kRun + i + 1);
                scan.WriteRecord(block.data() + static_cast<std::size_t>(kLargeRecordSize) * i);
            }
            taken = store.AppendRecords(block.data(), kLargeRecordSize, kRun);
            if (taken >= 0 && taken < kRun)
                taken = store.AppendRecords(block.data() + kLargeRecordSize * taken, kLargeRecordSize, kRun - taken);
        }
        const INT64 held = store.GetRecordCount();
        if (taken != -1 || held < 9 || store.GetHeldCount() != held || store.GetFirstIndex() != 0)
            return 2;
        return store.GetValue(held - 1, 0) == static_cast<double>(held - 1) ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

TEST(DataMemWithoutMaximum, AStoreThatCannotBePreparedSaysMinusOne)
{
    const int result = zmotest::RunWithBoundedMemory(
        [] {
            const DispChannelList channels = MakeChannels({ { 1, 0 } });
            CDataMem store;
            return store.Init(1 << 12, 1, 0, channels, 1 << 20) == -1 ? 0 : 1;
        },
        std::size_t(64) << 20);
    EXPECT_EQ(result, 0);
}

TEST_F(DataMemTest, TheModifiedMarkIsSetByChangesAndByTheCallerAndClearedByFree)
{
    EXPECT_FALSE(store.IsModified());
    Append(kStart, 0, 1);
    EXPECT_TRUE(store.IsModified());
    store.SetModified(FALSE);
    EXPECT_FALSE(store.IsModified());
    store.SetModified(TRUE);
    EXPECT_TRUE(store.IsModified());
    store.Free();
    EXPECT_FALSE(store.IsModified());
}

TEST_F(DataMemTest, EmptyStoreAndBadChannels)
{
    CGetBuffer read;
    EXPECT_FALSE(store.ReadRecord(0, read));
    EXPECT_EQ(store.GetValue(0, 0), 0.0);
    EXPECT_EQ(store.GetRecordTime(0), 0);
    Append(kStart, 0, 1);
    EXPECT_EQ(store.GetValue(0, 4), 1e30);
    EXPECT_EQ(store.GetValue(0, -1), 1e30);
    EXPECT_EQ(store.GetStatus(0, 9), 0);
}

TEST_F(DataMemTest, SpecialRawValuesAndRoundingOfStoredValues)
{
    Append(kStart, 0, 0);
    struct Raw {
        WORD raw;
        int status;
        double value;
    };
    for (const Raw& r : { Raw { 0x8001, 2, -99999.0 }, Raw { 0x8005, 5, 1e30 }, Raw { 0x7FFF, 1, 99999.0 },
             Raw { 0x8002, 3, 99999.0 }, Raw { 0x7F7F, 4, 99999.0 }, Raw { 12, 0, 12.0 } }) {
        scan.SetTime(kStart, 0);
        scan.SetChannelRaw16(0, r.raw);
        scan.SetChannelRaw16(1, 0x8000);
        store.ReplaceRecord(0, scan);
        EXPECT_EQ(store.GetStatus(0, 0), r.status) << r.raw;
        EXPECT_EQ(store.GetValue(0, 0), r.value) << r.raw;
        EXPECT_EQ(store.GetValue(0, 1), 32768.0) << "code 1 has no special values";
    }
    struct Set {
        int channel;
        double value;
        double stored;
    };
    for (const Set& s : { Set { 0, 12.5, 13 }, Set { 0, -12.5, -13 }, Set { 1, 12.5, 13 }, Set { 2, 0.4, 0 },
             Set { 2, 0.5, 1 }, Set { 3, -1.25, -1.3 } }) {
        store.SetValue(0, s.channel, s.value);
        EXPECT_DOUBLE_EQ(store.GetValue(0, s.channel), s.stored) << s.channel << " " << s.value;
    }
}

// The one-read forms answer as the two reads do: special codes, bad channels, overwritten and newest
// indexes, an empty store and a decoding hook.
TEST_F(DataMemTest, ValuesAndStatusesInOneReadMatchTheSeparateReads)
{
    constexpr INT64 kFirst = -2;
    constexpr int kCount = 11;
    const auto expectSame = [&](const char* when) {
        for (const int channel : { -1, 0, 1, 2, 3, 4 }) {
            double values[kCount];
            int statuses[kCount];
            store.GetValuesAndStatuses(kFirst, kCount, channel, values, statuses);
            for (int i = 0; i < kCount; ++i) {
                const INT64 index = kFirst + i;
                int status = -1;
                const double value = store.GetValueAndStatus(index, channel, status);
                const double expected = store.GetValue(index, channel);
                const int expectedStatus = store.GetStatus(index, channel);
                EXPECT_EQ(status, expectedStatus) << when << " " << index << " " << channel;
                EXPECT_EQ(value, expected) << when << " " << index << " " << channel;
                EXPECT_EQ(statuses[i], expectedStatus) << when << " " << index << " " << channel;
                EXPECT_EQ(values[i], expected) << when << " " << index << " " << channel;
            }
            const std::vector<int> all { -1, 0, 1, 2, 3, 4 };
            ExpectSummariesOfSingleReads(store, kFirst, { 0, 1, 3, 4, 5, 6, 9, kCount }, channel, all);
            ExpectSummariesOfSingleReads(store, kFirst, { 0, kCount }, channel, all);
            ExpectSummariesOfSingleReads(store, kFirst + 4, { 0, 1, 3, 4 }, channel, all);
        }
    };
    expectSame("empty");
    // Records 2 to 5 held, in ring places 2, 3, 0, 1: the run of held records wraps.
    store.SetMaxRecords(4);
    const WORD raws[] = { 0x8001, 0x8005, 0x7FFF, 0x8002, 0x7F7F, 12 };
    for (int i = 0; i < 6; ++i) {
        scan.SetTime(kStart + i, 0);
        scan.SetChannelRaw16(0, raws[i]);
        scan.SetChannelRaw16(1, static_cast<WORD>(100 + i));
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    expectSame("held");
    CGetBuffer::SetGetValueHook([](int position, const CHANNEL_DESCRIPTOR*, const BYTE*) { return 100.0 + position; });
    expectSame("hooked");
    CGetBuffer::SetGetValueHook(nullptr);
}

TEST_F(DataMemTest, RecordHeadsInOneReadMatchTheSingleReadsOfTimeAndStatusWord)
{
    constexpr INT64 kFirst = -2;
    constexpr int kCount = 11;
    const auto expectSame = [&](const char* when) {
        SBD_RECORD_HEAD heads[kCount];
        store.GetRecordHeads(kFirst, kCount, heads);
        for (int i = 0; i < kCount; ++i) {
            const INT64 index = kFirst + i;
            int milliseconds = -1;
            EXPECT_EQ(heads[i].Seconds, store.GetRecordTime(index, &milliseconds)) << when << " " << index;
            EXPECT_EQ(heads[i].Milliseconds, milliseconds) << when << " " << index;
            EXPECT_EQ(heads[i].Status, store.GetStatusWord(index)) << when << " " << index;
        }
    };
    expectSame("empty");
    // Records 2 to 5 held, in ring places 2, 3, 0, 1: the run of held records wraps.
    store.SetMaxRecords(4);
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Append(kStart + i, 100 * i, i), i);
        store.SetStatusWord(i, 0x8000u * (i % 2) + static_cast<DWORD>(i));
    }
    expectSame("held");
}

// Floating channels read in runs class their values as single reads do.
TEST(DataMemRealValues, RunsOfFloatingValuesMatchTheSingleReads)
{
    const DispChannelList channels = MakeChannels({ { 4, 2 }, { 5, 2 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    ASSERT_EQ(store.Init(0, 2, 0, channels, scan.GetScanRecordSize()), 0);
    const double values[] = { 1.5, std::nan(""), HUGE_VAL, -HUGE_VAL, 1e30, 2e31, -7.25, 0.0 };
    for (int i = 0; i < 8; ++i) {
        scan.SetTime(kStart + i, 0);
        scan.SetChannelValue(0, values[i]);
        scan.SetChannelValue(1, values[i]);
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    for (const int channel : { 0, 1 }) {
        double read[8];
        int statuses[8];
        store.GetValuesAndStatuses(0, 8, channel, read, statuses);
        for (int i = 0; i < 8; ++i) {
            int status = -1;
            const double single = store.GetValueAndStatus(i, channel, status);
            EXPECT_EQ(statuses[i], status) << channel << " " << i;
            EXPECT_EQ(read[i], single) << channel << " " << i;
        }
        ExpectSummariesOfSingleReads(store, 0, { 0, 1, 2, 5, 8 }, channel, { 1 - channel });
        ExpectSummariesOfSingleReads(store, 0, { 0, 1, 6, 8 }, channel, { 1 - channel });
        EXPECT_EQ(statuses[0], 0);
        EXPECT_EQ(statuses[1], 1);
        EXPECT_EQ(statuses[4], 5);
        EXPECT_EQ(read[6], -7.25);
    }
}

// A single value of another class, or the last ordinary one below no data, between ordinary values of a run:
// the run is summed up as its single reads, in either floating type.
TEST(DataMemRealValues, OneValueOfAnotherClassAmongOrdinaryOnesShowsInItsRun)
{
    const double specials[] = { std::nan(""), HUGE_VAL, -HUGE_VAL, 1e30, 2e31, std::nextafter(1e30, 0.0), -1e38 };
    for (const int type : { 4, 5 }) {
        for (const double special : specials) {
            const DispChannelList channels = MakeChannels({ { type, 2 } });
            CGetBuffer scan(ScanChannelsOf(channels));
            CDataMem store;
            ASSERT_EQ(store.Init(0, 1, 0, channels, scan.GetScanRecordSize()), 0);
            const double values[] = { 1.5, 3.25, special, -7.25, 2.0 };
            for (int i = 0; i < 5; ++i) {
                scan.SetTime(kStart + i, 0);
                scan.SetChannelValue(0, values[i]);
                ASSERT_EQ(store.AppendRecord(scan), i);
            }
            SCOPED_TRACE(::testing::Message() << "type " << type << " value " << special);
            ExpectSummariesOfSingleReads(store, 0, { 0, 5 }, 0);
            ExpectSummariesOfSingleReads(store, 0, { 0, 1, 4, 5 }, 0);
        }
    }
}

// Long and short runs, some beside a run with a value of another class, sum up as their single reads do.
TEST(DataMemRealValues, LongAndShortRunsMatchTheSingleReads)
{
    const DispChannelList channels = MakeChannels({ { 4, 2 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    ASSERT_EQ(store.Init(0, 1, 0, channels, scan.GetScanRecordSize()), 0);
    for (int i = 0; i < 1200; ++i) {
        scan.SetTime(kStart + i, 0);
        scan.SetChannelValue(0, i == 905 ? std::nan("") : std::sin(i / 7.0) * 100);
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    ExpectSummariesOfSingleReads(store, 0, { 0, 700, 703, 710, 900, 904, 906, 1000, 1200 }, 0);
    ExpectSummariesOfSingleReads(store, 3, { 0, 1, 2, 2, 40, 1197 }, 0);
}

// Many channels asked at once, more of one type than go through a record together, beside channels of other
// types and scales, over a ring that wraps: each channel sums up as its single reads, also where only it has
// a value of another class in a run.
TEST(DataMemRealValues, ManyChannelsAtOnceMatchTheSingleReads)
{
    std::vector<ChannelSpec> specs(36, ChannelSpec { 4, 2 });
    specs.insert(specs.end(), { { 0, 1 }, { 0, 2 }, { 0, 2 }, { 5, 3 }, { 4, 2 } });
    const DispChannelList channels = MakeChannels(specs);
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    const int count = static_cast<int>(specs.size());
    ASSERT_EQ(store.Init(0, count, 0, channels, scan.GetScanRecordSize()), 0);
    store.SetMaxRecords(50);
    for (int i = 0; i < 120; ++i) {
        scan.SetTime(kStart + i, 0);
        for (int c = 0; c < count; ++c)
            scan.SetChannelValue(c, std::sin(i / 5.0 + c) * (c + 1));
        if (i == 97)
            scan.SetChannelValue(33, std::nan(""));
        if (i == 101)
            scan.SetChannelRaw16(37, 0x7FFF);
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        all[static_cast<std::size_t>(c)] = c;
    for (const int channel : { 0, 31, 32, 33, 35, 36, 37, 38, 39, 40 }) {
        ExpectSummariesOfSingleReads(store, 70, { 0, 3, 8, 9, 25, 27, 31, 40, 50 }, channel, all);
        ExpectSummariesOfSingleReads(store, 95, { 0, 1, 4, 10, 25 }, channel, all);
    }
}

TEST_F(DataMemTest, FindRecordByTimeOnTheMillisecondGrid)
{
    EXPECT_EQ(store.FindRecordByTime(kStart, 0), 0);
    for (int i = 0; i < 10; ++i)
        Append(kStart + i / 2, (i % 2) * 500, i);
    EXPECT_EQ(store.FindRecordByTime(kStart + 2, 123), 4) << "123 ms rounds down to 0 ms";
    EXPECT_EQ(store.FindRecordByTime(kStart + 2, 623), 5);
    EXPECT_EQ(store.FindRecordByTime(kStart - 10, 0), 0);
    EXPECT_EQ(store.FindRecordByTime(kStart + 60, 0), 9);
    EXPECT_EQ(store.FindRecordByTime(kStart + 60, 0, 1), -1);
    EXPECT_EQ(store.FindRecordExact(kStart + 3, 500), 7);
    EXPECT_EQ(store.FindRecordExact(kStart + 3, 400), -1);
}

TEST_F(DataMemTest, ShiftTimesMovesEveryRecord)
{
    Append(kStart, 250, 1);
    Append(kStart + 1, 0, 2);
    store.ShiftTimes(kStart + 100, 0);
    int ms = -1;
    EXPECT_EQ(store.GetRecordTime(0, &ms), kStart + 100);
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(store.GetRecordTime(1, &ms), kStart + 100);
    EXPECT_EQ(ms, 750);
}

TEST_F(DataMemTest, LoadsFilesKeepingTheirIndexes)
{
    const auto condition = MakeCondition(4, 0);
    const std::string first = zmotest::TestFolder() + "/first.SBD";
    const std::string second = zmotest::TestFolder() + "/second.SBD";
    for (const auto& [path, from] : { std::pair { first, 0 }, std::pair { second, 8 } }) {
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels));
        for (int i = from; i < from + 10; ++i) {
            scan.SetTime(kStart + i, 0);
            scan.SetChannelValue(0, i);
            ASSERT_GT(file.AppendRecord(scan, 0), 0);
        }
        file.Close();
    }
    store.SetMaxRecords(4);
    EXPECT_EQ(store.LoadFile(first), 4);
    EXPECT_EQ(store.GetRecordCount(), 10);
    EXPECT_EQ(store.GetFirstIndex(), 6);
    for (int i = 6; i < 10; ++i)
        EXPECT_EQ(store.GetValue(i, 0), i);

    CDataMem merged;
    ASSERT_EQ(merged.Init(0, 4, 0, channels, scan.GetScanRecordSize()), 0);
    EXPECT_EQ(merged.LoadFiles({ first, second, zmotest::TestFolder() + "/missing.SBD" }), 2);
    EXPECT_EQ(merged.GetRecordCount(), 18) << "records of the second file up to the first's newest are skipped";
    EXPECT_EQ(merged.GetValue(17, 0), 17);
    EXPECT_EQ(merged.GetFirstTime(), kStart);
}

TEST(DataMemLimits, MaximumRecordsFollowTheMemory)
{
    constexpr UINT64 kMiB = 1048576;
    EXPECT_EQ(CDataMem::ComputeMaxRecords(1000, 0, 1024 * kMiB), 128 * kMiB / 1000);
    EXPECT_EQ(CDataMem::ComputeMaxRecords(1000, 0, 8192 * kMiB), 256 * kMiB / 1000);
    EXPECT_EQ(CDataMem::ComputeMaxRecords(20, 0, 8192 * kMiB), 2592000) << "the record limit without the switch";
    EXPECT_EQ(CDataMem::ComputeMaxRecords(20, 1024, 1024 * kMiB), 1024 * kMiB / 20) << "none with it";
}

TEST_F(DataMemTest, AnInstalledValueHookDecodesTheStoredValues)
{
    ASSERT_EQ(Append(kStart, 0, 7), 0);
    CGetBuffer::SetGetValueHook([](int position, const CHANNEL_DESCRIPTOR*, const BYTE*) { return 100.0 + position; });
    const double hooked = store.GetValue(0, 1);
    CGetBuffer::SetGetValueHook(nullptr);
    EXPECT_EQ(hooked, 101.0);
    EXPECT_EQ(store.GetValue(0, 0), 7.0);
}

// Runs over whole blocks of records, the blocks' summaries made as the records came in (one by one, as runs
// and into the reserved room), sum up as their single reads: runs on and off the blocks' edges, one block,
// every record, with values of other classes inside the blocks and at the runs' ends, in every channel type.
TEST(DataMemBlockSummaries, RunsOverWholeBlocksMatchTheSingleReads)
{
    const DispChannelList channels = MakeChannels({ { 4, 2 }, { 4, 1 }, { 5, 3 }, { 0, 1 }, { 2, 1 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    const int size = scan.GetScanRecordSize();
    CDataMem store;
    ASSERT_EQ(store.Init(0, 5, 0, channels, size), 0);
    constexpr int kRecords = 2100;
    const auto fill = [&](int i) {
        scan.SetTime(kStart + i, 0);
        for (int c = 0; c < 5; ++c)
            scan.SetChannelValue(c, std::sin(i / 40.0 + c) * 90);
        if (i == 300)
            scan.SetChannelValue(0, std::nan(""));
        if (i == 700)
            scan.SetChannelValue(1, HUGE_VAL);
        if (i == 1030)
            scan.SetChannelValue(2, 1e30);
        if (i == 1290)
            scan.SetChannelRaw16(3, 0x7FFF);
        if (i == 1536)
            scan.SetChannelValue(0, -HUGE_VAL);
    };
    for (int i = 0; i < 600; ++i) {
        fill(i);
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    std::vector<BYTE> run(static_cast<std::size_t>(size) * 700);
    for (int i = 600; i < 1300; ++i) {
        fill(i);
        scan.WriteRecord(run.data() + static_cast<std::size_t>(size) * static_cast<std::size_t>(i - 600));
    }
    ASSERT_EQ(store.AppendRecords(run.data(), static_cast<std::size_t>(size), 700), 700);
    BYTE* room = store.ReserveBehindNewest(kRecords - 1300);
    ASSERT_NE(room, nullptr);
    for (int i = 1300; i < kRecords; ++i) {
        fill(i);
        scan.WriteRecord(room + static_cast<std::size_t>(size) * static_cast<std::size_t>(i - 1300));
    }
    ASSERT_EQ(store.AppendReserved(kRecords - 1300), kRecords - 1300);

    const std::vector<int> all { 0, 1, 2, 3, 4 };
    const std::vector<std::vector<int>> runs {
        { 0, kRecords },
        { 0, 256, 512, 1024, 1025, 1536, 2048, kRecords },
        { 0, 255, 513, 1023, 1290, 1291, 1800, 2099 },
        { 0, 1, 700, 701, 1100 },
    };
    for (const int first : { 0, 1, 256, 299 })
        for (const std::vector<int>& starts : runs)
            for (const int channel : all) {
                if (first + starts.back() > kRecords)
                    continue;
                SCOPED_TRACE(::testing::Message() << "from " << first << ", " << starts.size() - 1 << " runs");
                ExpectSummariesOfSingleReads(store, first, starts, channel, all);
            }
}

// A value changed in place, inside blocks summed up or behind them, or records removed: the runs still sum up as
// their single reads.
TEST(DataMemBlockSummaries, ChangesInPlaceShowInTheRuns)
{
    const DispChannelList channels = MakeChannels({ { 4, 2 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    const auto filled = [&](CDataMem& store) {
        EXPECT_EQ(store.Init(0, 1, 0, channels, scan.GetScanRecordSize()), 0);
        for (int i = 0; i < 1000; ++i) {
            scan.SetTime(kStart + i, 0);
            scan.SetChannelValue(0, i % 50);
            EXPECT_EQ(store.AppendRecord(scan), i);
        }
    };
    const std::vector<int> starts { 0, 600, 1000 };
    struct Change {
        const char* name;
        std::function<void(CDataMem&)> apply;
        std::vector<int> runs;
    };
    const Change changes[] = {
        { "a value raised inside a block", [](CDataMem& s) { s.SetValue(300, 0, 500); }, starts },
        { "a value lowered behind the blocks", [](CDataMem& s) { s.SetValue(990, 0, -500); }, { 0, 1000 } },
        { "a record replaced", [&](CDataMem& s) {
             scan.SetTime(kStart + 400, 0);
             scan.SetChannelValue(0, std::nan(""));
             s.ReplaceRecord(400, scan);
         }, starts },
        { "a record inserted", [&](CDataMem& s) {
             scan.SetTime(kStart + 100, 500);
             scan.SetChannelValue(0, 700);
             s.InsertRecord(101, scan);
         }, { 0, 600, 1001 } },
        { "records removed", [](CDataMem& s) { s.RemoveRecords(10, 20); }, { 0, 500, 989 } },
    };
    for (const Change& change : changes) {
        CDataMem store;
        filled(store);
        change.apply(store);
        SCOPED_TRACE(change.name);
        ExpectSummariesOfSingleReads(store, 0, change.runs, 0);
        scan.SetTime(kStart + 5000, 0);
        scan.SetChannelValue(0, 1);
        for (int i = 0; i < 300; ++i) {
            scan.SetTime(kStart + 5000 + i, 0);
            store.AppendRecord(scan);
        }
        std::vector<int> longer = change.runs;
        longer.push_back(longer.back() + 300);
        ExpectSummariesOfSingleReads(store, 0, longer, 0);
    }
}

// Appends keep the times rising; a time set or a record put out of order, or records taken from a file as they
// lie, no longer promise it, until the store is emptied.
TEST(DataMemBlockSummaries, TheStoreTellsWhetherItsTimesRise)
{
    const DispChannelList channels = MakeChannels({ { 4, 2 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    ASSERT_EQ(store.Init(0, 1, 0, channels, scan.GetScanRecordSize()), 0);
    EXPECT_FALSE(store.HoldsRisingTimes()) << "an empty store";
    for (int i = 0; i < 10; ++i) {
        scan.SetTime(kStart + 10 * i, 0);
        ASSERT_EQ(store.AppendRecord(scan), i);
    }
    EXPECT_TRUE(store.HoldsRisingTimes());
    store.SetRecordTime(4, kStart + 45);
    EXPECT_TRUE(store.HoldsRisingTimes()) << "a time between its neighbours'";
    scan.SetTime(kStart + 55, 0);
    store.ReplaceRecord(5, scan);
    EXPECT_TRUE(store.HoldsRisingTimes());
    store.SetRecordTime(6, kStart + 95);
    EXPECT_FALSE(store.HoldsRisingTimes()) << "later than the next record";
    store.Free();
    ASSERT_EQ(store.Reinit(), TRUE);
    scan.SetTime(kStart, 0);
    store.AppendRecord(scan);
    scan.SetTime(kStart + 10, 0);
    store.AppendRecord(scan);
    EXPECT_TRUE(store.HoldsRisingTimes());
    scan.SetTime(kStart + 20, 0);
    store.ReplaceRecord(0, scan);
    EXPECT_FALSE(store.HoldsRisingTimes()) << "a record replaced by a later one than the next";
}
