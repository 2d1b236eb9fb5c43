/*
 * Writes five MW100 data files that start from one small set of channels and records. The seeds
 * differ in stamp kind, slot size, the two factors, the number of blocks or the presence of
 * records, and Bytes() turns each description into the file's contents.
 */
#include "support/MxdFileBytes.h"
#include "support/SeedWriters.h"

#include <cstdint>
#include <vector>

namespace zmofuzz {
namespace {

// Three channels of two decimals over four records, at 1000 ms apart.
zmotest::MxdFile ThreeChannels(std::uint32_t stampKind, std::uint32_t slotSize)
{
    zmotest::MxdFile file;
    file.decimals = { 2, 0, -1 };
    // Each row is one record with one value per channel; 32767 and -32768 are the ends of the
    // signed 16-bit range.
    file.raw = { { -100, 7, 32767 }, { 0, -7, -32768 }, { 12345, 1, 2 }, { 1, 2, 3 } };
    file.stampKind = stampKind;
    file.slotSize = slotSize;
    file.startSeconds = 1714557600;
    file.startMilliseconds = 250;
    return file;
}

} // namespace

void WriteMxdFileSeeds(const SeedFolder& seeds)
{
    seeds.Write("words-short.mxd", ThreeChannels(0x10, 4).Bytes());
    seeds.Write("milliseconds-long.mxd", ThreeChannels(0x20, 6).Bytes());
    zmotest::MxdFile stepped = ThreeChannels(0x00, 4);
    stepped.factor1 = 2;
    stepped.factor2 = 50;
    seeds.Write("stepped.mxd", stepped.Bytes());
    zmotest::MxdFile blocks = ThreeChannels(0x20, 8);
    blocks.extraBlocks = 2;
    seeds.Write("three-blocks.mxd", blocks.Bytes());
    zmotest::MxdFile empty = ThreeChannels(0x20, 4);
    // Only the records go; the three entries in decimals stay.
    empty.raw.clear();
    empty.firstRecord = -1;
    empty.keepLast = true;
    seeds.Write("no-records.mxd", empty.Bytes());
}

} // namespace zmofuzz
