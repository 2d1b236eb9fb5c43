// The MW100 data file reader over files built field by field: values by slot
// size and decimals, the three kinds of record time, record counts, later
// blocks, and the files it refuses, none of them read beyond its end.

#include "viewer/CMWFile.h"

#include "support/DataFileFixture.h"
#include "support/MxdFileBytes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using zmotest::MxdFile;

// Two channels of one and no decimals, three records one second apart.
MxdFile TwoChannels()
{
    MxdFile file;
    // One row per record and one column per channel, so record 1 of channel 0 holds 250 and reads
    // 25.0 with its one decimal, while channel 1 reads its raw numbers unchanged.
    file.decimals = { 1, 0 };
    file.raw = { { -100, 5 }, { 250, -3 }, { 7, 8 } };
    file.startSeconds = 1714557600;
    file.startMilliseconds = 250;
    return file;
}

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// refusal the test fails but goes on with the refused file.
CMWFile Taken(const std::string& bytes)
{
    CMWFile file;
    EXPECT_TRUE(file.Take(bytes));
    return file;
}

TEST(CMWFile, TheShortSlotsValueIsTheSixteenBitsAtSlotByteTwoOverTenToTheDecimals)
{
    const MxdFile layout = TwoChannels();
    const std::string bytes = layout.Bytes();
    // The first record starts kRecords bytes into the data header and opens with its time stamp,
    // so channel 0's slot lies just behind the stamp.
    const std::size_t slot = layout.DataHeader() + MxdFile::kRecords + layout.StampBytes();
    // 0xFF9C is -100 in sixteen bits, high byte first. Checking the bytes themselves ties the
    // values below to a known layout and not just to agreement between writer and reader.
    ASSERT_EQ("\xFF\x9C", bytes.substr(slot + 2, 2));

    const CMWFile file = Taken(bytes);

    EXPECT_DOUBLE_EQ(-10.0, file.Value(0, 0, 0));
    EXPECT_DOUBLE_EQ(5.0, file.Value(0, 0, 1));
    EXPECT_DOUBLE_EQ(25.0, file.Value(0, 1, 0));
    EXPECT_DOUBLE_EQ(-3.0, file.Value(0, 1, 1));
    EXPECT_EQ(2, file.ChannelCount());
    EXPECT_EQ(3, file.RecordCount(0));
    // GetChannelInfo points into the channel table, so neighbouring channels lie one channel
    // record apart. An index past the table gives null.
    EXPECT_EQ(std::uint64_t(layout.channelRecordSize), std::uint64_t(file.GetChannelInfo(1) - file.GetChannelInfo(0)));
    EXPECT_EQ(nullptr, file.GetChannelInfo(2));
    EXPECT_EQ(0.0, file.Value(0, 3, 0)) << "past the last record";
    EXPECT_EQ(0.0, file.Value(0, 0, 2)) << "past the last channel";
}

TEST(CMWFile, AnySlotSizeButFourHoldsThirtyTwoBitsAtSlotByteTwo)
{
    // Slots of 6 carry numbers that do not fit sixteen bits, so a short read would show. Slots of
    // 4 take both ends of the sixteen-bit range. Negative decimals multiply: 12 with -2 decimals
    // is 12 / 10^-2 = 1200.
    const struct {
        std::uint32_t slotSize;
        int decimals;
        std::int32_t raw;
        double value;
    } cases[] = {
        { 6, 2, 123456, 1234.56 },
        { 6, 0, -2000000, -2000000.0 },
        { 8, -2, 12, 1200.0 },
        { 4, 0, 32767, 32767.0 },
        { 4, 3, -32768, -32.768 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slotSize << ", raw " << c.raw);
        MxdFile layout = TwoChannels();
        layout.slotSize = c.slotSize;
        layout.decimals = { 0, c.decimals };
        // The number under test sits in the second channel, so finding it also depends on stepping
        // over the first slot by the right size.
        layout.raw = { { 1, c.raw } };
        const CMWFile file = Taken(layout.Bytes());
        EXPECT_DOUBLE_EQ(c.value, file.Value(0, 0, 1));
    }
}

TEST(CMWFile, RecordTimesFollowTheStampKindOfTheDataHeader)
{
    // Kind 0x10 keeps seconds and milliseconds apart, 0x20 keeps one count of milliseconds, and
    // the other two kinds here have no stamps: record n lies n x factor1 x factor2 milliseconds
    // after the start. Seconds round down so that milliseconds stay positive: -1 ms is -1 s and
    // 999 ms. With both factors 65536 one step is 2^32 = 4294967296 ms, or 4294967 s and 296 ms,
    // which a 32-bit product would lose.
    const struct {
        const char* name;
        std::uint32_t stampKind;
        std::vector<std::int64_t> stamps;
        std::uint32_t factor1;
        std::uint32_t factor2;
        std::vector<CMWFile::Time> times;
    } cases[] = {
        { "two words", 0x10, { 5250, 6999, 86400000 }, 0, 0, { { 5, 250 }, { 6, 999 }, { 86400, 0 } } },
        { "milliseconds", 0x20, { -1, 1234567, 5000000000000 }, 0, 0,
            { { -1, 999 }, { 1234, 567 }, { 5000000000, 0 } } },
        { "steps of 2 x 50 ms", 0x00, {}, 2, 50, { { 0, 0 }, { 0, 100 }, { 0, 200 } } },
        { "steps past 32 bits", 0x40, {}, 65536, 65536, { { 0, 0 }, { 4294967, 296 }, { 8589934, 592 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MxdFile layout = TwoChannels();
        layout.stampKind = c.stampKind;
        layout.stamps = c.stamps;
        layout.factor1 = c.factor1;
        layout.factor2 = c.factor2;
        const CMWFile file = Taken(layout.Bytes());
        for (int n = 0; n < 3; ++n) {
            CMWFile::Time time;
            ASSERT_TRUE(file.RecordTime(0, n, time)) << n;
            EXPECT_EQ(c.times[n].seconds, time.seconds) << n;
            EXPECT_EQ(c.times[n].milliseconds, time.milliseconds) << n;
        }
        // The kind also decides how many bytes the stamp takes, so a wrong stamp length would
        // shift the first value.
        EXPECT_DOUBLE_EQ(-10.0, file.Value(0, 0, 0)) << "the slots after the stamp";
        // Three records carry the numbers 0 to 2. A number on either side of them is answered with
        // false, not with a time.
        CMWFile::Time none;
        EXPECT_FALSE(file.RecordTime(0, 3, none));
        EXPECT_FALSE(file.RecordTime(0, -1, none));
    }
}

TEST(CMWFile, TheStampKindIsInBitsFourToSevenAndTheStartTimeInTheDataHeader)
{
    MxdFile layout = TwoChannels();
    layout.stamps = { 1500, 2500, 3500 };
    std::string bytes = layout.Bytes();
    // 0x2F has kind 2 in bits four to seven and all four lower bits set. The times still come out
    // as for 0x20, so the lower bits play no part. Only the field is overwritten; the records stay
    // as they were built.
    MxdFile::Put32(bytes, layout.DataHeader() + MxdFile::kStampKindField, 0x2F);

    const CMWFile file = Taken(bytes);

    CMWFile::Time time;
    ASSERT_TRUE(file.RecordTime(0, 1, time));
    EXPECT_EQ(2, time.seconds);
    EXPECT_EQ(500, time.milliseconds);
    // The start time is kept apart from the record times, which count from it: record 1 reads 2 s
    // 500 ms and not a time of day.
    EXPECT_EQ(1714557600, file.StartTime().seconds);
    EXPECT_EQ(250, file.StartTime().milliseconds);
}

TEST(CMWFile, RecordsRunFromTheFirstToTheLastNumberUnlessTheFirstIsNegative)
{
    // The count is last - first + 1, so 3 to 5 gives 3. A negative first number gives none,
    // although -1 to 2 would count to 4, and a last number below the first gives 0 and never a
    // negative count. Such files are still accepted, only without records.
    const struct {
        std::int32_t first;
        std::int32_t last;
        int count;
    } cases[] = { { 3, 5, 3 }, { 0, 0, 1 }, { -1, 2, 0 }, { 5, 4, 0 }, { 5, 2, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " .. " << c.last);
        MxdFile layout = TwoChannels();
        layout.firstRecord = c.first;
        layout.lastRecord = c.last;
        layout.keepLast = true;
        const CMWFile file = Taken(layout.Bytes());
        EXPECT_EQ(c.count, file.RecordCount(0));
    }
}

TEST(CMWFile, LaterBlocksLieTheFirstBlocksSizeApartAndAreToldOf)
{
    MxdFile layout = TwoChannels();
    // A file of one block is the counterpart: nothing lies beyond it, so the flag must stay false.
    EXPECT_FALSE(Taken(layout.Bytes()).HasBytesBeyondFirstBlock());
    layout.extraBlocks = 1;

    const CMWFile file = Taken(layout.Bytes());

    EXPECT_TRUE(file.HasBytesBeyondFirstBlock());
    ASSERT_NE(nullptr, file.GetBlock(1));
    // The second block is found by adding the first one's size. It holds the same records here, so
    // record 1 of channel 0 reads 25.0 in both.
    EXPECT_EQ(std::ptrdiff_t(layout.BlockSize()), file.GetBlock(1) - file.GetBlock(0));
    EXPECT_EQ(3, file.RecordCount(1));
    EXPECT_DOUBLE_EQ(25.0, file.Value(1, 1, 0));
    // Numbers outside the blocks give a null pointer and a record count of 0, below zero as well
    // as past the end.
    EXPECT_EQ(nullptr, file.GetBlock(2));
    EXPECT_EQ(0, file.RecordCount(2));
    EXPECT_EQ(nullptr, file.GetBlock(-1));
}

// Each case breaks one field of a good file.
TEST(CMWFile, RefusesAFileOfAnotherKindOrWhoseFieldsReachBeyondIt)
{
    const MxdFile layout = TwoChannels();
    const std::size_t header = layout.DataHeader();
    using Change = std::function<void(std::string&)>;
    // Builds a change that overwrites one 32-bit field. Offset and value are captured by copy
    // because the change runs long after this call has returned.
    const auto field = [](std::size_t offset, std::uint32_t value) {
        return Change([=](std::string& bytes) { MxdFile::Put32(bytes, offset, value); });
    };
    // Values near 2^32 are here because sums and products made of them wrap in 32 bits and could
    // then seem to fit: two slots of 0xFFFFFFFF bytes would come to 0xFFFFFFFE. The block size is
    // short by a single byte, which pins the exact limit.
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        { "kind 5", field(MxdFile::kKindField, 5) },
        { "first block past the end", field(MxdFile::kFirstBlockField, 0xFFFFFFF0) },
        { "first block at the very end",
            [](std::string& bytes) { MxdFile::Put32(bytes, 4, std::uint32_t(bytes.size() - 4)); } },
        { "channel table longer than the file", field(MxdFile::kChannelCountField, 0x10000) },
        { "channel count near 2^32", field(MxdFile::kChannelCountField, 0xFFFFFFFF) },
        { "channel record without its decimals", field(MxdFile::kChannelRecordSizeField, 0x4C) },
        { "data header past the end", field(layout.FirstBlock() + 4, 0xFFFFFFF0) },
        { "record size 0", field(header + MxdFile::kRecordSizeField, 0) },
        { "record size larger than the block", field(header + MxdFile::kRecordSizeField, 0x10000) },
        { "block size smaller than its records", field(layout.FirstBlock(), std::uint32_t(layout.BlockSize() - 1)) },
        { "last record number near 2^31", field(header + MxdFile::kLastRecordField, 0x7FFFFFFF) },
        { "slots beyond the record", field(header + MxdFile::kSlotSizeField, 0x1000) },
        { "record smaller than its time stamp",
            [&](std::string& bytes) {
                // Without channels no slot needs room in the record, so a record size of 4 can
                // only be refused for the stamp.
                MxdFile::Put32(bytes, MxdFile::kChannelCountField, 0);
                MxdFile::Put32(bytes, header + MxdFile::kRecordSizeField, 4);
            } },
        { "slot size near 2^32", field(header + MxdFile::kSlotSizeField, 0xFFFFFFFF) },
        { "time steps beyond 64 bits",
            [&](std::string& bytes) {
                // The two factors multiply to 2^64 - 2^33 + 1, and the last record's time is twice
                // that.
                for (std::size_t f : { MxdFile::kFactor1Field, MxdFile::kFactor2Field })
                    MxdFile::Put32(bytes, header + f, 0xFFFFFFFF);
                // Only a kind that counts in steps uses the factors; with stamps in the records
                // they would not matter.
                MxdFile::Put32(bytes, header + MxdFile::kStampKindField, 0);
            } },
        { "shorter than the header", [](std::string& bytes) { bytes.resize(0xF0); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so a refusal comes from its own change alone.
        std::string bytes = layout.Bytes();
        c.change(bytes);
        CMWFile file;
        EXPECT_FALSE(file.Take(bytes));
        // A refused file must look like one that was never read: no channels, no records and no
        // block to point into.
        EXPECT_FALSE(file.IsLoaded());
        EXPECT_EQ(0, file.ChannelCount());
        EXPECT_EQ(0, file.RecordCount(0));
        EXPECT_EQ(nullptr, file.GetBlock(0));
    }
}

TEST(CMWFile, RefusesEveryCutOfAFile)
{
    MxdFile layout = TwoChannels();
    layout.slotSize = 6;
    const std::string bytes = layout.Bytes();
    // Runs from the empty string to one byte short of the whole file. Each cut is a string of its
    // own length, so nothing of the missing rest lies behind it.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CMWFile file;
        EXPECT_FALSE(file.Take(bytes.substr(0, length))) << length;
    }
}

TEST(CMWFile, LoadsAFileWholeAndARefusedFileLeavesNothingHeld)
{
    const std::string good = zmotest::TestFolder() + "/good.mxd";
    const std::string other = zmotest::TestFolder() + "/other.mxd";
    datafile_fixture::WriteFileBytes(good, TwoChannels().Bytes());
    MxdFile kind5 = TwoChannels();
    kind5.kind = 5;
    datafile_fixture::WriteFileBytes(other, kind5.Bytes());
    CMWFile file;

    ASSERT_TRUE(file.Load(good));
    EXPECT_DOUBLE_EQ(-10.0, file.Value(0, 0, 0));

    // The same object is used on purpose: the values of the good file must be gone after a
    // refusal, or old readings would pass for those of the new file.
    EXPECT_FALSE(file.Load(other));
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(0.0, file.Value(0, 0, 0));

    // Loaded again first, so that the missing file has something to clear.
    ASSERT_TRUE(file.Load(good));
    EXPECT_FALSE(file.Load(zmotest::TestFolder() + "/missing.mxd"));
    EXPECT_FALSE(file.IsLoaded());
}

} // namespace
