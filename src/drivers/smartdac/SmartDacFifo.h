#pragma once
// The binary replies of the SMARTDAC+ FIFO: the position block, the head of a
// data block and its records, decoded into compact scans. Every reader is
// given the bytes and their count and never reads past them.

#include "acquisition/record/CompactScan.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SmartDacFifo {

// "EB" CR LF and the 12-byte block head.
constexpr int kReplyHeadSize = 16;
constexpr int kBlockHeadSize = 12;
constexpr int kPositionSize = 24;
constexpr int kDataHeadSize = 4;
constexpr int kRecordHeadSize = 16;
constexpr int kEntrySize = 12;
constexpr int kMaxCatchUp = 9000;
constexpr int kMaxRecordsPerRead = 9999;

constexpr std::uint32_t kOverRange = 0x7FFF7FFF;
constexpr std::uint32_t kUnderRange = 0x80018001;
constexpr std::uint32_t kErrorValue = 0x80048004;
constexpr std::uint16_t kOverRange16 = 0x7FFF;
constexpr std::uint16_t kUnderRange16 = 0x8001;
constexpr std::uint16_t kErrorValue16 = 0x8004;

struct Positions {
    INT64 Oldest = 0;
    INT64 Newest = 0;
};
Positions ParsePositions(const unsigned char* bytes);

// The length the block head announces (its first four bytes).
std::uint32_t BlockLength(const unsigned char* head);
// The same, from a reply head ("EB" and its line end, then the block head).
std::uint32_t ReplyBlockLength(const unsigned char* replyHead);
// A reply head of a binary block as long as the positions.
bool IsPositionHead(const unsigned char* replyHead);

struct DataHead {
    int Count = 0;
    int RecordSize = 0;
};
DataHead ParseDataHead(const unsigned char* bytes);
// A record size below the record head, or records the announced block cannot hold.
bool IsUsableDataHead(const DataHead& head, std::uint32_t blockLength);

// A channel a data request names: its part of the unit's channel list and its
// number there (a measuring channel's number, or the math or communication
// channel's number from 1).
enum class ChannelPart { Measure, Math, Com };
struct RequestedChannel {
    ChannelPart Part = ChannelPart::Measure;
    int Number = 0;
};
// "%04d", "A%03d" or "C%03d".
std::string ChannelText(const RequestedChannel& channel);
// The most channel entries a record can carry for the channels from first to last.
int RequestedEntries(const RequestedChannel& first, const RequestedChannel& last);
// A head that answers a request for at most records records of at most
// entries channels each.
bool FitsRequest(const DataHead& head, int records, int entries);

// One record into a compact scan, every entry in a 32-bit slot: the number of
// entries stored, or -1 when the record cannot be read (too short, or more
// entries than the scan holds).
int DecodeRecord(const unsigned char* bytes, int size, CompactScan& scan);

// The older firmware's record: as many entries as the unit has channels (the
// record's own, then error codes), 16-bit slots for measuring channels unless
// wide[k] or the entry's kind asks for 32 bits.
int DecodeRecordNarrow(const unsigned char* bytes, int size, const std::vector<bool>& wide, CompactScan& scan);

// A whole data block after its reply head: data head and records.
int DecodeBlock(
    const unsigned char* bytes, std::size_t size, std::uint32_t blockLength, std::vector<CompactScan>& scans);

} // namespace SmartDacFifo
