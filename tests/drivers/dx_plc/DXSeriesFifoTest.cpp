#include "drivers/dx_plc/DXSeriesFifo.h"
#include "support/SampleValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace DXSeriesFifo;

void PutWord(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

struct Record {
    bool math;
    unsigned value;
    unsigned char alarms12 = 0;
    unsigned char alarms34 = 0;
};

// A block stamped on 2026-04-01 at 12:00 and the given second and milliseconds.
std::string BlockBytes(int second, int milliseconds, const std::vector<Record>& records)
{
    std::string bytes = { 26, 4, 1, 12, 0, static_cast<char>(second) };
    PutWord(bytes, static_cast<unsigned>(milliseconds));
    PutWord(bytes, 0);
    for (const Record& r : records) {
        bytes += static_cast<char>(r.math ? 1 : 0);
        bytes += '\0';
        bytes += static_cast<char>(r.alarms12);
        bytes += static_cast<char>(r.alarms34);
        PutWord(bytes, r.value & 0xFFFF);
        if (r.math)
            PutWord(bytes, r.value >> 16);
    }
    return bytes;
}

Block Decoded(const std::string& bytes, int records)
{
    Block block;
    EXPECT_TRUE(DecodeBlock(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), records, block));
    return block;
}

std::int32_t Value32(const LOGGER_SAMPLE& scan, int offset)
{
    std::int32_t value = 0;
    scan.ReadValue(offset, value);
    return value;
}

class DataBlock : public testing::Test {
protected:
    void SetUp() override { history->Previous.Clear(); }
    std::vector<LOGGER_SAMPLE> Expand(const Block& block, const Spacing& spacing)
    {
        std::vector<LOGGER_SAMPLE> scans;
        ExpandBlock(block, spacing, *history, [&](const LOGGER_SAMPLE& scan) { scans.push_back(scan); });
        return scans;
    }

    // 2026-04-01 12:00:00 in the tests' time zone, JST.
    static constexpr std::int32_t kNoon = 1775012400;
    std::unique_ptr<History> history = std::make_unique<History>();
};

TEST_F(DataBlock, ASlowRecordersScanIsSpreadOverTheInterval)
{
    const Spacing spacing { 500, 125, 1 };
    Expand(Decoded(BlockBytes(0, 0, { { false, 0 }, { false, 100 }, { true, 1000 } }), 3), spacing);
    const std::vector<LOGGER_SAMPLE> scans
        = Expand(Decoded(BlockBytes(0, 500, { { false, 10 }, { false, 90 }, { true, 2001 } }), 3), spacing);
    ASSERT_EQ(4u, scans.size());
    const int milliseconds[] = { 125, 250, 375, 500 };
    const int first[] = { 2, 5, 7, 10 };
    const int second[] = { 97, 95, 92, 90 };
    const int math[] = { 1250, 1500, 1750, 2001 };
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(kNoon, scans[n].time) << n;
        EXPECT_EQ(milliseconds[n], scans[n].milliseconds) << n;
        EXPECT_EQ(first[n], zmotest::SampleValue16(scans[n], 0)) << n;
        EXPECT_EQ(second[n], zmotest::SampleValue16(scans[n], 1)) << n;
        EXPECT_EQ(math[n], Value32(scans[n], 4)) << n;
    }
    EXPECT_EQ(0, scans[0].count16) << "fillers carry no counts";
    EXPECT_EQ(2, scans[3].count16);
    EXPECT_EQ(1, scans[3].count32);
}

TEST_F(DataBlock, FillersTruncateTowardZero)
{
    const Spacing spacing { 400, 100, 0 };
    Expand(Decoded(BlockBytes(0, 0, { { false, 0 } }), 1), spacing);
    const std::vector<LOGGER_SAMPLE> scans = Expand(Decoded(BlockBytes(0, 400, { { false, 0xFFF6 } }), 1), spacing);
    ASSERT_EQ(4u, scans.size());
    EXPECT_EQ(-2, zmotest::SampleValue16(scans[0], 0));
    EXPECT_EQ(-5, zmotest::SampleValue16(scans[1], 0));
    EXPECT_EQ(-7, zmotest::SampleValue16(scans[2], 0));
    EXPECT_EQ(-10, zmotest::SampleValue16(scans[3], 0));
    EXPECT_EQ(0, scans[3].count16) << "counts only with math channels";
}

TEST_F(DataBlock, ARecorderAsFastAsTheMeasurementGivesOneScanPerBlock)
{
    for (const Spacing spacing : { Spacing { 500, 500, 0 }, Spacing { 500, 1000, 0 }, Spacing { 500, 0, 0 } }) {
        Expand(Decoded(BlockBytes(0, 0, { { false, 1 } }), 1), spacing);
        const std::vector<LOGGER_SAMPLE> scans = Expand(Decoded(BlockBytes(1, 0, { { false, 9 } }), 1), spacing);
        ASSERT_EQ(1u, scans.size()) << spacing.Interval;
        EXPECT_EQ(kNoon + 1, scans[0].time);
        EXPECT_EQ(9, zmotest::SampleValue16(scans[0], 0));
    }
}

TEST_F(DataBlock, TheFirstBlockHasNoFillersBeforeIt)
{
    history->Previous.WriteValue(0, std::int16_t { 33 });
    history->Previous.time = 0;
    const std::vector<LOGGER_SAMPLE> first
        = Expand(Decoded(BlockBytes(0, 500, { { false, 77 } }), 1), Spacing { 500, 250, 0 });
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(500, first[0].milliseconds);
    EXPECT_EQ(77, zmotest::SampleValue16(first[0], 0));
    const std::vector<LOGGER_SAMPLE> next
        = Expand(Decoded(BlockBytes(1, 0, { { false, 79 } }), 1), Spacing { 500, 250, 0 });
    ASSERT_EQ(2u, next.size());
    EXPECT_EQ(78, zmotest::SampleValue16(next[0], 0)) << "the second block fills from the first";
}

TEST_F(DataBlock, NoDataTakesNoPlace)
{
    const Block block = Decoded(BlockBytes(0, 0,
                                    { { false, 1, 0x21, 0x43 }, { false, 0x8002 }, { false, 3 }, { true, 0x80028002 },
                                        { true, 70000, 0x05 } }),
        5);
    EXPECT_EQ(2, block.Count16);
    EXPECT_EQ(1, block.Count32);
    LOGGER_SAMPLE scan;
    scan.Clear();
    FillScan(block, 2, scan);
    EXPECT_EQ(1, zmotest::SampleValue16(scan, 0));
    EXPECT_EQ(3, zmotest::SampleValue16(scan, 1)) << "channel 3 moves into place 2";
    EXPECT_EQ(70000, Value32(scan, 4));
    EXPECT_EQ(2, scan.count16);
    EXPECT_EQ(2, scan.count32) << "the math count stays CalcChannelMax";
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(level + 1, scan.GetAlarmState(0, level)) << level;
    EXPECT_EQ(5, scan.GetAlarmState(4, 0)) << "status entries follow the records";
    EXPECT_EQ(0, scan.GetAlarmState(4, 4));
}

TEST_F(DataBlock, BlocksThatDoNotFitAreRefused)
{
    EXPECT_FALSE(HeadFits({ 1, 9 }));
    EXPECT_FALSE(HeadFits({ 2, 5121 }));
    EXPECT_FALSE(HeadFits({ -1, 16 }));
    EXPECT_TRUE(HeadFits({ 2, 5120 }));
    EXPECT_TRUE(HeadFits({ 0, 10 }));
    Block block;
    const std::string short6 = BlockBytes(0, 0, { { false, 1 } });
    const auto* bytes = reinterpret_cast<const unsigned char*>(short6.data());
    EXPECT_FALSE(DecodeBlock(bytes, static_cast<int>(short6.size()) - 1, 1, block)) << "a record past the block";
    EXPECT_FALSE(DecodeBlock(bytes, static_cast<int>(short6.size()), 2, block));
    EXPECT_FALSE(DecodeBlock(bytes, 9, 0, block));
    EXPECT_TRUE(DecodeBlock(bytes, static_cast<int>(short6.size()), 1, block));
    const std::pair<int, int> impossible[] = { { 1, 13 }, { 1, 0 }, { 2, 0 }, { 2, 32 }, { 3, 24 }, { 4, 60 }, { 5, 60 } };
    for (const auto& [at, value] : impossible) {
        std::string stamp = short6;
        stamp[at] = static_cast<char>(value);
        EXPECT_FALSE(DecodeBlock(reinterpret_cast<const unsigned char*>(stamp.data()), 16, 1, block)) << at << "=" << value;
    }
    std::string late = short6;
    late[6] = static_cast<char>(0xE8);
    late[7] = 0x03;
    EXPECT_FALSE(DecodeBlock(reinterpret_cast<const unsigned char*>(late.data()), 16, 1, block)) << "1000 ms";
}

TEST_F(DataBlock, TheHeadTellsABlockFromAnErrorAnswer)
{
    int digit = -1;
    EXPECT_TRUE(IsDataBlock(reinterpret_cast<const unsigned char*>("EB\r\n"), digit));
    EXPECT_FALSE(IsDataBlock(reinterpret_cast<const unsigned char*>("E1 3"), digit));
    EXPECT_EQ(3, digit);
    EXPECT_FALSE(IsDataBlock(reinterpret_cast<const unsigned char*>("E1 x"), digit));
    EXPECT_EQ(0, digit);
    const unsigned char rest[12] = { 9, 9, 9, 9, 0, 0, 0, 0, 2, 0, 0x1C, 0x01 };
    const BlockHead head = ParseHeadRest(rest);
    EXPECT_EQ(2, head.Count);
    EXPECT_EQ(284, head.Size);
}

} // namespace
