#include "sim/mx100/Mx100SimUnit.h"

#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace zmosim {

namespace {

using namespace daqmx;

constexpr std::int32_t kUniversalM10 = static_cast<std::int32_t>(0xF0001C10u);

mxstandin::MxReply Result(int code)
{
    mxstandin::MxReply reply;
    reply.Result = code;
    return reply;
}

mxstandin::MxReply Record(const void* record, std::size_t size)
{
    mxstandin::MxReply reply;
    reply.Tokens.push_back(mxstandin::RecordToken(record, size));
    return reply;
}

void CopyText(unsigned char* memory, std::size_t offset, std::size_t size, const std::string& text)
{
    std::memset(memory + offset, 0, size);
    std::memcpy(memory + offset, text.data(), std::min(text.size(), size - 1));
}

// The request's record, taken whole or not at all.
mxstandin::MxReply Store(const std::vector<std::string>& request, void* record, std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    if (request.size() != 2 || !mxstandin::ReadRecordToken(request[1], bytes.data(), size))
        return Result(kBadArgument);
    std::memcpy(record, bytes.data(), size);
    return Result(kOk);
}

bool Integers(const std::vector<std::string>& request, std::size_t count, std::vector<long long>& values)
{
    if (request.size() != count + 1)
        return false;
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!mxstandin::ReadIntToken(request[i + 1], values[i]))
            return false;
    return true;
}

bool IsInput(std::int32_t code)
{
    return code != 0 && code != 0x00402010 && code != 0x0080C010 && code != 0x0020C810;
}

} // namespace

Mx100SimUnit::Mx100SimUnit()
{
    m_slots[0] = { kUniversalM10, 10, 1000 };
    RebuildMemory();
}

void Mx100SimUnit::SetSlot(int slot, std::int32_t code, int channels, int interval)
{
    m_slots[static_cast<std::size_t>(slot)] = { code, channels, interval };
    RebuildMemory();
}

void Mx100SimUnit::RebuildMemory()
{
    unsigned char* memory = m_memory.data();
    m_memory.fill(0);
    WriteInt32(memory, config::kStyle, Style);
    WriteInt32(memory, config::kCardWriteMode, CardWriteMode);
    CopyText(memory, config::kSerial, config::kSerialSize, Serial);
    std::memcpy(memory + config::kMacAddress, Mac.data(), Mac.size());
    for (int slot = 0; slot < kSlots; ++slot) {
        const Slot& s = m_slots[static_cast<std::size_t>(slot)];
        const std::size_t entry = config::ModuleEntry(slot);
        WriteInt32(memory, entry + config::kModuleType, s.Code);
        WriteInt32(memory, entry + config::kModuleChannels, s.Channels);
        WriteInt32(memory, entry + config::kModuleInterval, s.Interval);
        if (!IsInput(s.Code))
            continue;
        for (int k = 0; k < std::min(s.Channels, kChannelsPerSlot); ++k)
            WriteInt32(memory, config::ChannelEntry(slot * kChannelsPerSlot + k + 1) + config::kMeasured, 1);
    }
    WriteInt32(memory, config::kFifoCount, FifoCount);
    for (int fifo = 0; fifo < kFifos; ++fifo)
        WriteInt32(memory, config::FifoEntry(fifo), FifoPeriods[static_cast<std::size_t>(fifo)]);
    WriteInt32(memory, config::kCardFlags, CardFlags);
    WriteInt32(memory, config::kCardCapacity, CardCapacity);
    WriteInt32(memory, config::kCardFree, CardFree);
    WriteInt32(memory, config::kSubnetMask, static_cast<std::int32_t>(SubnetMask));
    WriteInt32(memory, config::kGateway, static_cast<std::int32_t>(Gateway));
    CopyText(memory, config::kHostName, config::kHostNameSize, HostName);
}

mxstandin::MxReply Mx100SimUnit::Answer(const std::vector<std::string>& request)
{
    static const std::map<std::string, Handler> handlers = {
        { "openMX", &Mx100SimUnit::Accept },
        { "closeMX", &Mx100SimUnit::Accept },
        { "stopFIFOMX", &Mx100SimUnit::Accept },
        { "getSystemConfigMX", &Mx100SimUnit::SystemConfig },
        { "getConfigDataMX", &Mx100SimUnit::ConfigData },
        { "setConfigDataMX", &Mx100SimUnit::StoreConfigData },
        { "setBackupMX", &Mx100SimUnit::Backup },
        { "formatCFMX", &Mx100SimUnit::FormatCard },
        { "initSystemMX", &Mx100SimUnit::InitSystem },
        { "setSegmentMX", &Mx100SimUnit::Segment },
        { "getStatusDataMX", &Mx100SimUnit::Status },
        { "getDODataMX", &Mx100SimUnit::DoStates },
        { "setDODataMX", &Mx100SimUnit::StoreDoStates },
        { "getAOPWMDataMX", &Mx100SimUnit::AoPwmStates },
        { "setAOPWMDataMX", &Mx100SimUnit::StoreAoPwmStates },
        { "setTransmitMX", &Mx100SimUnit::StoreTransmit },
        { "setOutputMX", &Mx100SimUnit::StoreOutputs },
    };
    const auto found = request.empty() ? handlers.end() : handlers.find(request[0]);
    return found == handlers.end() ? Result(kNotProvided) : (this->*found->second)(request);
}

mxstandin::MxReply Mx100SimUnit::Accept(const Request&)
{
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::SystemConfig(const Request&)
{
    unsigned char system[kSystemConfigSize] = {};
    WriteInt32(system, kSystemStyle, Style);
    return Record(system, sizeof system);
}

mxstandin::MxReply Mx100SimUnit::ConfigData(const Request&)
{
    return Record(m_memory.data(), m_memory.size());
}

mxstandin::MxReply Mx100SimUnit::StoreConfigData(const Request& request)
{
    return Store(request, m_memory.data(), m_memory.size());
}

mxstandin::MxReply Mx100SimUnit::Backup(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 2, values))
        return Result(kBadArgument);
    BackupOn = static_cast<int>(values[0]);
    BackupWriteMode = static_cast<int>(values[1]);
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::FormatCard(const Request&)
{
    CardFree = CardCapacity;
    WriteInt32(m_memory.data(), config::kCardFree, CardFree);
    return Result(kOk);
}

// Kind 1 lays the memory out again from the modules, kind 2 also switches
// every channel off; kind 3 acknowledges the alarms.
mxstandin::MxReply Mx100SimUnit::InitSystem(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 1, values) || values[0] < 1 || values[0] > 3)
        return Result(kBadArgument);
    if (values[0] == 1 || values[0] == 2)
        RebuildMemory();
    if (values[0] == 2)
        ClearChannelEntries();
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::Segment(const Request& request)
{
    std::vector<long long> values;
    return Result(Integers(request, 4, values) ? kOk : kBadArgument);
}

mxstandin::MxReply Mx100SimUnit::Status(const Request&)
{
    unsigned char status[kStatusSize] = {};
    return Record(status, sizeof status);
}

mxstandin::MxReply Mx100SimUnit::DoStates(const Request&)
{
    return Record(DoData.data(), kDoDataSize);
}

mxstandin::MxReply Mx100SimUnit::StoreDoStates(const Request& request)
{
    return Store(request, DoData.data(), kDoDataSize);
}

mxstandin::MxReply Mx100SimUnit::AoPwmStates(const Request&)
{
    mxstandin::MxReply reply = Record(AoPwmData.data(), kAoPwmDataSize);
    reply.Tokens.push_back(mxstandin::RecordToken(TransmitData.data(), kTransmitDataSize));
    return reply;
}

mxstandin::MxReply Mx100SimUnit::StoreAoPwmStates(const Request& request)
{
    return Store(request, AoPwmData.data(), kAoPwmDataSize);
}

mxstandin::MxReply Mx100SimUnit::StoreTransmit(const Request& request)
{
    return Store(request, TransmitData.data(), kTransmitDataSize);
}

mxstandin::MxReply Mx100SimUnit::StoreOutputs(const Request& request)
{
    return Store(request, OutputSettings.data(), OutputSettings.size());
}

void Mx100SimUnit::ClearChannelEntries()
{
    std::fill(m_memory.begin() + config::kChannelEntries, m_memory.end(), 0);
}

} // namespace zmosim
