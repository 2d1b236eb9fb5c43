#pragma once
// An MW100 data file (".mxd") held whole in memory: the channel records of
// its header and the records of its data blocks, big-endian throughout. Only
// files of kind 6 are taken, and only when every offset, count and size that
// block 0 gives lies inside the file, so that no read goes beyond its end.

#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CMWFile {
public:
    static constexpr std::uint32_t kAcceptedKind = 6;

    // Milliseconds always 0 to 999.
    struct Time {
        INT64 seconds = 0;
        int milliseconds = 0;
    };

    // FALSE, with nothing held, when the file cannot be read, is not of kind 6
    // or fails a check; a file held before is released in any case.
    BOOL Load(const std::string& path);
    // The bytes of a whole file, taken as Load takes a file's.
    BOOL Take(std::string bytes);
    void Unload();
    bool IsLoaded() const { return !m_bytes.empty(); }

    // 0 when nothing is held.
    int ChannelCount() const;
    // The channel's record; null outside the channels.
    const BYTE* GetChannelInfo(int channel) const;
    // Block a at the first block's offset + a × the first block's size; null
    // when its data header and records do not lie inside the file.
    const BYTE* GetBlock(int block) const;
    int RecordCount(int block) const;
    // Block 0's start time.
    Time StartTime() const;
    // Relative to the block's start; FALSE outside the block's records.
    BOOL RecordTime(int block, int record, Time& time) const;
    // The raw value scaled by the channel's decimals; 0 outside the block's
    // records or the channels.
    double Value(int block, int record, int channel) const;
    // Bytes after block 0, which are not read.
    bool HasBytesBeyondFirstBlock() const;

private:
    struct Block {
        std::uint64_t start = 0;
        std::uint64_t records = 0;
        std::uint32_t stampKind = 0;
        std::uint64_t stampBytes = 0;
        std::uint64_t step = 0;
        std::int64_t count = 0;
        std::uint32_t startSeconds = 0;
        std::uint32_t startMilliseconds = 0;
        std::uint64_t recordSize = 0;
        std::uint64_t slotSize = 0;
    };

    bool ReadHeader();
    std::optional<Block> ReadBlock(int block) const;
    bool HasSlots(const Block& block) const;
    const Block* FindBlock(int block, Block& other) const;
    const BYTE* RecordAt(const Block& block, int record) const;
    bool Holds(std::uint64_t offset, std::uint64_t length) const;
    std::uint32_t U32(std::uint64_t offset) const;
    std::int32_t S32(std::uint64_t offset) const;

    std::string m_bytes;
    std::uint64_t m_firstBlock = 0;
    std::uint64_t m_blockSize = 0;
    std::uint64_t m_channelRecordSize = 0;
    std::vector<double> m_divisors;
    Block m_first;
};
