/*
 * Tests the shared memory block from both sides: through CSharedMemoryBlock, and through a raw
 * mapping of the same name that reads or alters bytes directly. Offsets and sizes are written as
 * plain numbers, so a moved field fails even if the class still agrees with itself. Two tests use
 * a child process as the reader, which reports its result as an exit code. The others play a
 * server that created the block first, or put out-of-range values in it to see that appending and
 * reading stay within the ring.
 */
#include "support/ChildProcess.h"

#include "app/CSharedMemoryBlock.h"
#include "support/TestEnvironment.h"
#include "win/ipc/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using zmotest::ChildProcess;
using zmotest::Pipe;

namespace {

// Copying the bytes avoids reading through a cast pointer, so neither alignment nor aliasing rules
// matter. T must be trivially copyable, and offset + sizeof(T) must lie inside the mapping.
template <typename T> T At(const win::CSharedMemory& memory, std::size_t offset)
{
    T value {};
    std::memcpy(&value, static_cast<const char*>(memory.Data()) + offset, sizeof value);
    return value;
}

// Reads up to the first zero byte, so the field must hold a terminated text.
std::string TextAt(const win::CSharedMemory& memory, std::size_t offset)
{
    return static_cast<const char*>(memory.Data()) + offset;
}

std::vector<char> Record(int size, char fill)
{
    return std::vector<char>(static_cast<std::size_t>(size), fill);
}

} // namespace

TEST(CSharedMemoryBlockTest, SecondProcessReadsEveryFieldAtItsOffset)
{
    const int instance = zmotest::UniqueInstanceNumber(0);
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(instance, "/data/計測", "/program", "pass", failure)) << failure;
    EXPECT_FALSE(block.WasAdopted());
    block.SetConditionName("条件A");
    // A record size of 1000 gives the ring 5000000 / 1000 = 5000 slots, the value expected at
    // 0x4C4F78.
    block.WriteMeasurementLayout(1700000000, 12, 3, 1000);
    block.SetDataFileName("file.SBD");
    const short decimals[3] = { 1, 2, 3 };
    block.SetChannelDecimals(decimals, 3);
    // Starting the word at zero lets the child expect exactly the two bits set afterwards.
    block.SetStatusWord(0);
    block.MarkMeasurementBegun();
    block.AddStatusBits(kSharedStatusNewDataFile);
    block.PublishScanRecord(Record(1000, 'r').data(), 1000, 7, 5);

    const std::string mappingName = CSharedMemoryBlock::MappingName(instance);
    // The child opens the mapping by name while the parent's block still exists, so the values it
    // reads have gone through shared memory and not through the object.
    ChildProcess child([&] {
        win::CSharedMemory memory;
        // The code 100 lies outside the 18 field numbers, so a failed open is not taken for a
        // misplaced field. The mapping is 0x400 bytes longer than the size held in its first word.
        if (!memory.Open(mappingName) || memory.Size() != 0x4C72FA)
            return 100;
        const bool fields[] = {
            At<std::int32_t>(memory, 0x000) == 0x4C6EFA,
            At<std::int32_t>(memory, 0x004) == 1,
            TextAt(memory, 0x008) == "条件A",
            At<std::int32_t>(memory, 0x108) == 12,
            At<std::int32_t>(memory, 0x10C) == 3,
            At<std::int64_t>(memory, 0x110) == 1700000000,
            At<std::int32_t>(memory, 0x118) == 1,
            At<std::int32_t>(memory, 0x11C) == 7,
            At<std::int32_t>(memory, 0x120) == 5,
            At<std::uint32_t>(memory, 0x124) == (kSharedStatusBegun | kSharedStatusNewDataFile),
            TextAt(memory, 0x128) == "/data/計測",
            TextAt(memory, 0x22C) == "/program",
            TextAt(memory, 0x330) == "file.SBD",
            At<std::int32_t>(memory, 0x434) == 1000,
            At<char>(memory, 0x438) == 'r' && At<char>(memory, 0x438 + 999) == 'r'
                && At<char>(memory, 0x438 + 1000) == 0,
            At<std::int32_t>(memory, 0x4C4F78) == 5000,
            TextAt(memory, 0x4C4F7C) == "pass",
            At<std::int16_t>(memory, 0x4C578A) == 1 && At<std::int16_t>(memory, 0x4C578A + 4) == 3,
        };
        // Exit codes count from 1, because 0 means that every field matched; code 3, for instance,
        // is the text at 0x008.
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (!fields[i])
                return static_cast<int>(i) + 1;
        }
        return 0;
    });
    EXPECT_EQ(0, child.Wait()) << "the field numbered by the exit code is not at its offset";
}

TEST(CSharedMemoryBlockTest, MonitorInstanceFollowsTheRingAcrossTheWrap)
{
    constexpr int kRecordSize = 1000000; // five slots
    const int instance = zmotest::UniqueInstanceNumber(0);
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(instance, "", "", "", failure)) << failure;
    block.WriteMeasurementLayout(0, 1, 0, kRecordSize);
    block.MarkMeasurementBegun();
    EXPECT_EQ(5, block.GetRingCapacity());

    // Both pipes exist before the child starts, so the two processes share them.
    Pipe ready;
    Pipe written;
    ChildProcess child([&] {
        CSharedMemoryBlock monitor;
        std::string message;
        if (!monitor.OpenAsMonitor(instance, message) || monitor.GetStartedWord() != 1)
            return 1;
        // The read position is taken before the first ready signal, when nothing has been
        // appended, so all seven records count as new.
        int readIndex = monitor.GetRingWriteIndex();
        std::vector<char> record(kRecordSize);
        char expected = 'a';
        // Three records fill slots 0 to 2; the next four go to slots 3, 4, 0 and 1, so the second
        // batch crosses the end of the ring.
        for (int batch : { 3, 4 }) {
            // Signalling ready only after the previous batch is read keeps the writer from reusing
            // slots 0 and 1 before their records have been copied.
            ready.Signal();
            if (!written.AwaitSignal() || monitor.GetNewRecordCount(readIndex) != batch)
                return 2;
            for (int i = 0; i < batch; ++i, ++expected) {
                // First and last byte are both compared, so a record copied short or from the
                // wrong slot is noticed. The letters run from 'a' to 'g' over both batches.
                if (!monitor.ReadRingRecord(readIndex, record.data(), kRecordSize) || record.front() != expected
                    || record.back() != expected)
                    return 3;
            }
        }
        return monitor.GetNewRecordCount(readIndex) == 0 ? 0 : 4;
    });
    char fill = 'a';
    for (int batch : { 3, 4 }) {
        ASSERT_TRUE(ready.AwaitSignal());
        for (int i = 0; i < batch; ++i)
            ASSERT_TRUE(block.ShmAppendRecord(Record(kRecordSize, fill++).data(), kRecordSize));
        written.Signal();
    }
    EXPECT_EQ(0, child.Wait());
    // (3 + 4) modulo 5 is 2.
    EXPECT_EQ(2, block.GetRingWriteIndex()) << "seven records in five slots";
}

TEST(CSharedMemoryBlockTest, AdoptsTheServerBlockUnchangedAndRefusesAnotherLayout)
{
    win::CSharedMemory server;
    const int instance = zmotest::UniqueInstanceNumber(1);
    // The mapping exists before Create is called, so the block has to adopt it. It stays open in
    // this object for the whole test.
    ASSERT_TRUE(server.Create(CSharedMemoryBlock::MappingName(instance), 0x4C72FA));
    auto* layout = static_cast<SharedMemoryLayout*>(server.Data());
    layout->sizeWord = kSharedMemoryLayoutSize;
    std::strcpy(layout->dataFolder, "server folder");

    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(instance, "own folder", "/program", "secret", failure)) << failure;
    EXPECT_TRUE(block.WasAdopted());
    // The folder and password passed to Create must not be written into an adopted block: the
    // server's folder stays, and the password the server never set stays empty.
    EXPECT_EQ("server folder", block.GetDataFolder());
    EXPECT_EQ("", block.GetOperatorPassword());
    block.Close();

    win::CSharedMemory otherLayout;
    const int otherInstance = zmotest::UniqueInstanceNumber(2);
    ASSERT_TRUE(otherLayout.Create(CSharedMemoryBlock::MappingName(otherInstance), 0x4C72FA));
    // The mapping has the full length and only the size word is off, 0x4C6EF0 in place of
    // 0x4C6EFA, so the word alone must cause the refusal.
    static_cast<SharedMemoryLayout*>(otherLayout.Data())->sizeWord = 0x4C6EF0;
    EXPECT_FALSE(block.Create(otherInstance, "", "", "", failure));
    EXPECT_EQ("共有メモリのサイズがサーバープログラムと違います。\n\nName:ZM4.1_SharedMemoryMapping"
            + std::to_string(otherInstance) + "\n",
        failure);
    EXPECT_FALSE(block.IsMapped());

    win::CSharedMemory tooSmall;
    const int smallInstance = zmotest::UniqueInstanceNumber(3);
    // The reverse case: the size word is right but the mapping has only 4096 bytes, so trusting
    // the word would let later accesses run past its end.
    ASSERT_TRUE(tooSmall.Create(CSharedMemoryBlock::MappingName(smallInstance), 4096));
    static_cast<SharedMemoryLayout*>(tooSmall.Data())->sizeWord = kSharedMemoryLayoutSize;
    EXPECT_FALSE(block.OpenAsMonitor(smallInstance, failure));
    EXPECT_FALSE(block.IsMapped());
}

TEST(CSharedMemoryBlockTest, NamesCarryTheInstanceNumberAndAMonitorNeedsARunningFirstInstance)
{
    // Instance 0 has no number in its name; the others append theirs.
    EXPECT_EQ("ZM4.1_SharedMemoryMapping", CSharedMemoryBlock::MappingName(0));
    EXPECT_EQ("ZM4.1_SharedMemoryMutex3", CSharedMemoryBlock::MutexName(3));
    EXPECT_EQ("ZM4.1_SharedMemoryMapping3", CSharedMemoryBlock::MappingName(3));

    CSharedMemoryBlock monitor;
    std::string failure;
    const int instance = zmotest::UniqueInstanceNumber(4);
    // A monitor does not create the block, so opening fails when no instance has made one.
    EXPECT_FALSE(monitor.OpenAsMonitor(instance, failure));
    EXPECT_EQ("共有メモリ用マップドファイルの作成、もしくはオープンに失敗しました。\n\nName:ZM4.1_SharedMemoryMapping"
            + std::to_string(instance) + "\n",
        failure);

    CSharedMemoryBlock first;
    CSharedMemoryBlock second;
    ASSERT_TRUE(first.Create(zmotest::UniqueInstanceNumber(5), "five", "", "", failure));
    ASSERT_TRUE(second.Create(zmotest::UniqueInstanceNumber(6), "six", "", "", failure));
    // Different instance numbers give different mappings, so the second block is new and writing
    // "six" leaves the first one's folder alone.
    EXPECT_FALSE(second.WasAdopted());
    EXPECT_EQ("five", first.GetDataFolder());
}

TEST(CSharedMemoryBlockTest, RingCapacityFollowsTheRecordSize)
{
    // Capacity is 5000000 divided by the record size, rounded down: 3000 gives 1666, and 2500001
    // fits once. A size of zero or one larger than the whole ring gives 0 slots.
    const struct {
        int recordSize;
        int capacity;
    } cases[] = { { 2500001, 1 }, { 100, 50000 }, { 3000, 1666 }, { 1000, 5000 }, { 0, 0 }, { 5000001, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(c.capacity, CSharedMemoryBlock::RingCapacityFor(c.recordSize)) << c.recordSize;
}

TEST(CSharedMemoryBlockTest, IndexesAndSizesReadFromTheBlockAreBounded)
{
    CSharedMemoryBlock block;
    std::string failure;
    const int instance = zmotest::UniqueInstanceNumber(0);
    ASSERT_TRUE(block.Create(instance, "", "", "", failure));
    EXPECT_FALSE(block.ShmAppendRecord(Record(100, 'x').data(), 100)) << "no record size yet";
    block.WriteMeasurementLayout(0, 1, 0, 100);
    // A record must have exactly the size set in the layout; 99 bytes for a size of 100 are
    // refused.
    EXPECT_FALSE(block.ShmAppendRecord(Record(99, 'x').data(), 99));

    win::CSharedMemory raw;
    ASSERT_TRUE(raw.Open(CSharedMemoryBlock::MappingName(instance)));
    auto* layout = static_cast<SharedMemoryLayout*>(raw.Data());
    // With 50000 slots the last index is 49999, so this is one past the end. The append starts
    // over at slot 0 and leaves the index at 1.
    layout->ringWriteIndex = 50000;
    ASSERT_TRUE(block.ShmAppendRecord(Record(100, 'y').data(), 100));
    EXPECT_EQ('y', layout->ring[0]);
    EXPECT_EQ(1, layout->ringWriteIndex);

    layout->ringCapacity = 0x7FFFFFFF;
    int readIndex = -5;
    std::vector<char> record(100);
    EXPECT_FALSE(block.ReadRingRecord(readIndex, record.data(), 100)) << "capacity beyond the ring area";
    // Capacity is put back first, so the next refusal is due to the record size alone.
    layout->ringCapacity = 50000;
    layout->recordSize = 0x7FFFFFF0;
    EXPECT_FALSE(block.ReadRingRecord(readIndex, record.data(), 100));
    layout->recordSize = 100;
    // A negative read position is brought back to slot 0 when the layout is valid, and the read
    // then advances it to 1.
    readIndex = -5;
    ASSERT_TRUE(block.ReadRingRecord(readIndex, record.data(), 100));
    EXPECT_EQ('y', record[0]);
    EXPECT_EQ(1, readIndex);
}

TEST(CSharedMemoryBlockTest, LongTextsKeepTheirFieldAndTheTerminatingZero)
{
    CSharedMemoryBlock block;
    std::string failure;
    // The field has 260 bytes, 0x128 up to 0x22C, so 259 characters and the zero fit. The program
    // folder begins right behind it and must stay empty.
    ASSERT_TRUE(block.Create(zmotest::UniqueInstanceNumber(0), std::string(300, 'd'), "", "", failure));
    EXPECT_EQ(std::string(259, 'd'), block.GetDataFolder());
    EXPECT_EQ("", block.GetProgramFolder());
    // The name field has 256 bytes, 255 of them for text. After 254 letters one byte is left, too
    // little for the next character, so that character is dropped whole.
    block.SetConditionName(std::string(254, 'n') + "名前");
    EXPECT_EQ(std::string(254, 'n'), block.GetConditionName()) << "a character is never split";
}
