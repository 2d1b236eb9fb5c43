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

// The default record maps -30000..30000 onto -300.00..300.00: the register
// is the word at its decimals, whatever they are.
TEST(MelsecScan, TheDefaultRecordKeepsTheRegisterAsTheWord)
{
    for (int scalePoint : { 2, 0, 3 }) {
        for (int raw : { 123, -5, 327, 400, -328, 0, 30000, -30000 }) {
            EXPECT_EQ(std::vector<WORD> { W(raw) }, ConvertWordBlock({ CMelsecRangeInfo::kInt16 }, { W(raw) }, scalePoint))
                << raw << " at " << scalePoint;
        }
    }
}

TEST(MelsecScan, ThirtyTwoBitValuesTakeTwoWordsLowFirst)
{
    EXPECT_EQ((std::vector<WORD> { 0x2345, 0x0001 }), ConvertWordBlock({ CMelsecRangeInfo::kInt32 }, { 0x2345, 0x0001 }));
    EXPECT_EQ((std::vector<WORD> { 0xFFFB, 0xFFFF }), ConvertWordBlock({ CMelsecRangeInfo::kInt32 }, { 0xFFFB, 0xFFFF }))
        << "-5";
}

TEST(MelsecScan, FloatingWordsAreCopiedUnchanged)
{
    EXPECT_EQ((std::vector<WORD> { 0x0000, 0x3F80, 0x1111, 0x2222, 0x3333, 0x4444 }),
        ConvertWordBlock({ CMelsecRangeInfo::kFloat, CMelsecRangeInfo::kDouble },
            { 0x0000, 0x3F80, 0x1111, 0x2222, 0x3333, 0x4444 }));
}

TEST(MelsecScan, ByteAndSixtyFourBitChannelsTakeARegisterAndNoPlace)
{
    EXPECT_EQ((std::vector<WORD> { 1, 3 }),
        ConvertWordBlock({ CMelsecRangeInfo::kInt16, CMelsecRangeInfo::kByte, CMelsecRangeInfo::kInt64,
                             CMelsecRangeInfo::kInt16 },
            { 1, 2, 2, 3 }));
}

TEST(MelsecScan, AChannelPastItsBlocksWordsReadsAsNoValidReading)
{
    EXPECT_EQ((std::vector<WORD> { 1, 0x7FFF, 0x7FFF }),
        ConvertWordBlock({ CMelsecRangeInfo::kInt16, CMelsecRangeInfo::kInt32 }, { 1, 2 }));
}

TEST(MelsecScan, ScalingRunsFromTheRangeToTheScaleAndAWordPastItsBitsIsNoValidReading)
{
    CMelsecRangeInfo records[2];
    for (CMelsecRangeInfo& record : records) {
        record.RangeMin = 0;
        record.RangeMax = 4000;
        record.ScaleMin = 0;
        record.ScalePoint = 1;
    }
    records[0].ScaleMax = 10000;
    records[1].ScaleMax = 400000;
    const Block blocks[2] = { { 0, 2, false }, {} };
    const BlockWords spans[2] = { { 0, 2 }, {} };
    const WORD raw[2] = { 1000, 1000 };
    WORD out[2] = {};
    ASSERT_EQ(2, MelsecScan::Convert(records, blocks, spans, raw, out, 2));
    EXPECT_EQ(2500, out[0]) << "1000 of 0..4000 is 250.0 of 0..1000.0, at one decimal";
    EXPECT_EQ(0x7FFF, out[1]) << "100000 does not fit 16 bits";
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
