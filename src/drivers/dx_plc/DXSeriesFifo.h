#pragma once
// The recorder's data block from bytes alone: the head of an "FD1" or
// "FF GET" answer, one block of a time stamp and channel records decoded,
// the device scan it gives, and the fillers that spread a slow recorder's
// scans over the measurement's interval.

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>
#include <functional>

namespace DXSeriesFifo {

// The first bytes of an answer, the rest of its head, a block's time stamp.
constexpr int kLeadSize = 4;
constexpr int kHeadRestSize = 12;
constexpr int kStampSize = 10;
constexpr int kClosingSize = 2;
// The channel data of one answer's blocks is read into a buffer of this size.
constexpr int kBlockBufferSize = 10240;
constexpr int kMaxRecords = 120;
constexpr int kMathRawEntries = 100;

// "EB", or the error digit of the answer in its place (its fourth byte,
// 0 when that is no digit).
bool IsDataBlock(const unsigned char* lead, int& errorDigit);

struct BlockHead {
    int Count = 0;
    int Size = 0;
};
BlockHead ParseHeadRest(const unsigned char* rest);
// A size below the stamp, a negative count or blocks beyond the buffer are refused.
bool HeadFits(const BlockHead& head);

struct Block {
    std::int32_t Time = 0;
    std::int16_t Milliseconds = 0;
    int Records = 0;
    int Count16 = 0;
    int Count32 = 0;
    std::array<std::int16_t, kMaxRecords> Values16 {};
    std::array<std::int32_t, kMaxRecords> Values32 {};
    std::array<std::array<BYTE, 4>, kMaxRecords> Alarms {};
};
// One block of size bytes holding records channel records; false for an
// impossible stamp or records that do not fit in the block. Values with the
// no-data code take no place.
bool DecodeBlock(const unsigned char* bytes, int size, int records, Block& block);

// The block as a device scan: the 16-bit values, the math values behind
// them with the counts when the unit has math channels, the alarm states.
void FillScan(const Block& block, int calcChannelMax, LOGGER_SAMPLE& scan);

// What the interpolation carries from block to block, and its working scans.
struct History {
    LOGGER_SAMPLE Previous;
    std::array<int, kMathRawEntries> PreviousMathRaw {};
    LOGGER_SAMPLE Scan;
    LOGGER_SAMPLE Filler;
};

struct Spacing {
    int RecorderInterval = 1000;
    int Interval = 1000;
    int CalcChannelMax = 0;
};
// The scans of one block, in time order: ratio - 1 fillers spaced Interval
// apart ending Interval before the block's stamp, then the block's own scan.
// The history then holds the block.
void ExpandBlock(
    const Block& block, const Spacing& spacing, History& history, const std::function<void(const LOGGER_SAMPLE&)>& take);

} // namespace DXSeriesFifo
