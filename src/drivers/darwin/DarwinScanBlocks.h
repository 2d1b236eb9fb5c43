#pragma once
// The unit's binary scan blocks: the FIFO block ("_D0") and the polled reply
// ("FM1", "FM3", "EF1"), decoded from their bytes, and the sub-scans a unit
// scan spreads into when the program scans faster than the unit. Every
// reader is given the bytes and their count and never reads past them.

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "acquisition/record/CompactScan.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace DarwinProtocol {

constexpr int kFifoHeaderSize = 12;
constexpr int kMaxBlockData = 2048;
constexpr int kFifoBufferSize = 10240;
constexpr int kFifoInputRecord = 4;
constexpr int kFifoMathRecord = 6;
constexpr int kPolledHeaderSize = 6;
constexpr int kPolledHeaderSizeWithTenths = 8;
constexpr int kPolledInputRecord = 6;
constexpr int kPolledMathRecord = 8;
constexpr int kPolledBufferSize = 2048;
constexpr std::uint16_t kNoData = 0x8002;
constexpr std::int16_t kNoValue = 32767;

// The records a scan holds: the unit's input channels, and for each of the
// driver's math channels its 0-based number among the unit's.
struct ScanLayout {
    int InputChannels = 0;
    std::vector<int> MathRecords;
};

// A date and time as the unit sends them, each part a signed byte and the
// year counted from 2000.
struct UnitTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Tenths = 0;
};
// The scan time in the program's local time; false for an impossible date or time.
bool ScanTime(const UnitTime& time, std::int32_t& seconds, std::int16_t& milliseconds);

// One FIFO block: its 12-byte header and its data part of size bytes (at
// most kMaxBlockData; the rest of the unit's buffer reads as zeros).
bool DecodeFifoScan(const unsigned char* header, const unsigned char* data, std::size_t size,
    const ScanLayout& layout, CompactScan& scan);

// Queues the scans of one unit scan: itself when ratio (unit interval over
// the program's) is at most 1, else ratio - 1 scans interpolated from last
// at intervalMs steps before it, then itself, and it becomes last.
void SpreadScan(CompactScan&& scan, int ratio, int intervalMs, CompactScan& last, std::deque<CompactScan>& queue);

// The polled reply: its header (6 bytes, or 8 with the tenths) and the
// kPolledBufferSize bytes of records, the input records from 0 and the math
// records behind them; the values stored.
int DecodePolledScan(const unsigned char* header, int headerSize, const unsigned char* records,
    const ScanLayout& layout, bool swappedMath, LOGGER_SAMPLE& sample);

} // namespace DarwinProtocol
