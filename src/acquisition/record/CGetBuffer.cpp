#include "acquisition/record/CGetBuffer.h"

#include "acquisition/record/RecordValues.h"
#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

// Values are kept in the record's little-endian form and copied as they are.
static_assert(std::endian::native == std::endian::little);

namespace {

std::atomic<std::uint64_t> g_lastLayoutSerial { 0 };

constexpr int kBitsPerWord = 16;
constexpr int kCachedDecimals = 32;

using ScaleCache = std::array<double, 2 * kCachedDecimals + 1>;

// A layout of 3000 channels calls pow once per decimals count, not once per
// channel. Filled at run time, so each scale is the very value pow gives.
double CachedScale(ScaleCache& scales, int decimals)
{
    if (decimals < -kCachedDecimals || decimals > kCachedDecimals)
        return std::pow(10.0, -decimals);
    double& scale = scales[static_cast<std::size_t>(decimals + kCachedDecimals)];
    if (scale == 0.0)
        scale = std::pow(10.0, -decimals);
    return scale;
}

template <typename T> T Load(const BYTE* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <typename T> void Store(BYTE* bytes, T value)
{
    std::memcpy(bytes, &value, sizeof value);
}

} // namespace

CGetBuffer::CGetBuffer()
{
    ClearLayout();
}

CGetBuffer::CGetBuffer(const ScanChannelList& channels)
{
    BuildLayout(channels);
}

void CGetBuffer::RenewLayoutSerial()
{
    m_layoutSerial = g_lastLayoutSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CGetBuffer::ClearLayout()
{
    RenewLayoutSerial();
    m_seconds = 0;
    m_milliseconds = 0;
    m_status = 0;
    std::memset(m_values, 0, sizeof m_values);
    std::memset(m_flags, 0, sizeof m_flags);
    m_channelCount = 0;
    m_packedSize = 0;
    std::fill(std::begin(m_descriptors), std::end(m_descriptors), CHANNEL_DESCRIPTOR());
    std::fill(std::begin(m_channelMap), std::end(m_channelMap), static_cast<std::int16_t>(-1));
}

void CGetBuffer::BuildLayout(const ScanChannelList& channels)
{
    ClearLayout();
    if (channels.size() > static_cast<std::size_t>(kMaxChannels))
        WriteLog("スキャンのチャネル数 %zu のうち先頭の %d チャネルだけを配置します\n", channels.size(), kMaxChannels);
    const int count = static_cast<int>(std::min(channels.size(), static_cast<std::size_t>(kMaxChannels)));
    m_channelCount = count;
    int offset = 0;
    int previousWidth = 0;
    ScaleCache scales {};
    for (int q = 0; q < count;) {
        const SCAN_CHANNEL& channel = channels[static_cast<std::size_t>(q)];
        const BYTE type = static_cast<BYTE>(channel.DataType);
        if (type == kScanBit) {
            q += PlaceBitRun(channels, q, count, offset);
            previousWidth = GetDataTypeWidth(kScanBit);
            offset += previousWidth;
            continue;
        }
        CHANNEL_DESCRIPTOR& descriptor = m_descriptors[q];
        descriptor.DataType = type;
        descriptor.Decimals = static_cast<std::int16_t>(channel.Decimals);
        descriptor.Offset = static_cast<WORD>(offset);
        descriptor.Scale = CachedScale(scales, channel.Decimals);
        descriptor.Option = channel.Option;
        if (channel.SequenceChannelNo >= 0 && channel.SequenceChannelNo < kMaxChannels)
            m_channelMap[channel.SequenceChannelNo] = static_cast<std::int16_t>(q);
        // A code outside the table takes the width of the channel before it.
        const int width = GetDataTypeWidth(type);
        previousWidth = width != 0 ? width : previousWidth;
        offset += previousWidth;
        ++q;
    }
    m_packedSize = offset;
}

// Up to 16 consecutive bit channels of one instrument share a 16-bit word.
int CGetBuffer::PlaceBitRun(const ScanChannelList& channels, int first, int count, int offset)
{
    const int logger = channels[static_cast<std::size_t>(first)].LoggerNo;
    int bit = 0;
    for (; bit < kBitsPerWord && first + bit < count; ++bit) {
        const SCAN_CHANNEL& channel = channels[static_cast<std::size_t>(first + bit)];
        if (static_cast<BYTE>(channel.DataType) != kScanBit || channel.LoggerNo != logger)
            break;
        CHANNEL_DESCRIPTOR& descriptor = m_descriptors[first + bit];
        descriptor.DataType = kScanBit;
        descriptor.Offset = static_cast<WORD>(offset);
        descriptor.BitNo = static_cast<WORD>(bit);
        descriptor.Scale = 1.0;
        descriptor.Option = channel.Option;
        if (channel.SequenceChannelNo >= 0 && channel.SequenceChannelNo < kMaxChannels)
            m_channelMap[channel.SequenceChannelNo] = static_cast<std::int16_t>(first + bit);
    }
    return bit;
}

void CGetBuffer::CopyLayoutFrom(const CGetBuffer& other)
{
    m_layoutSerial = other.m_layoutSerial;
    m_packedSize = other.m_packedSize;
    m_channelCount = other.m_channelCount;
    std::copy_n(other.m_descriptors, other.m_channelCount, m_descriptors);
    std::copy(std::begin(other.m_channelMap), std::end(other.m_channelMap), m_channelMap);
}

void CGetBuffer::Assign(const CGetBuffer& other)
{
    if (&other == this)
        return;
    CopyLayoutFrom(other);
    m_seconds = other.m_seconds;
    m_milliseconds = other.m_milliseconds;
    m_status = other.m_status;
    std::memcpy(m_values, other.m_values, static_cast<std::size_t>(other.m_packedSize));
    std::memcpy(m_flags, other.m_flags, static_cast<std::size_t>(other.m_channelCount) * kFlagsPerChannel);
}

void CGetBuffer::ClearValues()
{
    m_seconds = 0;
    m_milliseconds = 0;
    m_status = 0;
    std::memset(m_values, 0, sizeof m_values);
    std::memset(m_flags, 0, sizeof m_flags);
    m_packedSize = 0;
    RenewLayoutSerial();
}

int CGetBuffer::GetScanRecordSize() const
{
    return m_packedSize != 0 ? m_packedSize + kRecordHeadSize : 0;
}

void CGetBuffer::WriteRecord(BYTE* record) const
{
    if (m_packedSize == 0)
        return;
    Store<std::int32_t>(record, m_seconds);
    Store<std::int16_t>(record + 4, m_milliseconds);
    Store<DWORD>(record + 6, m_status);
    std::memcpy(record + kRecordHeadSize, m_values, static_cast<std::size_t>(m_packedSize));
}

BOOL CGetBuffer::ReadRecord(const BYTE* record, std::size_t length)
{
    const int size = GetScanRecordSize();
    if (record == nullptr || size == 0 || length != static_cast<std::size_t>(size))
        return FALSE;
    m_seconds = Load<std::int32_t>(record);
    m_milliseconds = Load<std::int16_t>(record + 4);
    m_status = Load<DWORD>(record + 6);
    std::memcpy(m_values, record + kRecordHeadSize, static_cast<std::size_t>(m_packedSize));
    return TRUE;
}

int CGetBuffer::GetTime(int* milliseconds) const
{
    if (milliseconds != nullptr)
        *milliseconds = m_milliseconds;
    return m_seconds;
}

void CGetBuffer::SetTime(int seconds, int milliseconds)
{
    m_seconds = seconds;
    m_milliseconds = static_cast<std::int16_t>(milliseconds);
}

INT64 CGetBuffer::GetTimeMs() const
{
    if (m_packedSize == 0)
        return -1;
    return static_cast<INT64>(m_seconds) * 1000 + m_milliseconds;
}

void CGetBuffer::SetTimeMs(INT64 milliseconds)
{
    m_seconds = static_cast<std::int32_t>(milliseconds / 1000);
    m_milliseconds = static_cast<std::int16_t>(milliseconds % 1000);
}

void CGetBuffer::SetStatusFlags(DWORD flags, int mode)
{
    switch (mode) {
    case kAssignFlags:
        m_status = flags;
        break;
    case kSetFlags:
        m_status |= flags;
        break;
    case kClearFlags:
        m_status &= ~flags;
        break;
    default:
        break;
    }
}

double CGetBuffer::GetChannelValue(int position) const
{
    if (!IsValidPosition(position))
        return kBadValue;
    if (GetValueHook hook = GetGetValueHook())
        return hook(position, m_descriptors, m_values);
    return DecodeRecordValue(m_descriptors[position], m_values);
}

void CGetBuffer::SetChannelValue(int position, double value)
{
    if (!IsValidPosition(position))
        return;
    EncodeRecordValue(m_descriptors[position], m_values, value);
}

void CGetBuffer::SetChannelRaw16(int position, WORD value)
{
    if (!IsValidPosition(position))
        return;
    switch (m_descriptors[position].DataType) {
    case kScanInt16:
    case kScanUInt16:
    case kScanWithStatus + kScanInt16:
    case kScanWithStatus + kScanUInt16:
    case kScanBit:
        return Store<WORD>(ValueAt(position), value);
    case kScanInt8:
    case kScanWithStatus + kScanInt8:
        return Store<BYTE>(ValueAt(position), static_cast<BYTE>(value & 0xFF));
    default:
        return;
    }
}

void CGetBuffer::SetChannelRaw32(int position, DWORD value)
{
    if (!IsValidPosition(position))
        return;
    switch (m_descriptors[position].DataType) {
    case kScanInt32:
    case kScanUInt32:
    case kScanWithStatus + kScanInt32:
    case kScanWithStatus + kScanUInt32:
        return Store<DWORD>(ValueAt(position), value);
    default:
        return;
    }
}

int CGetBuffer::GetChannelStatus(int position) const
{
    if (!IsValidPosition(position))
        return 5;
    return GetValueStatus(m_descriptors[position].DataType, ValueAt(position));
}

BYTE* CGetBuffer::GetChannelStatusByte(int position)
{
    if (!IsValidPosition(position) || !HasStatusByte(m_descriptors[position].DataType))
        return nullptr;
    return ValueAt(position) + GetDataTypeWidth(m_descriptors[position].DataType) - 1;
}

BYTE CGetBuffer::GetChannelFlag(int position, int flag) const
{
    if (!IsValidPosition(position) || flag < 0 || flag >= kFlagsPerChannel)
        return 0;
    return m_flags[position * kFlagsPerChannel + flag];
}

void CGetBuffer::SetChannelFlag(int position, int flag, BYTE value)
{
    if (!IsValidPosition(position) || flag < 0 || flag >= kFlagsPerChannel)
        return;
    m_flags[position * kFlagsPerChannel + flag] = value;
}

BYTE* CGetBuffer::GetChannelFlags(int position)
{
    return IsValidPosition(position) ? m_flags + position * kFlagsPerChannel : nullptr;
}

const CHANNEL_DESCRIPTOR& CGetBuffer::GetChannelDescriptor(int position) const
{
    static const CHANNEL_DESCRIPTOR kNone;
    return IsValidPosition(position) ? m_descriptors[position] : kNone;
}

int CGetBuffer::GetChannelDecimals(int position) const
{
    return std::max<int>(GetChannelDescriptor(position).Decimals, 0);
}

void CGetBuffer::SetChannelDecimals(int position, int decimals)
{
    if (!IsValidPosition(position))
        return;
    m_descriptors[position].Decimals = static_cast<std::int16_t>(decimals);
    m_descriptors[position].Scale = std::pow(10.0, -decimals);
    RenewLayoutSerial();
}

int CGetBuffer::GetChannelIndexByNumber(int number) const
{
    if (number < 0 || number >= kMaxChannels)
        return -1;
    return m_channelMap[number];
}
