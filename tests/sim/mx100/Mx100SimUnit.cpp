#include "sim/mx100/Mx100SimUnit.h"

#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>
#include <cstring>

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
    const std::string& name = request.empty() ? std::string() : request[0];
    if (name == "openMX" || name == "closeMX")
        return Result(kOk);
    if (name == "getSystemConfigMX") {
        unsigned char system[kSystemConfigSize] = {};
        WriteInt32(system, kSystemStyle, Style);
        return Record(system, sizeof system);
    }
    if (name == "getConfigDataMX")
        return Record(m_memory.data(), m_memory.size());
    if (name == "setConfigDataMX") {
        std::array<unsigned char, config::kSize> stored {};
        if (request.size() != 2 || !mxstandin::ReadRecordToken(request[1], stored.data(), stored.size()))
            return Result(kBadArgument);
        m_memory = stored;
        return Result(kOk);
    }
    return Result(kNotProvided);
}

} // namespace zmosim
