#include "drivers/smartdac/SmartDacFifo.h"

#include "core/TextUtility.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace SmartDacFifo {

namespace {

std::uint64_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int n = 0; n < count; ++n)
        value = (value << 8) | bytes[n];
    return value;
}

template <class T> void Append(std::string& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::uint32_t IntegerSlot(int status, std::uint32_t raw)
{
    switch (status) {
    case 0:
        return raw;
    case 2:
    case 4:
        return kOverRange;
    case 3:
    case 5:
        return kUnderRange;
    default:
        return kErrorValue;
    }
}

std::uint16_t NarrowSlot(int status, std::uint32_t raw)
{
    switch (status) {
    case 0:
        return static_cast<std::uint16_t>(raw & 0xFFFF);
    case 2:
    case 4:
        return kOverRange16;
    case 3:
    case 5:
        return kUnderRange16;
    default:
        return kErrorValue16;
    }
}

std::uint32_t FloatSlot(int status, std::uint32_t raw)
{
    if (status == 0)
        return raw;
    const float infinite = std::numeric_limits<float>::infinity();
    std::uint32_t bits = 0;
    std::memcpy(&bits, &infinite, sizeof bits);
    return bits;
}

void AppendAlarms(std::string& alarms, const unsigned char* entry)
{
    for (int level = 0; level < 4; ++level) {
        const unsigned char byte = entry[4 + level];
        alarms.push_back(static_cast<char>((byte & 0x40) != 0 ? (byte & 0x3F) : 0));
    }
}

void TakeTime(const unsigned char* bytes, CompactScan& scan)
{
    const INT64 seconds = MakeTime64(2000 + bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
    scan.Time = static_cast<std::int32_t>(seconds);
    scan.Milliseconds = static_cast<std::int16_t>(BigEndian(bytes + 6, 2));
}

bool IsFloat(unsigned char kind)
{
    return (kind >> 4) == 2;
}

} // namespace

Positions ParsePositions(const unsigned char* bytes)
{
    Positions positions;
    positions.Oldest = static_cast<INT64>(BigEndian(bytes + 8, 8));
    positions.Newest = static_cast<INT64>(BigEndian(bytes + 16, 8));
    return positions;
}

std::uint32_t BlockLength(const unsigned char* head)
{
    return static_cast<std::uint32_t>(BigEndian(head, 4));
}

std::uint32_t ReplyBlockLength(const unsigned char* replyHead)
{
    return BlockLength(replyHead + kReplyHeadSize - kBlockHeadSize);
}

bool IsPositionHead(const unsigned char* replyHead)
{
    return replyHead[0] == 'E' && replyHead[1] == 'B' && ReplyBlockLength(replyHead) == kPositionSize;
}

DataHead ParseDataHead(const unsigned char* bytes)
{
    DataHead head;
    head.Count = static_cast<int>(BigEndian(bytes, 2));
    head.RecordSize = static_cast<int>(BigEndian(bytes + 2, 2));
    return head;
}

bool IsUsableDataHead(const DataHead& head, std::uint32_t blockLength)
{
    if (head.Count > 0 && head.RecordSize < kRecordHeadSize)
        return false;
    const std::uint64_t needed = kDataHeadSize + static_cast<std::uint64_t>(head.Count) * head.RecordSize;
    return needed <= blockLength;
}

namespace {

// The channels a unit of the largest kind has in each part of its list.
int PartSize(ChannelPart part)
{
    switch (part) {
    case ChannelPart::Measure:
        return 1200;
    case ChannelPart::Math:
        return 200;
    case ChannelPart::Com:
        return 500;
    }
    return 0;
}

} // namespace

std::string ChannelText(const RequestedChannel& channel)
{
    switch (channel.Part) {
    case ChannelPart::Math:
        return FormatText("A%03d", channel.Number);
    case ChannelPart::Com:
        return FormatText("C%03d", channel.Number);
    case ChannelPart::Measure:
        break;
    }
    return FormatText("%04d", channel.Number);
}

// Within one part the numbers bound the channels; a request over more than one
// part may take every channel of each, as the parts' own numbering is not known
// to run on from one to the next.
int RequestedEntries(const RequestedChannel& first, const RequestedChannel& last)
{
    if (first.Part == last.Part) {
        const long long span = std::llabs(static_cast<long long>(last.Number) - first.Number) + 1;
        return static_cast<int>(std::min<long long>(span, PartSize(first.Part)));
    }
    const auto begin = static_cast<int>(std::min(first.Part, last.Part));
    const auto end = static_cast<int>(std::max(first.Part, last.Part));
    int entries = 0;
    for (int part = begin; part <= end; ++part)
        entries += PartSize(static_cast<ChannelPart>(part));
    return entries;
}

bool FitsRequest(const DataHead& head, int records, int entries)
{
    return head.Count <= records && (head.RecordSize - kRecordHeadSize) / kEntrySize <= entries;
}

int DecodeRecord(const unsigned char* bytes, int size, CompactScan& scan)
{
    scan = CompactScan();
    if (size < kRecordHeadSize)
        return -1;
    TakeTime(bytes, scan);
    const int entries = (size - kRecordHeadSize) / kEntrySize;
    int stored = 0;
    for (int k = 0; k < entries; ++k) {
        const unsigned char* entry = bytes + kRecordHeadSize + k * kEntrySize;
        const int status = entry[1];
        if (status == 1)
            continue;
        if (stored >= LOGGER_SAMPLE::kAlarmChannels)
            return -1;
        const std::uint32_t raw = static_cast<std::uint32_t>(BigEndian(entry + 8, 4));
        Append(scan.Values, IsFloat(entry[0]) ? FloatSlot(status, raw) : IntegerSlot(status, raw));
        AppendAlarms(scan.Alarms, entry);
        ++stored;
    }
    return stored;
}

int DecodeRecordNarrow(const unsigned char* bytes, int size, const std::vector<bool>& wide, CompactScan& scan)
{
    scan = CompactScan();
    if (size < kRecordHeadSize)
        return -1;
    TakeTime(bytes, scan);
    const int channels = static_cast<int>(wide.size());
    const int entries = std::min((size - kRecordHeadSize) / kEntrySize, channels);
    if (channels > LOGGER_SAMPLE::kAlarmChannels)
        return -1;
    int stored = 0;
    for (int k = 0; k < entries; ++k) {
        const unsigned char* entry = bytes + kRecordHeadSize + k * kEntrySize;
        const int status = entry[1];
        if (status == 1)
            continue;
        const std::uint32_t raw = static_cast<std::uint32_t>(BigEndian(entry + 8, 4));
        if (IsFloat(entry[0]))
            Append(scan.Values, FloatSlot(status, raw));
        else if ((entry[0] & 0x0F) > 1 || wide[stored])
            Append(scan.Values, IntegerSlot(status, raw));
        else
            Append(scan.Values, NarrowSlot(status, raw));
        AppendAlarms(scan.Alarms, entry);
        ++stored;
    }
    // Channels the record had no entry for read as errors.
    for (int k = stored; k < channels; ++k) {
        if (wide[k])
            Append(scan.Values, kErrorValue);
        else
            Append(scan.Values, kErrorValue16);
        scan.Alarms.append(4, '\0');
    }
    return stored;
}

int DecodeBlock(
    const unsigned char* bytes, std::size_t size, std::uint32_t blockLength, std::vector<CompactScan>& scans)
{
    if (size < static_cast<std::size_t>(kDataHeadSize))
        return -1;
    const DataHead head = ParseDataHead(bytes);
    if (!IsUsableDataHead(head, blockLength))
        return -1;
    std::size_t offset = kDataHeadSize;
    for (int n = 0; n < head.Count; ++n) {
        if (offset + static_cast<std::size_t>(head.RecordSize) > size)
            return -1;
        CompactScan scan;
        if (DecodeRecord(bytes + offset, head.RecordSize, scan) < 0)
            return -1;
        scans.push_back(std::move(scan));
        offset += static_cast<std::size_t>(head.RecordSize);
    }
    return head.Count;
}

} // namespace SmartDacFifo
