#pragma once
// MW100 data files (".mxd") built field by field as the viewer reads them:
// the header, one record per channel, block 0 with its data header and
// records, and optionally further blocks (copies of block 0) after it. Every
// integer is big-endian. Fixtures of the reader's and the import's tests and
// seeds of the reader's fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zmotest {

struct MxdFile {
    static constexpr std::size_t kFirstBlockField = 0x04;
    static constexpr std::size_t kKindField = 0x1C;
    static constexpr std::size_t kChannelCountField = 0xE8;
    static constexpr std::size_t kChannelRecordSizeField = 0xEC;
    static constexpr std::size_t kChannelTable = 0xF8;
    static constexpr std::size_t kDecimalsInChannel = 0x4C;
    // Block 0's data header starts this far into the block.
    static constexpr std::size_t kDataHeaderInBlock = 0x10;
    // Fields of the data header.
    static constexpr std::size_t kStampKindField = 0x08;
    static constexpr std::size_t kFactor1Field = 0x10;
    static constexpr std::size_t kFirstRecordField = 0x18;
    static constexpr std::size_t kLastRecordField = 0x20;
    static constexpr std::size_t kStartSecondsField = 0x24;
    static constexpr std::size_t kStartMillisecondsField = 0x28;
    static constexpr std::size_t kFactor2Field = 0x34;
    static constexpr std::size_t kRecordSizeField = 0x3C;
    static constexpr std::size_t kSlotSizeField = 0x40;
    static constexpr std::size_t kRecords = 0x4C;

    // One entry per channel.
    std::vector<int> decimals { 0 };
    // Raw values, one row per record and one value per channel.
    std::vector<std::vector<std::int32_t>> raw;
    // Per record: milliseconds (0x20), or seconds × 1000 + milliseconds (0x10).
    std::vector<std::int64_t> stamps;
    std::uint32_t kind = 6;
    std::uint32_t channelRecordSize = 0x60;
    std::uint32_t stampKind = 0x20;
    std::uint32_t factor1 = 1;
    std::uint32_t factor2 = 1;
    std::int32_t firstRecord = 0;
    // With keepLast false: firstRecord + records - 1.
    std::int32_t lastRecord = 0;
    bool keepLast = false;
    std::uint32_t startSeconds = 0;
    std::uint32_t startMilliseconds = 0;
    std::uint32_t slotSize = 4;
    int extraBlocks = 0;

    std::size_t StampBytes() const { return stampKind == 0x10 || stampKind == 0x20 ? 8 : 0; }
    std::size_t RecordSize() const { return StampBytes() + decimals.size() * slotSize; }
    std::size_t FirstBlock() const
    {
        const std::size_t table = kChannelTable + decimals.size() * channelRecordSize;
        return (table + 15) / 16 * 16;
    }
    std::size_t DataHeader() const { return FirstBlock() + kDataHeaderInBlock; }
    std::size_t BlockSize() const { return kDataHeaderInBlock + kRecords + raw.size() * RecordSize(); }

    static void Put32(std::string& bytes, std::size_t offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    }
    static void Put16(std::string& bytes, std::size_t offset, std::uint16_t value)
    {
        bytes[offset] = static_cast<char>(value >> 8);
        bytes[offset + 1] = static_cast<char>(value);
    }

    std::string Bytes() const
    {
        std::string bytes(FirstBlock(), '\0');
        Put32(bytes, kFirstBlockField, static_cast<std::uint32_t>(FirstBlock()));
        Put32(bytes, kKindField, kind);
        Put32(bytes, kChannelCountField, static_cast<std::uint32_t>(decimals.size()));
        Put32(bytes, kChannelRecordSizeField, channelRecordSize);
        for (std::size_t c = 0; c < decimals.size(); ++c)
            Put32(bytes, kChannelTable + c * channelRecordSize + kDecimalsInChannel,
                static_cast<std::uint32_t>(decimals[c]));
        const std::string block = Block();
        for (int b = 0; b <= extraBlocks; ++b)
            bytes += block;
        return bytes;
    }

private:
    std::string Block() const
    {
        std::string block(BlockSize(), '\0');
        Put32(block, 0, static_cast<std::uint32_t>(BlockSize()));
        Put32(block, 4, static_cast<std::uint32_t>(kDataHeaderInBlock - 4));
        const std::size_t h = kDataHeaderInBlock;
        Put32(block, h + kStampKindField, stampKind);
        Put32(block, h + kFactor1Field, factor1);
        Put32(block, h + kFirstRecordField, static_cast<std::uint32_t>(firstRecord));
        const std::int32_t last = keepLast ? lastRecord : firstRecord + static_cast<std::int32_t>(raw.size()) - 1;
        Put32(block, h + kLastRecordField, static_cast<std::uint32_t>(last));
        Put32(block, h + kStartSecondsField, startSeconds);
        Put32(block, h + kStartMillisecondsField, startMilliseconds);
        Put32(block, h + kFactor2Field, factor2);
        Put32(block, h + kRecordSizeField, static_cast<std::uint32_t>(RecordSize()));
        Put32(block, h + kSlotSizeField, slotSize);
        for (std::size_t n = 0; n < raw.size(); ++n)
            PutRecord(block, h + kRecords + n * RecordSize(), n);
        return block;
    }

    void PutRecord(std::string& block, std::size_t at, std::size_t n) const
    {
        const std::int64_t stamp = n < stamps.size() ? stamps[n] : static_cast<std::int64_t>(n) * 1000;
        if (stampKind == 0x20) {
            Put32(block, at, static_cast<std::uint32_t>(static_cast<std::uint64_t>(stamp) >> 32));
            Put32(block, at + 4, static_cast<std::uint32_t>(stamp));
        } else if (stampKind == 0x10) {
            Put32(block, at, static_cast<std::uint32_t>(stamp / 1000));
            Put32(block, at + 4, static_cast<std::uint32_t>(stamp % 1000));
        }
        for (std::size_t c = 0; c < decimals.size() && c < raw[n].size(); ++c) {
            const std::size_t slot = at + StampBytes() + c * slotSize;
            // The slot's first two bytes are not values.
            block[slot] = '\xA5';
            block[slot + 1] = '\x5A';
            if (slotSize == 4)
                Put16(block, slot + 2, static_cast<std::uint16_t>(raw[n][c]));
            else
                Put32(block, slot + 2, static_cast<std::uint32_t>(raw[n][c]));
        }
    }
};

} // namespace zmotest
