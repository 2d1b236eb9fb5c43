#pragma once
// One scan of all channels of a measurement condition: its time, a status
// word, the values packed by data type, eight flag bytes per channel and a
// descriptor per channel. It holds every array inline and owns no heap memory,
// so scans are copied byte for byte and kept in arrays.

#include "win/kernel/WinTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the layout of a scan needs to know of one channel, in scan order.
struct SCAN_CHANNEL {
    int DataType = 0;
    int Decimals = 0;
    int Option = 0;
    // The system-wide channel number; outside 0 to 2999 it is not mapped.
    int SequenceChannelNo = -1;
    // Bit channels of one instrument share their words.
    int LoggerNo = 0;
};

using ScanChannelList = std::vector<SCAN_CHANNEL>;

// Where and how one channel's value is stored.
struct CHANNEL_DESCRIPTOR {
    BYTE DataType = 0;
    std::int16_t Decimals = 0;
    WORD Offset = 0;
    // Bit channels: the bit within the shared 16-bit word.
    WORD BitNo = 0;
    // 10 to the power of minus the decimals; 1.0 for bit channels.
    double Scale = 0.0;
    int Option = 0;
};

class CGetBuffer {
public:
    static constexpr int kMaxChannels = 3000;
    static constexpr int kMaxValueBytes = 27000;
    static constexpr int kFlagsPerChannel = 8;
    // Seconds, milliseconds and status word before the values of a record.
    static constexpr int kRecordHeadSize = 10;
    static constexpr double kBadValue = 1e30;

    // Answers in place of the stored value when installed (position, descriptors, packed values).
    using GetValueHook = double (*)(int position, const CHANNEL_DESCRIPTOR* descriptors, const BYTE* values);

    CGetBuffer();
    explicit CGetBuffer(const ScanChannelList& channels);
    CGetBuffer(const CGetBuffer& other) = default;
    CGetBuffer& operator=(const CGetBuffer& other) = default;
    virtual ~CGetBuffer() = default;

    // Lays the scan out from its channels; values empty.
    void BuildLayout(const ScanChannelList& channels);
    // Layout only: packed size, count, descriptors and channel map.
    void CopyLayoutFrom(const CGetBuffer& other);
    // The layout, time, status, flags and the used part of the values.
    void Assign(const CGetBuffer& other);
    void ClearValues();

    // Taken anew whenever the layout is built or changed and kept by a copy of
    // it, so two scans of this process with one serial have one layout.
    std::uint64_t GetLayoutSerial() const { return m_layoutSerial; }
    // The packed values, each at its descriptor's offset.
    const BYTE* GetValueBytes() const { return m_values; }
    // For writers that resolved a channel's descriptor once and encode into its offset.
    BYTE* GetValueBytes() { return m_values; }

    int GetChannelCount() const { return m_channelCount; }
    int GetPackedSize() const { return m_packedSize; }
    bool HasData() const { return m_packedSize != 0; }

    // The data-file record: packed size + 10 bytes, 0 for a scan without channels.
    int GetScanRecordSize() const;
    void WriteRecord(BYTE* record) const;
    // FALSE, and nothing read, when the length is not this layout's record size.
    BOOL ReadRecord(const BYTE* record, std::size_t length);

    int GetTime(int* milliseconds = nullptr) const;
    void SetTime(int seconds, int milliseconds);
    int GetMilliseconds() const { return m_milliseconds; }
    void SetMilliseconds(int milliseconds) { m_milliseconds = static_cast<std::int16_t>(milliseconds); }
    // Milliseconds since 1970; -1 for a scan without channels.
    INT64 GetTimeMs() const;
    void SetTimeMs(INT64 milliseconds);
    void AddSeconds(int seconds) { m_seconds += seconds; }
    void SubtractSeconds(int seconds) { m_seconds -= seconds; }

    // Modes of SetStatusFlags.
    static constexpr int kAssignFlags = 0;
    static constexpr int kSetFlags = 1;
    static constexpr int kClearFlags = 2;
    DWORD GetStatusFlags() const { return m_status; }
    void SetStatusFlags(DWORD flags, int mode);

    // Integer types scaled by 10 to the minus decimals, floating types as
    // stored, bit channels 0 or 1; 1e30 for a position outside the scan.
    double GetChannelValue(int position) const;
    void SetChannelValue(int position, double value);
    void SetChannelRaw16(int position, WORD value);
    void SetChannelRaw32(int position, DWORD value);
    // The value's status (ScanValues.h); 5 for a position outside the scan.
    int GetChannelStatus(int position) const;
    // The status byte behind a value of the types 30 to 37, else null.
    BYTE* GetChannelStatusByte(int position);
    BYTE GetChannelFlag(int position, int flag) const;
    void SetChannelFlag(int position, int flag, BYTE value);
    // The position's eight flag bytes, null outside the scan.
    BYTE* GetChannelFlags(int position);
    // A zeroed descriptor for a position outside the scan.
    const CHANNEL_DESCRIPTOR& GetChannelDescriptor(int position) const;
    const CHANNEL_DESCRIPTOR* GetChannelDescriptors() const { return m_descriptors; }
    int GetChannelType(int position) const { return GetChannelDescriptor(position).DataType; }
    int GetValueOffset(int position) const { return GetChannelDescriptor(position).Offset; }
    // Negative decimals read as 0.
    int GetChannelDecimals(int position) const;
    void SetChannelDecimals(int position, int decimals);
    // The position of a channel number 0 to 2999, -1 where none.
    int GetChannelIndexByNumber(int number) const;

    static void SetGetValueHook(GetValueHook hook) { s_getValueHook.store(hook, std::memory_order_relaxed); }
    // Inline: every evaluation of the calculator asks.
    static GetValueHook GetGetValueHook() { return s_getValueHook.load(std::memory_order_relaxed); }

private:
    bool IsValidPosition(int position) const { return position >= 0 && position < m_channelCount; }
    BYTE* ValueAt(int position) { return m_values + m_descriptors[position].Offset; }
    const BYTE* ValueAt(int position) const { return m_values + m_descriptors[position].Offset; }
    void ClearLayout();
    void RenewLayoutSerial();
    int PlaceBitRun(const ScanChannelList& channels, int first, int count, int offset);

    std::int32_t m_seconds = 0;
    std::int16_t m_milliseconds = 0;
    DWORD m_status = 0;
    BYTE m_values[kMaxValueBytes];
    BYTE m_flags[kMaxChannels * kFlagsPerChannel];
    int m_channelCount = 0;
    int m_packedSize = 0;
    CHANNEL_DESCRIPTOR m_descriptors[kMaxChannels];
    std::int16_t m_channelMap[kMaxChannels];
    std::uint64_t m_layoutSerial = 0;

    static inline std::atomic<GetValueHook> s_getValueHook { nullptr };
};
