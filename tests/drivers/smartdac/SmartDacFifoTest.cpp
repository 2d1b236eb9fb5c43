#include "drivers/smartdac/SmartDacFifo.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace SmartDacFifo;

struct Entry {
    unsigned char kind;
    unsigned char status;
    unsigned char alarm;
    std::uint32_t value;
};

std::string RecordBytes(std::initializer_list<Entry> entries)
{
    std::string bytes = { 26, 4, 1, 9, 30, 15, 0x01, static_cast<char>(0xF4) };
    bytes.append(8, '\0');
    for (const Entry& e : entries) {
        bytes.push_back(static_cast<char>(e.kind));
        bytes.push_back(static_cast<char>(e.status));
        bytes.append("\x03\xFF", 2);
        bytes.push_back(static_cast<char>(e.alarm));
        bytes.append(3, '\0');
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((e.value >> shift) & 0xFF));
    }
    return bytes;
}

const unsigned char* Data(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

std::uint32_t Slot32(const CompactScan& scan, int slot)
{
    std::uint32_t value = 0;
    std::memcpy(&value, scan.Values.data() + slot * 4, 4);
    return value;
}

TEST(SmartDacFifo, RecordsFillOneSlotPerEntryNotSkipped)
{
    const std::string bytes = RecordBytes({ { 0, 0, 0x45, 11 }, { 0, 1, 0, 22 }, { 0, 0, 0x05, 33 } });
    CompactScan scan;
    ASSERT_EQ(2, DecodeRecord(Data(bytes), static_cast<int>(bytes.size()), scan));
    EXPECT_EQ(11u, Slot32(scan, 0));
    EXPECT_EQ(33u, Slot32(scan, 1));
    EXPECT_EQ(8u, scan.Values.size());
    EXPECT_EQ(5, scan.Alarms[0]) << "0x45 has bit 6: low six bits";
    EXPECT_EQ(0, scan.Alarms[4]) << "0x05 lacks bit 6";
    EXPECT_EQ(500, scan.Milliseconds);
    EXPECT_EQ(MakeTime64(2026, 4, 1, 9, 30, 15), scan.Time);
}

TEST(SmartDacFifo, StatusesGiveTheSpecialValues)
{
    struct Case {
        unsigned char kind;
        unsigned char status;
        std::uint32_t expected;
    };
    float infinite = INFINITY;
    std::uint32_t infiniteBits = 0;
    std::memcpy(&infiniteBits, &infinite, 4);
    const Case cases[] = {
        { 0x00, 0, 1234 },
        { 0x00, 2, kOverRange },
        { 0x00, 4, kOverRange },
        { 0x00, 3, kUnderRange },
        { 0x00, 5, kUnderRange },
        { 0x00, 7, kErrorValue },
        { 0x21, 0, 1234 },
        { 0x20, 2, infiniteBits },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << int(c.status));
        const std::string bytes = RecordBytes({ { c.kind, c.status, 0, 1234 } });
        CompactScan scan;
        ASSERT_EQ(1, DecodeRecord(Data(bytes), static_cast<int>(bytes.size()), scan));
        EXPECT_EQ(c.expected, Slot32(scan, 0));
    }
}

TEST(SmartDacFifo, RecordsTheScanCannotHoldAreFailures)
{
    CompactScan scan;
    const std::string shortRecord(15, '\0');
    EXPECT_EQ(-1, DecodeRecord(Data(shortRecord), 15, scan));
    std::string many = RecordBytes({});
    many.append(2401 * 12, '\0');
    EXPECT_EQ(-1, DecodeRecord(Data(many), static_cast<int>(many.size()), scan));
    std::string most = RecordBytes({});
    most.append(2400 * 12, '\0');
    EXPECT_EQ(2400, DecodeRecord(Data(most), static_cast<int>(most.size()), scan));
}

TEST(SmartDacFifo, BlockHeadsMustFitTheBlock)
{
    EXPECT_TRUE(IsUsableDataHead({ 2, 40 }, 84));
    EXPECT_FALSE(IsUsableDataHead({ 2, 40 }, 83));
    EXPECT_FALSE(IsUsableDataHead({ 1, 12 }, 100));
    EXPECT_TRUE(IsUsableDataHead({ 0, 0 }, 4));
    const std::string record = RecordBytes({ { 0, 0, 0, 9 } });
    std::string block = { 0, 2, 0, static_cast<char>(record.size()) };
    block += record + record;
    std::vector<CompactScan> scans;
    EXPECT_EQ(2, DecodeBlock(Data(block), block.size(), static_cast<std::uint32_t>(block.size()), scans));
    EXPECT_EQ(-1, DecodeBlock(Data(block), block.size() - 1, 1000, scans)) << "a record beyond the bytes";
}

TEST(SmartDacFifo, BlocksMustAnswerTheRequest)
{
    using Part = ChannelPart;
    struct Case {
        RequestedChannel first;
        RequestedChannel last;
        int entries;
    };
    const Case spans[] = {
        { { Part::Measure, 1 }, { Part::Measure, 10 }, 10 },
        { { Part::Measure, 101 }, { Part::Measure, 101 }, 1 },
        { { Part::Measure, 10 }, { Part::Measure, 1 }, 10 },
        { { Part::Measure, 1 }, { Part::Measure, 9999 }, 1200 },
        { { Part::Math, 2 }, { Part::Math, 5 }, 4 },
        { { Part::Com, 1 }, { Part::Com, 500 }, 500 },
        { { Part::Measure, 101 }, { Part::Math, 3 }, 1400 },
        { { Part::Math, 3 }, { Part::Com, 1 }, 700 },
        { { Part::Measure, 101 }, { Part::Com, 1 }, 1900 },
        { { Part::Math, -2147483647 }, { Part::Math, 2147483647 }, 200 },
    };
    for (const Case& c : spans)
        EXPECT_EQ(c.entries, RequestedEntries(c.first, c.last)) << ChannelText(c.first) << ".." << ChannelText(c.last);

    EXPECT_TRUE(FitsRequest({ 9999, 16 + 10 * 12 }, 9999, 10));
    EXPECT_TRUE(FitsRequest({ 1, 16 + 10 * 12 + 11 }, 9999, 10)) << "bytes short of another entry are no entry";
    EXPECT_FALSE(FitsRequest({ 10000, 16 + 10 * 12 }, 9999, 10));
    EXPECT_FALSE(FitsRequest({ 65535, 40 }, 9999, 10));
    EXPECT_FALSE(FitsRequest({ 1, 16 + 11 * 12 }, 9999, 10));
    EXPECT_FALSE(FitsRequest({ 1, 65535 }, 9999, 1900));
    EXPECT_EQ("0101", ChannelText({ Part::Measure, 101 }));
    EXPECT_EQ("A002", ChannelText({ Part::Math, 2 }));
    EXPECT_EQ("C120", ChannelText({ Part::Com, 120 }));
}

TEST(SmartDacFifo, PositionsAreBigEndian)
{
    unsigned char bytes[24] = {};
    bytes[15] = 7;
    bytes[22] = 1;
    bytes[23] = 2;
    const Positions positions = ParsePositions(bytes);
    EXPECT_EQ(7, positions.Oldest);
    EXPECT_EQ(258, positions.Newest);
}

TEST(SmartDacFifo, NarrowRecordsPackSixteenBitMeasuringValues)
{
    const std::string bytes = RecordBytes({ { 0, 0, 0, 0x00010005 }, { 0, 3, 0, 6 }, { 0x02, 0, 0, 70000 } });
    CompactScan scan;
    ASSERT_EQ(3, DecodeRecordNarrow(Data(bytes), static_cast<int>(bytes.size()), { false, false, true, false }, scan));
    ASSERT_EQ(2u + 2u + 4u + 2u, scan.Values.size()) << "the missing channel gets a 16-bit error code";
    std::uint16_t first = 0, second = 0, missing = 0;
    std::memcpy(&first, scan.Values.data(), 2);
    std::memcpy(&second, scan.Values.data() + 2, 2);
    std::uint32_t third = 0;
    std::memcpy(&third, scan.Values.data() + 4, 4);
    std::memcpy(&missing, scan.Values.data() + 8, 2);
    EXPECT_EQ(5, first);
    EXPECT_EQ(kUnderRange16, second);
    EXPECT_EQ(70000u, third);
    EXPECT_EQ(kErrorValue16, missing);
}

TEST(SmartDacFifo, CompactScansExpandIntoTheScanLayout)
{
    const std::string bytes = RecordBytes({ { 0, 0, 0x41, 11 }, { 0, 0, 0x42, 12 } });
    CompactScan scan;
    DecodeRecord(Data(bytes), static_cast<int>(bytes.size()), scan);
    LOGGER_SAMPLE sample;
    sample.Clear();
    scan.ExpandTo(sample);
    std::int32_t value = 0;
    ASSERT_TRUE(sample.ReadValue(4, value));
    EXPECT_EQ(12, value);
    EXPECT_EQ(1, sample.GetAlarmState(0, 0));
    EXPECT_EQ(2, sample.GetAlarmState(1, 0));
    EXPECT_EQ(500, sample.milliseconds);
}

} // namespace
