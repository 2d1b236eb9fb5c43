/*
 * Builds binary scan blocks byte by byte and checks how they are decoded. FIFO blocks become a
 * CompactScan, which holds 16-bit input values packed in front of 32-bit math values; polled
 * blocks go straight into a LOGGER_SAMPLE. Inputs marked kNoData take no slot, so the offsets of
 * all later values depend on how many inputs were kept. SpreadScan then places a decoded FIFO scan
 * in a queue, together with scans interpolated from the previous one, which it carries from call
 * to call.
 */
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinScanBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace {

using namespace DarwinProtocol;

// Header bytes 4 to 10: second, minute, hour, day, month, year, tenths.
std::vector<unsigned char> Header(int second = 30, int minute = 15, int hour = 12, int day = 1, int month = 2,
    int year = 24, int tenths = 5)
{
    // Bytes outside 4 to 10 stay zero. The defaults give 1 February 2024, 12:15:30.5, and a test
    // changes just the part it is about.
    std::vector<unsigned char> header(kFifoHeaderSize, 0);
    const int parts[] = { second, minute, hour, day, month, year, tenths };
    for (int k = 0; k < 7; ++k)
        header[static_cast<std::size_t>(4 + k)] = static_cast<unsigned char>(parts[k]);
    return header;
}

// Writes the low byte first and drops bits above 16, so a 32-bit value takes two calls, low half
// before high half.
void PutWord(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// FIFO input record: value and the alarm bytes of levels 1/2 and 3/4.
void PutInput(std::vector<unsigned char>& bytes, unsigned value, unsigned char alarms12 = 0, unsigned char alarms34 = 0)
{
    PutWord(bytes, value);
    bytes.push_back(alarms12);
    bytes.push_back(alarms34);
}

std::int16_t Value16(const CompactScan& scan, int slot)
{
    // The values lie in a string of bytes, so they are copied out and not read through a cast
    // pointer, which could be misaligned.
    std::int16_t value = 0;
    std::memcpy(&value, scan.Values.data() + slot * 2, 2);
    return value;
}

// Takes a byte offset and not a slot, because the math values start after the inputs: with one
// input the first lies at byte 2.
std::int32_t Value32(const std::string& values, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, values.data() + offset, 4);
    return value;
}

// Joins seconds and milliseconds so that times on both sides of a full second can be subtracted
// and compared.
INT64 ScanMs(const CompactScan& scan)
{
    return static_cast<INT64>(scan.Time) * 1000 + scan.Milliseconds;
}

TEST(DarwinFifoBlock, SkippedChannelsTakeNoSlotAndTheHeaderIsLocalTime)
{
    std::vector<unsigned char> data;
    // Each alarm byte carries two levels, the lower one in the low half: 0x21 and 0x43 unpack to
    // 1, 2, 3, 4.
    PutInput(data, 100, 0x21, 0x43);
    PutInput(data, kNoData);
    PutInput(data, static_cast<std::uint16_t>(-5), 0x10);
    ScanLayout layout;
    layout.InputChannels = 3;
    CompactScan scan;
    ASSERT_TRUE(DecodeFifoScan(Header().data(), data.data(), data.size(), layout, scan));
    ASSERT_EQ(scan.Values.size(), 4u);
    EXPECT_EQ(Value16(scan, 0), 100);
    EXPECT_EQ(Value16(scan, 1), -5);
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. The second group belongs to the third channel, as the skipped one leaves no alarms
    // either.
    EXPECT_EQ(scan.Alarms, std::string("\x01\x02\x03\x04\x00\x01\x00\x00", 8));
    EXPECT_EQ(scan.Count16, 0) << "no math values follow";
    EXPECT_EQ(scan.Time, MakeTime64(2024, 2, 1, 12, 15, 30));
    EXPECT_EQ(scan.Milliseconds, 500);
}

TEST(DarwinFifoBlock, ImpossibleDatesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> header;
    };
    // The cases differ from the valid default header in one part each, so a refusal can be traced
    // to that part.
    const Case cases[] = {
        { "month 13", Header(30, 15, 12, 1, 13) },
        { "month 0", Header(30, 15, 12, 1, 0) },
        { "day 32", Header(30, 15, 12, 32) },
        { "hour 24", Header(30, 15, 24) },
        { "minute 60", Header(30, 60) },
        { "second 60", Header(60) },
        { "year byte 0x80", Header(30, 15, 12, 1, 2, 0x80) },
    };
    ScanLayout layout;
    for (const Case& c : cases) {
        CompactScan scan;
        // No data bytes are passed, so the verdict has to come from the header.
        EXPECT_FALSE(DecodeFifoScan(c.header.data(), nullptr, 0, layout, scan)) << c.name;
    }
}

TEST(DarwinFifoBlock, MathRecordsLieByTheirNumberAndOutsideTheBufferHaveNoValue)
{
    std::vector<unsigned char> data;
    PutInput(data, 7);
    PutInput(data, 8);
    // Math records are six bytes: low half, high half, alarms and a filler. The values exceed 16
    // bits, so a lost or swapped half would show.
    for (int record = 0; record < 3; ++record) {
        PutWord(data, static_cast<unsigned>(100000 * (record + 1)) & 0xFFFF);
        PutWord(data, static_cast<unsigned>(100000 * (record + 1)) >> 16);
        data.push_back(static_cast<unsigned char>(record + 1));
        data.push_back(0);
    }
    ScanLayout layout;
    layout.InputChannels = 2;
    // Records are chosen by number and not by order. They begin after the two 4-byte inputs, so
    // record 2 lies at 8 + 2 * 6 = 20, while record 5000 would lie far behind the 26 bytes given.
    layout.MathRecords = { 2, 0, 5000 };
    CompactScan scan;
    ASSERT_TRUE(DecodeFifoScan(Header().data(), data.data(), data.size(), layout, scan));
    // Count16 marks where the 32-bit values begin: two inputs of two bytes put the first math
    // value at byte 4.
    EXPECT_EQ(scan.Count16, 2);
    EXPECT_EQ(scan.Count32, 3);
    ASSERT_EQ(scan.Values.size(), 2u * 2 + 3 * 4);
    EXPECT_EQ(Value32(scan.Values, 4), 300000);
    EXPECT_EQ(Value32(scan.Values, 8), 100000);
    EXPECT_EQ(Value32(scan.Values, 12), 32767) << "past the unit's buffer";
    // Alarms take four bytes per channel, so the math channels start at 8. The record without a
    // value gets zero alarms.
    EXPECT_EQ(scan.Alarms.substr(8), std::string("\x03\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12));
}

TEST(DarwinFifoBlock, AFasterProgramGetsInterpolatedScansBeforeTheUnitsOwn)
{
    auto scanOf = [](std::int16_t input, std::int32_t math, int second) {
        std::vector<unsigned char> data;
        PutInput(data, static_cast<std::uint16_t>(input));
        PutWord(data, static_cast<std::uint32_t>(math) & 0xFFFF);
        PutWord(data, static_cast<std::uint32_t>(math) >> 16);
        PutWord(data, 0);
        ScanLayout layout;
        layout.InputChannels = 1;
        layout.MathRecords = { 0 };
        CompactScan scan;
        // ASSERT cannot be used here, since it returns without a value and this lambda has to
        // return a scan.
        EXPECT_TRUE(DecodeFifoScan(Header(second).data(), data.data(), data.size(), layout, scan));
        return scan;
    };
    CompactScan last = scanOf(11, 5, 29);
    // The values 11 and 5 stay in place, so interpolation from them would show up as extra scans
    // if a zero time were not taken as no previous scan.
    last.Time = 0; // as a new FIFO start leaves it
    std::deque<CompactScan> queue;
    SpreadScan(scanOf(-9, 100, 30), 4, 250, last, queue);
    ASSERT_EQ(queue.size(), 1u) << "a first block has nothing before it to fill from";
    EXPECT_EQ(Value16(queue[0], 0), -9);

    queue.clear();
    // The call before left -9 and 100 in last, and these are the starting point here. Four
    // sub-scans at 250 ms fill the second between the two blocks.
    SpreadScan(scanOf(-1, 103, 31), 4, 250, last, queue);
    ASSERT_EQ(queue.size(), 4u);
    const INT64 own = ScanMs(queue[3]);
    const std::int16_t inputs[] = { -7, -5, -3, -1 }; // -9 + 8 * k/4, truncated toward zero
    const std::int32_t maths[] = { 100, 101, 102, 103 }; // 100 + 3 * k/4, truncated
    for (int j = 0; j < 4; ++j) {
        // The unit's own scan is at 31.5 s and comes last in the queue. The others are dated back
        // from it to 30.75, 31.0 and 31.25 s, all after the previous scan at 30.5 s.
        EXPECT_EQ(ScanMs(queue[j]), own - 750 + 250 * j);
        EXPECT_EQ(Value16(queue[j], 0), inputs[j]) << j;
        EXPECT_EQ(Value32(queue[j].Values, 2), maths[j]) << j;
        EXPECT_EQ(queue[j].Count16, 1) << "every scan of a block reads the same way";
        EXPECT_EQ(queue[j].Count32, 1);
    }
    // The unit's own scan replaces last, so that the next block continues from real values.
    EXPECT_EQ(ScanMs(last), own);

    queue.clear();
    // SpreadScan may change last, so a copy is needed to compare with.
    CompactScan kept = last;
    SpreadScan(scanOf(50, 0, 32), 1, 1000, last, queue);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(last.Values, kept.Values) << "without sub-scans the last scan stays";
}

// Polled input record: 2 unused bytes, the alarm bytes, the value.
void PutPolledInput(std::vector<unsigned char>& records, unsigned value, unsigned char alarms12 = 0)
{
    // Polled records differ from FIFO ones: inputs take six bytes, with the value behind the
    // alarms.
    records.insert(records.end(), { 0, 0, alarms12, 0 });
    PutWord(records, value);
}

TEST(DarwinPolledBlock, SkippedChannelsMathRecordsAndSwappedHalves)
{
    std::vector<unsigned char> records;
    for (int channel = 1; channel <= 10; ++channel)
        PutPolledInput(records, channel == 3 ? kNoData : static_cast<unsigned>(channel * 10),
            static_cast<unsigned char>(channel));
    // The math record has two unused bytes, the alarm bytes and then two words, 0x1234 at bytes
    // 4-5 and 0x5678 at bytes 6-7. Different words make the two half orders distinguishable.
    records.insert(records.end(), { 0, 0, 0x05, 0, 0x34, 0x12, 0x78, 0x56 });
    // DecodePolledScan gets a pointer without a length, so the buffer must have its full size.
    records.resize(kPolledBufferSize, 0);
    ScanLayout layout;
    layout.InputChannels = 10;
    layout.MathRecords = { 0, 400 };
    // Here the year comes first and the seconds near the end, the reverse of the FIFO header.
    const unsigned char header[] = { 24, 2, 1, 12, 15, 30, 5, 0 };

    const auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    // The result counts stored values: nine of the ten inputs and two math values.
    EXPECT_EQ(DecodePolledScan(header, kPolledHeaderSize, records.data(), layout, false, *sample), 11);
    EXPECT_EQ(sample->count16, 9);
    EXPECT_EQ(sample->count32, 2);
    std::int16_t third = 0;
    // Offsets are in bytes: 4 is the third 16-bit slot, now held by channel 4. The nine inputs
    // fill 18 bytes, so the math values follow at 18 and 22.
    sample->ReadValue(4, third);
    EXPECT_EQ(third, 40) << "channel 3 takes no slot";
    EXPECT_EQ(sample->GetAlarmState(2, 0), 4);
    std::int32_t math = 0;
    sample->ReadValue(18, math);
    EXPECT_EQ(math, 0x56781234);
    EXPECT_EQ(sample->GetAlarmState(9, 0), 5);
    sample->ReadValue(22, math);
    EXPECT_EQ(math, 32767) << "a record past the buffer";
    EXPECT_EQ(sample->GetAlarmState(10, 0), 0);
    EXPECT_EQ(sample->time, MakeTime64(2024, 2, 1, 12, 15, 30));
    // The header array contains tenths, but the shorter size passed leaves them out of the time.
    EXPECT_EQ(sample->milliseconds, 0);

    // Clearing first keeps results of the first decode from satisfying the checks of the second.
    sample->Clear();
    EXPECT_EQ(
        DecodePolledScan(header, kPolledHeaderSizeWithTenths, records.data(), layout, true, *sample), 11);
    sample->ReadValue(18, math);
    EXPECT_EQ(math, 0x12345678) << "the word of bytes 4-5 is the upper half";
    EXPECT_EQ(sample->milliseconds, 500);
}

} // namespace
