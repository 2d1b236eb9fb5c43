#pragma once
// MW100 FIFO and instant-data bytes decoded into scans, from bytes alone: the
// status and data headers, the data blocks, the instant-data reply, the
// spreading of a slower FIFO's records over the scan interval and the merge
// of the scans of several FIFOs.

#include "acquisition/record/CompactScan.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Mw100Fifo {

constexpr int kStatusSize = 38;
constexpr int kHeaderSize = 28;
constexpr int kBlockBufferSize = 4336;
constexpr int kBlockHeadSize = 16;
constexpr int kClosingSize = 2;
constexpr int kInstantHeadSize = 8;
constexpr int kInstantMinimum = 30;
constexpr int kMaxValues = 9600;
constexpr int kMaxAlarmEntries = 2400;
constexpr int kInstantMaximum = 22 + 8 * kMaxAlarmEntries;
constexpr std::int16_t kNoValue = 0x7FFF;

struct Header {
    std::uint32_t Count = 0;
    std::uint32_t Size = 0;
};

// What the decoding takes of the driver: how computation records split into
// plain and Modbus values and the decimals that rescale the Modbus ones.
struct Layout {
    int ChannelMax = 0;
    int CalcChannelMax = 0;
    int CalcOnCount = 0;
    int FirstModbusCalcIndex = 0;
    // The Modbus client mode is on and a Modbus computation channel exists.
    bool SplitsModbus = false;
    const BYTE* DisplayDecimals = nullptr;
    std::size_t DisplayDecimalsCount = 0;
    const signed char* UnitDecimals = nullptr;
    std::size_t UnitDecimalsCount = 0;
};

// One FIFO record or instant reply: its values by kind and one alarm entry
// per stored value, in record order.
struct DecodedScan {
    std::int32_t Time = 0;
    std::int16_t Milliseconds = 0;
    std::vector<std::int16_t> Measured;
    std::vector<std::int32_t> Plain;
    std::vector<std::int32_t> Modbus;
    std::vector<std::array<BYTE, 4>> Alarms;
};

// A scan of one FIFO with the number of measured slots its values begin with.
struct FifoScan {
    CompactScan Scan;
    int Measured = 0;
};

std::uint64_t NewestNumber(const BYTE* status);
Header ReadHeader(const BYTE* header);
// A block size the block buffer takes and that holds at least the block head.
bool IsBlockSizeValid(std::uint32_t size);

// The block's local date and time and its records.
void DecodeBlock(const BYTE* block, std::size_t size, const Layout& layout, DecodedScan& scan);
// The data of an instant reply (length n, data byte 1 checked by the caller);
// false when no value was stored.
bool DecodeInstant(const BYTE* data, std::size_t size, const Layout& layout, DecodedScan& scan);

// The measured values as the scans hold them, without the SKIP channels,
// read from the record count alone: a record for every channel of the list
// (skipped: one flag per channel, true for SKIP) loses the SKIP channels'
// records and their alarm entries; any other count is the unit having left
// them out already and stays as it is.
void DropSkipped(DecodedScan& scan, const std::vector<bool>& skipped);

// The scan as the data model lays it out: measured int16 from slot 0, the
// plain computation values as int32 from the slot after them with room for
// CalcChannelMax, then the Modbus values; head counts when computation or
// Modbus values were stored.
FifoScan ToScan(const DecodedScan& decoded, int calcChannelMax);

// Appends the scans one record of a FIFO stands for: steps - 1 interpolated
// between previous and now, without head counts or alarms, then the record
// itself. Without a previous record the interpolated scans hold its values.
void AppendScans(const DecodedScan& now, const DecodedScan* previous, int steps, int interval, int selInterval,
    int calcChannelMax, std::deque<FifoScan>& out);

struct MapEntry {
    int Fifo = 0;
    int Position = -1;
    int MergedPosition = 0;
};

// One merged scan per time of the lowest FIFO in use, paired by the scans'
// time stamps (within half the scan interval) with one scan of every other
// FIFO: time and computation values from the lowest FIFO's scan. A scan older
// than its partner could be is dropped; a lowest scan whose time another FIFO
// has passed is dropped; the rest waits in its list for the next fetch. The
// lists are by FIFO, null for a FIFO not in use, their scans without SKIP
// channels (DropSkipped); the map's positions count the SKIP channels.
void MergeScans(const std::array<std::deque<FifoScan>*, 3>& lists, const MapEntry* map, std::size_t mapSize,
    int channelTotal, int calcChannelMax, int intervalMs, std::deque<CompactScan>& out);

// The disabled unit's scan: 32767, 0 for "DI" channels, for each channel.
CompactScan DisabledScan(const std::vector<bool>& digital);

// "FF0,%d,%03d,%s,%llu,%llu,%u".
std::string DataCommand(int fifo, int firstChannel, const std::string& lastChannel, std::uint64_t from,
    std::uint64_t to, std::uint32_t count);

} // namespace Mw100Fifo
