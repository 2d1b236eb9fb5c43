#include "acquisition/record/BufferPacking.h"
#include "acquisition/files/ShmRecordRing.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CSharedMemoryBlock.h"
#include "model/ScanChannels.h"

#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TextEntry {
    std::string text;
    bool failing = false;

    int GetPackedSize() const { return static_cast<int>(text.size()); }
    BYTE* Pack(int& length) const
    {
        if (failing)
            return nullptr;
        length = static_cast<int>(text.size());
        BYTE* block = new BYTE[text.size()];
        std::memcpy(block, text.data(), text.size());
        return block;
    }
};

std::string Unpacked(const BYTE* block, int size)
{
    return std::string(reinterpret_cast<const char*>(block), static_cast<std::size_t>(size));
}

} // namespace

TEST(BufferPacking, AppendBytesStopsAtTheEndOfTheBlock)
{
    BYTE block[10] = {};
    BYTE* cursor = block + 6;
    const BYTE four[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(AppendBytes(four, 4, block, sizeof block, cursor), 1);
    EXPECT_EQ(cursor, block + 10);
    EXPECT_EQ(AppendBytes(four, 1, block, sizeof block, cursor), 0);
    EXPECT_EQ(cursor, block + 10);
    EXPECT_EQ(block[9], 4);
}

TEST(BufferPacking, ListIsACountFollowedByEachEntry)
{
    int size = -1;
    const OwningBuffer empty(PackEntryList(std::vector<TextEntry> {}, &size));
    ASSERT_NE(empty.GetHeldPointer(), nullptr);
    EXPECT_EQ(Unpacked(empty.GetHeldPointer(), size), std::string(4, '\0'));

    std::vector<TextEntry> entries { { "ab" }, { "cde" } };
    EXPECT_EQ(GetPackedListSize(entries), 9);
    const OwningBuffer packed(PackEntryList(entries, &size));
    ASSERT_NE(packed.GetHeldPointer(), nullptr);
    EXPECT_EQ(Unpacked(packed.GetHeldPointer(), size), std::string("\x02\0\0\0abcde", 9));

    entries.push_back({ "f", true });
    EXPECT_EQ(PackEntryList(entries), nullptr);
}

TEST(ShmRecordRing, ScansGoIntoTheSlotsAndTheWriteIndexWraps)
{
    const int instance = zmotest::UniqueInstanceNumber(7);
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(instance, "", "", "", failure)) << failure;

    // 495 channels of 2 bytes: 1000-byte records, 5000 slots.
    const DispChannelList channels
        = datafile_fixture::MakeChannels(std::vector<datafile_fixture::ChannelSpec>(495, { 0 }));
    CGetBuffer scan(ScanChannelsOf(channels));
    ASSERT_EQ(scan.GetScanRecordSize(), 1000);
    block.WriteMeasurementLayout(0, 495, 0, 1000);
    ASSERT_EQ(block.GetRingCapacity(), 5000);
    EXPECT_EQ(CSharedMemoryBlock::RingCapacityFor(3000), 1666);

    for (int i = 0; i < 5000; ++i) {
        scan.SetTime(i, 0);
        scan.SetChannelValue(494, i % 1000);
        ASSERT_TRUE(ShmAppendRecord(&block, scan));
    }
    EXPECT_EQ(block.GetRingWriteIndex(), 0);
    int readIndex = 4999;
    std::vector<BYTE> record(1000);
    ASSERT_TRUE(block.ReadRingRecord(readIndex, record.data(), 1000));
    CGetBuffer read(ScanChannelsOf(channels));
    ASSERT_TRUE(read.ReadRecord(record.data(), record.size()));
    EXPECT_EQ(read.GetTime(), 4999);
    EXPECT_EQ(read.GetChannelValue(494), 999);

    const DispChannelList other = datafile_fixture::MakeChannels({ { 0 } });
    EXPECT_FALSE(ShmAppendRecord(&block, CGetBuffer(ScanChannelsOf(other)))) << "a record of another size";
    EXPECT_FALSE(ShmAppendRecord(nullptr, scan));
}
