#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecScan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MelsecScan::Block;
using MelsecScan::BlockWords;

// One word block of channels of the types, read from the words.
std::vector<WORD> ConvertWordBlock(const std::vector<int>& types, const std::vector<WORD>& words, int scalePoint = 2)
{
    std::vector<CMelsecRangeInfo> records(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        records[i].InputDataType = types[i];
        records[i].ScalePoint = scalePoint;
    }
    const Block blocks[2] = { { 0, static_cast<int>(types.size()), false }, {} };
    const BlockWords spans[2] = { { 0, static_cast<int>(words.size()) }, {} };
    std::vector<WORD> out(64, 0xEEEE);
    out.resize(static_cast<std::size_t>(
        MelsecScan::Convert(records.data(), blocks, spans, words.data(), out.data(), static_cast<int>(out.size()))));
    return out;
}

WORD W(int value)
{
    return static_cast<WORD>(value);
}

TEST(MelsecScan, SixteenBitValuesAreScaledToTheirDecimals)
{
    struct Case {
        int raw;
        int stored;
    };
    const Case cases[] = { { 123, 12300 }, { -5, -500 }, { 327, 32700 }, { 400, 0x7FFF }, { -328, 0x7FFF }, { 0, 0 } };
    for (const Case& c : cases) {
        EXPECT_EQ(std::vector<WORD> { W(c.stored) }, ConvertWordBlock({ CMelsecRangeInfo::kInt16 }, { W(c.raw) }))
            << c.raw;
    }
}

TEST(MelsecScan, ThirtyTwoBitValuesTakeTwoWordsLowFirst)
{
    // 0x00012345 = 74565, stored as 7456500.
    EXPECT_EQ((std::vector<WORD> { 0xC6F4, 0x0071 }), ConvertWordBlock({ CMelsecRangeInfo::kInt32 }, { 0x2345, 0x0001 }));
    EXPECT_EQ((std::vector<WORD> { 0x7FFF, 0x7FFF }), ConvertWordBlock({ CMelsecRangeInfo::kUInt32 }, { 0, 0x4000 }))
        << "beyond 32 bits at 2 decimals";
    EXPECT_EQ((std::vector<WORD> { 0xFE0C, 0xFFFF }), ConvertWordBlock({ CMelsecRangeInfo::kInt32 }, { 0xFFFB, 0xFFFF }))
        << "-5 as -500";
}

TEST(MelsecScan, FloatingWordsAreCopiedUnchanged)
{
    EXPECT_EQ((std::vector<WORD> { 0x0000, 0x3F80, 0x1111, 0x2222, 0x3333, 0x4444 }),
        ConvertWordBlock({ CMelsecRangeInfo::kFloat, CMelsecRangeInfo::kDouble },
            { 0x0000, 0x3F80, 0x1111, 0x2222, 0x3333, 0x4444 }));
}

TEST(MelsecScan, ByteAndSixtyFourBitChannelsTakeARegisterAndNoPlace)
{
    EXPECT_EQ((std::vector<WORD> { 100, 300 }),
        ConvertWordBlock({ CMelsecRangeInfo::kInt16, CMelsecRangeInfo::kByte, CMelsecRangeInfo::kInt64,
                             CMelsecRangeInfo::kInt16 },
            { 1, 2, 2, 3 }));
}

TEST(MelsecScan, AChannelPastItsBlocksWordsReadsAsNoValidReading)
{
    EXPECT_EQ((std::vector<WORD> { 100, 0x7FFF, 0x7FFF }),
        ConvertWordBlock({ CMelsecRangeInfo::kInt16, CMelsecRangeInfo::kInt32 }, { 1, 2 }));
}

TEST(MelsecScan, ScalingRunsFromTheRangeToTheScale)
{
    CMelsecRangeInfo record;
    record.RangeMin = 0;
    record.RangeMax = 4000;
    record.ScaleMin = 0;
    record.ScaleMax = 10000;
    record.ScalePoint = 1;
    const Block blocks[2] = { { 0, 1, false }, {} };
    const BlockWords spans[2] = { { 0, 1 }, {} };
    const WORD raw = 1000;
    WORD out = 0;
    ASSERT_EQ(1, MelsecScan::Convert(&record, blocks, spans, &raw, &out, 1));
    EXPECT_EQ(25000, out) << "1000 of 0..4000 is 2500 of 0..10000, at one decimal";
}

// A 20-bit block and a word block behind it: the bit block's unused bits of
// its last word take no channels, so the word channels keep their own values.
TEST(MelsecScan, ABitBlockOfTwentyLeavesTheWordBlockInStep)
{
    std::vector<CMelsecRangeInfo> records(22);
    for (int i = 0; i < 20; ++i)
        records[i].SetBitDefaults();
    records[20].ScalePoint = 0;
    records[21].ScalePoint = 0;
    const Block blocks[2] = { { 0, 20, true }, { 20, 2, false } };
    const BlockWords spans[2] = { { 0, 2 }, { 2, 2 } };
    const WORD words[] = { 0x8001, 0xFFFF, 77, 88 };
    WORD out[8] = {};
    ASSERT_EQ(4, MelsecScan::Convert(records.data(), blocks, spans, words, out, 8));
    EXPECT_EQ(0x8001, out[0]);
    EXPECT_EQ(0x000F, out[1]) << "bits 16 to 19 only";
    EXPECT_EQ(77, out[2]);
    EXPECT_EQ(88, out[3]);
}

TEST(MelsecScan, TwoBitBlocksShareWordsAsTheEngineReadsThem)
{
    std::vector<CMelsecRangeInfo> records(24);
    for (CMelsecRangeInfo& r : records)
        r.SetBitDefaults();
    const Block blocks[2] = { { 0, 12, true }, { 12, 12, true } };
    const BlockWords spans[2] = { { 0, 1 }, { 1, 1 } };
    const WORD words[] = { 0x0801, 0x0803 };
    WORD out[4] = {};
    ASSERT_EQ(2, MelsecScan::Convert(records.data(), blocks, spans, words, out, 4));
    // Channels 0 to 15 in the first word (block 2's bits 0 to 3 at 12 to 15), 16 to 23 in the second.
    EXPECT_EQ(0x3801, out[0]);
    EXPECT_EQ(0x0080, out[1]);
}

} // namespace
