/*
 * Checks a data file once when it is taken and then answers queries straight from its bytes. Load
 * reads the file and Take hands the bytes to ReadHeader, which works out the channel divisors and
 * block 0; if any check fails, everything is released again. The queries find their block through
 * FindBlock and their record through RecordAt, and compute addresses without further checks,
 * relying on what ReadBlock has verified. Pointers handed out point into m_bytes, so they end with
 * the next Load, Take or Unload.
 */
#include "viewer/CMWFile.h"

#include "win/io/File.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr std::uint64_t kFirstBlockField = 0x04;
constexpr std::uint64_t kKindField = 0x1C;
constexpr std::uint64_t kChannelCountField = 0xE8;
constexpr std::uint64_t kChannelRecordSizeField = 0xEC;
constexpr std::uint64_t kChannelTable = 0xF8;
constexpr std::uint64_t kDecimalsInChannel = 0x4C;
// The block's own size, then the offset of its data header counted from that field.
constexpr std::uint64_t kBlockHead = 8;
constexpr std::uint64_t kDataHeaderField = 0x04;

// The data header.
constexpr std::uint64_t kStampKindField = 0x08;
constexpr std::uint64_t kFactor1Field = 0x10;
constexpr std::uint64_t kFirstRecordField = 0x18;
constexpr std::uint64_t kLastRecordField = 0x20;
constexpr std::uint64_t kStartSecondsField = 0x24;
constexpr std::uint64_t kStartMillisecondsField = 0x28;
constexpr std::uint64_t kFactor2Field = 0x34;
constexpr std::uint64_t kRecordSizeField = 0x3C;
constexpr std::uint64_t kSlotSizeField = 0x40;
// Where the records begin, counted from the data header. It is also the length ReadBlock requires
// before reading a header field; the last one used ends at 0x44.
constexpr std::uint64_t kRecords = 0x4C;

constexpr std::uint32_t kStampMask = 0xF0;
constexpr std::uint32_t kTwoWordStamp = 0x10;
constexpr std::uint32_t kMillisecondStamp = 0x20;
constexpr std::uint64_t kStampBytes = 8;
// A slot of this size holds a 16-bit value, any other a 32-bit one; both at slot byte 2.
constexpr std::uint64_t kShortSlot = 4;
constexpr std::uint64_t kValueInSlot = 2;

std::uint32_t BigEndian32(const BYTE* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
        | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

std::int16_t BigEndian16(const BYTE* at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] << 8 | at[1]));
}

CMWFile::Time TimeOfMilliseconds(INT64 milliseconds)
{
    // Division truncates toward zero, so a negative rest borrows a second: -1500 gives -1 and
    // -500, which become -2 seconds and 500 milliseconds.
    INT64 seconds = milliseconds / 1000;
    INT64 rest = milliseconds % 1000;
    if (rest < 0) {
        --seconds;
        rest += 1000;
    }
    return { seconds, static_cast<int>(rest) };
}

} // namespace

BOOL CMWFile::Load(const std::string& path)
{
    Unload();
    win::File file;
    std::string bytes;
    try {
        if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) || !file.ReadToEnd(bytes))
            return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return Take(std::move(bytes));
}

BOOL CMWFile::Take(std::string bytes)
{
    Unload();
    m_bytes = std::move(bytes);
    if (ReadHeader())
        return TRUE;
    Unload();
    return FALSE;
}

void CMWFile::Unload()
{
    // The swap gives the memory back, which clear() need not do, and an empty m_bytes is what
    // IsLoaded takes as nothing held.
    std::string().swap(m_bytes);
    m_divisors.clear();
    m_firstBlock = 0;
    m_blockSize = 0;
    m_channelRecordSize = 0;
    m_first = Block {};
}

bool CMWFile::ReadHeader()
{
    if (!Holds(0, kChannelTable) || U32(kKindField) != kAcceptedKind)
        return false;
    const std::uint64_t channels = U32(kChannelCountField);
    m_channelRecordSize = U32(kChannelRecordSizeField);
    // The minimum record size of 0x50 bytes keeps the decimals field inside each record and the
    // divisor above zero. Dividing the remaining bytes by the record size, not multiplying by the
    // count, tests that the table fits. INT_MAX is the limit because ChannelCount returns an int.
    if (channels > 0
        && (channels > INT_MAX || m_channelRecordSize < kDecimalsInChannel + 4
            || channels > (m_bytes.size() - kChannelTable) / m_channelRecordSize))
        return false;
    m_divisors.reserve(channels);
    // Two decimals give a divisor of 100, so a raw 1234 reads as 12.34.
    for (std::uint64_t c = 0; c < channels; ++c)
        m_divisors.push_back(std::pow(10.0, S32(kChannelTable + c * m_channelRecordSize + kDecimalsInChannel)));
    m_firstBlock = U32(kFirstBlockField);
    if (!Holds(m_firstBlock, kBlockHead))
        return false;
    m_blockSize = U32(m_firstBlock);
    const std::optional<Block> first = ReadBlock(0);
    if (!first)
        return false;
    m_first = *first;
    return true;
}

// Every record of the block, its time stamp and every slot read of it lie
// inside the block and the file; the time of its last record fits 64 bits.
std::optional<CMWFile::Block> CMWFile::ReadBlock(int index) const
{
    if (index < 0)
        return std::nullopt;
    Block block;
    block.start = m_firstBlock + static_cast<std::uint64_t>(index) * m_blockSize;
    if (!Holds(block.start, kBlockHead))
        return std::nullopt;
    // The offset counts from its own field: a block at 0x100 with the offset 0x20 has its data
    // header at 0x124.
    const std::uint64_t header = block.start + kDataHeaderField + U32(block.start + kDataHeaderField);
    if (!Holds(header, kRecords))
        return std::nullopt;
    block.stampKind = U32(header + kStampKindField) & kStampMask;
    block.stampBytes = block.stampKind == kTwoWordStamp || block.stampKind == kMillisecondStamp ? kStampBytes : 0;
    const std::int64_t first = S32(header + kFirstRecordField);
    const std::int64_t last = S32(header + kLastRecordField);
    // Both record numbers are inclusive: 0 to 99 makes 100 records. A negative first number or a
    // last one before the first makes none.
    block.count = first >= 0 ? std::max<std::int64_t>(last - first + 1, 0) : 0;
    block.startSeconds = U32(header + kStartSecondsField);
    block.startMilliseconds = U32(header + kStartMillisecondsField);
    block.recordSize = U32(header + kRecordSizeField);
    block.slotSize = U32(header + kSlotSizeField);
    block.records = header + kRecords;
    // An empty block is valid whatever its record and slot sizes, as RecordAt refuses every record
    // of it.
    if (block.count == 0)
        return block;
    const std::uint64_t end = std::min<std::uint64_t>(block.start + m_blockSize, m_bytes.size());
    const auto count = static_cast<std::uint64_t>(block.count);
    // The order matters: a zero record size is refused before the division, and records beyond the
    // end before the subtraction, which would wrap.
    if (block.count > INT_MAX || block.recordSize == 0 || block.recordSize < block.stampBytes || block.records > end
        || count > (end - block.records) / block.recordSize || !HasSlots(block))
        return std::nullopt;
    if (block.stampBytes == 0) {
        // The product of two 32-bit factors fits 64 bits. The test below keeps the last record's
        // index times the step within INT64_MAX, which RecordTime relies on.
        block.step = static_cast<std::uint64_t>(U32(header + kFactor1Field)) * U32(header + kFactor2Field);
        if (block.step > 0 && count - 1 > static_cast<std::uint64_t>(INT64_MAX) / block.step)
            return std::nullopt;
    }
    return block;
}

bool CMWFile::HasSlots(const Block& block) const
{
    if (m_divisors.empty())
        return true;
    const std::uint64_t width = block.slotSize == kShortSlot ? 2 : 4;
    // Earlier slots lie before the last, so checking that one is enough. With 8 stamp bytes, 3
    // channels and 6-byte slots it starts at 20, its value at 22, and the record needs 26 bytes.
    const std::uint64_t lastSlot = block.stampBytes + (m_divisors.size() - 1) * block.slotSize;
    return lastSlot + kValueInSlot + width <= block.recordSize;
}

const CMWFile::Block* CMWFile::FindBlock(int index, Block& other) const
{
    if (!IsLoaded())
        return nullptr;
    if (index == 0)
        return &m_first;
    // Blocks after the first are parsed and checked anew on each call. The result lives in the
    // caller's other, so the returned pointer is good only as long as that is.
    const std::optional<Block> block = ReadBlock(index);
    if (!block)
        return nullptr;
    other = *block;
    return &other;
}

const BYTE* CMWFile::RecordAt(const Block& block, int record) const
{
    if (record < 0 || record >= block.count)
        return nullptr;
    return reinterpret_cast<const BYTE*>(m_bytes.data()) + block.records
        + static_cast<std::uint64_t>(record) * block.recordSize;
}

int CMWFile::ChannelCount() const
{
    return static_cast<int>(m_divisors.size());
}

const BYTE* CMWFile::GetChannelInfo(int channel) const
{
    if (channel < 0 || channel >= ChannelCount())
        return nullptr;
    return reinterpret_cast<const BYTE*>(m_bytes.data()) + kChannelTable
        + static_cast<std::uint64_t>(channel) * m_channelRecordSize;
}

const BYTE* CMWFile::GetBlock(int index) const
{
    Block other;
    const Block* block = FindBlock(index, other);
    return block != nullptr ? reinterpret_cast<const BYTE*>(m_bytes.data()) + block->start : nullptr;
}

int CMWFile::RecordCount(int index) const
{
    Block other;
    const Block* block = FindBlock(index, other);
    return block != nullptr ? static_cast<int>(block->count) : 0;
}

CMWFile::Time CMWFile::StartTime() const
{
    return { static_cast<INT64>(m_first.startSeconds) + m_first.startMilliseconds / 1000,
        static_cast<int>(m_first.startMilliseconds % 1000) };
}

BOOL CMWFile::RecordTime(int index, int record, Time& time) const
{
    Block other;
    const Block* block = FindBlock(index, other);
    const BYTE* at = block != nullptr ? RecordAt(*block, record) : nullptr;
    if (at == nullptr)
        return FALSE;
    switch (block->stampKind) {
    case kTwoWordStamp:
        // The seconds are signed, the milliseconds are not: -1 and 250 make -750, which comes back
        // as -1 second and 250 milliseconds.
        time = TimeOfMilliseconds(
            static_cast<INT64>(static_cast<std::int32_t>(BigEndian32(at))) * 1000 + BigEndian32(at + 4));
        break;
    case kMillisecondStamp:
        time = TimeOfMilliseconds(
            static_cast<INT64>(static_cast<std::uint64_t>(BigEndian32(at)) << 32 | BigEndian32(at + 4)));
        break;
    default:
        // Records without a stamp are evenly spaced: with a step of 100, record 25 lies at 2
        // seconds and 500 milliseconds.
        time = TimeOfMilliseconds(static_cast<INT64>(static_cast<std::uint64_t>(record) * block->step));
        break;
    }
    return TRUE;
}

double CMWFile::Value(int index, int record, int channel) const
{
    Block other;
    const Block* block = FindBlock(index, other);
    const BYTE* at = block != nullptr ? RecordAt(*block, record) : nullptr;
    if (at == nullptr || channel < 0 || channel >= ChannelCount())
        return 0.0;
    const BYTE* value = at + block->stampBytes + static_cast<std::uint64_t>(channel) * block->slotSize + kValueInSlot;
    const double raw
        = block->slotSize == kShortSlot ? BigEndian16(value) : static_cast<std::int32_t>(BigEndian32(value));
    return raw / m_divisors[static_cast<std::size_t>(channel)];
}

bool CMWFile::HasBytesBeyondFirstBlock() const
{
    return IsLoaded() && m_bytes.size() > m_firstBlock + m_blockSize;
}

bool CMWFile::Holds(std::uint64_t offset, std::uint64_t length) const
{
    // The offset is compared first so that the subtraction cannot wrap; adding the two instead
    // could overflow.
    return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
}

std::uint32_t CMWFile::U32(std::uint64_t offset) const
{
    // Reads without a check of its own: the caller must have made sure that four bytes lie at the
    // offset.
    return BigEndian32(reinterpret_cast<const BYTE*>(m_bytes.data()) + offset);
}

std::int32_t CMWFile::S32(std::uint64_t offset) const
{
    return static_cast<std::int32_t>(U32(offset));
}
