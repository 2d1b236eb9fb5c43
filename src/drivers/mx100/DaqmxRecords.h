#pragma once
// The records the unit library exchanges with its callers, as byte offsets
// into little-endian buffers: the unit's configuration, the output buffers,
// the data records of the FIFO and instant reads, and the network set-up
// records of the search. The driver and the stand-in libraries share them.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

namespace daqmx {

constexpr int kSlots = 6;
constexpr int kChannels = 60;
constexpr int kChannelsPerSlot = 10;
constexpr int kFifos = 3;
constexpr int kAlarmLevels = 4;

// The configuration record: a system part, then one entry per unit channel.
namespace config {
constexpr std::size_t kSize = 26600;
constexpr std::size_t kSystemSize = 680;
constexpr std::size_t kStyle = 4;
constexpr std::size_t kCardWriteMode = 20;
constexpr std::size_t kSerial = 48;
constexpr std::size_t kSerialSize = 10;
constexpr std::size_t kMacAddress = 58;
constexpr std::size_t kMacSize = 6;
constexpr std::size_t kModules = 64;
constexpr std::size_t kModuleSize = 64;
constexpr std::size_t kFifoCount = 460;
constexpr std::size_t kCardFlags = 472;
constexpr std::size_t kCardCapacity = 476;
constexpr std::size_t kCardFree = 480;
constexpr std::size_t kFifoEntries = 496;
constexpr std::size_t kFifoEntrySize = 32;
constexpr std::size_t kSubnetMask = 600;
constexpr std::size_t kGateway = 604;
constexpr std::size_t kHostName = 608;
constexpr std::size_t kHostNameSize = kSystemSize - kHostName;
constexpr std::size_t kChannelEntries = kSystemSize;
constexpr std::size_t kChannelSize = 432;

constexpr std::size_t ModuleEntry(int slot)
{
    return kModules + kModuleSize * static_cast<std::size_t>(slot);
}
constexpr std::size_t FifoEntry(int fifo)
{
    return kFifoEntries + kFifoEntrySize * static_cast<std::size_t>(fifo);
}
// The entry of unit channel 1 to 60.
constexpr std::size_t ChannelEntry(int channel)
{
    return kChannelEntries + kChannelSize * static_cast<std::size_t>(channel - 1);
}

// Within a module entry.
constexpr std::size_t kModuleType = 0;
constexpr std::size_t kModuleChannels = 4;
constexpr std::size_t kModuleInterval = 8;
// A slot that continues the module of the slot before it.
constexpr std::int32_t kContinuedSlot = 0xFF00;
constexpr std::int32_t kCardOk = 1;
constexpr std::int32_t kCardEnabled = 2;

// Within a channel entry of an input channel.
constexpr std::size_t kDecimals = 4;
constexpr std::size_t kMeasured = 8;
constexpr std::size_t kKind = 12;
constexpr std::size_t kRangeCode = 16;
constexpr std::size_t kScaling = 20;
constexpr std::size_t kUnit = 24;
constexpr std::size_t kUnitSize = 7;
constexpr std::size_t kAlarms = 80;
constexpr std::size_t kAlarmSize = 16;
constexpr std::size_t kAlarmType = 0;
constexpr std::size_t kAlarmOn = 8;
constexpr std::size_t kAlarmOff = 12;
constexpr std::size_t kSpanLower = 144;
constexpr std::size_t kSpanUpper = 148;
constexpr std::size_t kScaleLower = 152;
constexpr std::size_t kScaleUpper = 156;
constexpr std::size_t kReferenceChannel = 160;
constexpr std::size_t kFilter = 168;
constexpr std::size_t kRjcType = 172;
constexpr std::size_t kRjcValue = 176;
constexpr std::size_t kBurnout = 180;
// Within a channel entry of a DO channel.
constexpr std::size_t kDoType = kKind;
constexpr std::size_t kDeenergize = 184;
constexpr std::size_t kHold = 188;
constexpr std::size_t kRelayAlarms = 192;
constexpr std::size_t kRelayAlarmsSize = 240;
// Within a channel entry of an AO or PWM channel.
constexpr std::size_t kOutputKind = kKind;
constexpr std::size_t kOutputType = kRangeCode;
constexpr std::size_t kOutputLower = kSpanLower;
constexpr std::size_t kOutputUpper = kSpanUpper;
constexpr std::size_t kOutputReference = kReferenceChannel;

constexpr std::size_t AlarmField(int level, std::size_t field)
{
    return kAlarms + kAlarmSize * static_cast<std::size_t>(level) + field;
}

static_assert(ModuleEntry(kSlots) <= kFifoCount, "module entries overlap the FIFO count");
static_assert(FifoEntry(kFifos) <= kSubnetMask, "FIFO entries overlap the network part");
static_assert(ChannelEntry(kChannels) + kChannelSize == kSize, "60 channel entries end the record");
static_assert(kRelayAlarms + kRelayAlarmsSize == kChannelSize, "relay alarm bytes end the entry");
static_assert(kRelayAlarmsSize == kChannels * kAlarmLevels, "one relay byte per channel and level");
} // namespace config

constexpr std::size_t kSystemConfigSize = 452;
constexpr std::size_t kSystemStyle = 4;
constexpr std::size_t kStatusSize = 144;

// 24 bytes per unit channel: output type, power-on mode, error mode, preset, PWM cycle.
namespace output {
constexpr std::size_t kSize = 24;
constexpr std::size_t kType = 0;
constexpr std::size_t kPowerOnMode = 4;
constexpr std::size_t kErrorMode = 8;
constexpr std::size_t kPreset = 12;
constexpr std::size_t kCycle = 16;
constexpr std::int32_t kAoVoltage = 0x1000;
constexpr std::int32_t kAoCurrent = 0x1001;
constexpr std::int32_t kPwm1ms = 0x1100;
constexpr std::int32_t kPwm10ms = 0x1101;
} // namespace output

// An {int32, int32} pair per unit channel.
struct DoData {
    std::int32_t Valid;
    std::int32_t State;
};
struct AoPwmData {
    std::int32_t Valid;
    std::int32_t Raw;
};
struct BalanceRequest {
    std::int32_t Request;
    std::int32_t Result;
};
static_assert(sizeof(DoData) == 8 && sizeof(AoPwmData) == 8 && sizeof(BalanceRequest) == 8, "pairs of int32");

constexpr std::size_t kOutputSettingsSize = output::kSize * kChannels;
constexpr std::size_t kDoDataSize = sizeof(DoData) * kChannels;
constexpr std::size_t kAoPwmDataSize = sizeof(AoPwmData) * kChannels;
constexpr std::size_t kTransmitDataSize = sizeof(std::int32_t) * kChannels;
constexpr std::size_t kBalanceRequestsSize = sizeof(BalanceRequest) * kChannels;
constexpr std::size_t kBalanceResultSize = 240;

// The records of the FIFO and instant reads.
namespace data {
// Filled by getTimeDataMX, read and advanced by getChDataMX; both halves -1: no data.
constexpr std::size_t kCursorSize = 8;
constexpr std::size_t kTimeSize = 8;
constexpr std::size_t kTimeSeconds = 0;
constexpr std::size_t kTimeMilliseconds = 4;
// The channel record of getChDataMX: the alarm types of the four levels.
constexpr std::size_t kChannelSize = 144;
constexpr std::size_t kChannelAlarmTypes = 80;
constexpr std::size_t kChannelAlarmStride = 16;
// The data record of getChDataMX: the value, then the four alarm-on flags.
constexpr std::size_t kDataSize = 24;
constexpr std::size_t kValue = 0;
constexpr std::size_t kAlarmOn = 8;
// The channel information record of getChInfoMX.
constexpr std::size_t kInfoSize = 152;
constexpr std::size_t kInfoFifo = 144;
constexpr std::size_t kInfoIndex = 148;
constexpr std::int32_t kLastChannel = 1;
static_assert(kChannelAlarmTypes + kChannelAlarmStride * (kAlarmLevels - 1) + 4 <= kChannelSize, "alarm types fit");
static_assert(kAlarmOn + 4 * kAlarmLevels <= kDataSize, "alarm flags fit");
} // namespace data

// The network set-up library's records.
namespace netinfo {
constexpr std::size_t kFoundUnitSize = 240;
constexpr std::size_t kFoundSerial = 56;
constexpr std::size_t kFoundSerialSize = 10;
constexpr std::size_t kFoundMac = 66;
constexpr std::size_t kFoundAddress = 72;
constexpr std::size_t kFoundMask = 80;
constexpr std::size_t kFoundGateway = 84;
constexpr std::size_t kFoundHostName = 88;
constexpr std::size_t kFoundHostNameSize = kFoundUnitSize - kFoundHostName;
constexpr int kMostFoundUnits = 30;

constexpr std::size_t kNetInfoSize = 81;
constexpr std::size_t kAddress = 0;
constexpr std::size_t kPort = 4;
constexpr std::size_t kMask = 8;
constexpr std::size_t kGateway = 12;
constexpr std::size_t kHostName = 16;
constexpr std::size_t kHostNameSize = 65;
constexpr std::int32_t kUnitPort = 34316;
static_assert(kFoundSerial + kFoundSerialSize == kFoundMac, "serial then MAC");
static_assert(kHostName + kHostNameSize == kNetInfoSize, "host name ends the block");
} // namespace netinfo

// Little-endian fields of the records.
inline std::int32_t ReadInt32(const void* record, std::size_t offset)
{
    const auto* bytes = static_cast<const unsigned char*>(record) + offset;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void WriteInt32(void* record, std::size_t offset, std::int32_t value)
{
    auto* bytes = static_cast<unsigned char*>(record) + offset;
    const auto v = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<unsigned char>(v);
    bytes[1] = static_cast<unsigned char>(v >> 8);
    bytes[2] = static_cast<unsigned char>(v >> 16);
    bytes[3] = static_cast<unsigned char>(v >> 24);
}

// A text field that need not end in a NUL within its bytes.
inline std::string ReadText(const void* record, std::size_t offset, std::size_t size)
{
    const char* text = static_cast<const char*>(record) + offset;
    return std::string(text, std::find(text, text + size, '\0'));
}

inline std::int16_t ReadInt16(const void* record, std::size_t offset)
{
    const auto* bytes = static_cast<const unsigned char*>(record) + offset;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

inline void WriteInt16(void* record, std::size_t offset, std::int16_t value)
{
    auto* bytes = static_cast<unsigned char*>(record) + offset;
    const auto v = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<unsigned char>(v);
    bytes[1] = static_cast<unsigned char>(v >> 8);
}

} // namespace daqmx
