#include "sim/mx100/Mx100SimUnit.h"

#include "drivers/mx100/DaqmxApi.h"

#include "acquisition/record/CAcquisitionClock.h"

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
        { "startFIFOMX", &Mx100SimUnit::StartFifo },
        { "stopFIFOMX", &Mx100SimUnit::StopFifo },
        { "getFIFODataNoMX", &Mx100SimUnit::FifoNumbers },
        { "talkFIFODataMX", &Mx100SimUnit::FifoData },
        { "talkChInfoMX", &Mx100SimUnit::ChannelInfo },
        { "talkChDataInstMX", &Mx100SimUnit::InstantData },
        { "setDateTimeMX", &Mx100SimUnit::DateTime },
        { "setIntervalMX", &Mx100SimUnit::Interval },
        { "setAlarmMX", &Mx100SimUnit::Alarm },
        { "runBalanceMX", &Mx100SimUnit::Balance },
        { "resetBalanceMX", &Mx100SimUnit::Balance },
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
    if (values[0] == 3) {
        Fifos.AlarmOn = {};
        ++AlarmAcknowledgements;
    }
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

int Mx100SimUnit::FifoCountInUse() const
{
    const std::int32_t count = ReadInt32(m_memory.data(), config::kFifoCount);
    return count >= 1 && count <= kFifos ? count : 1;
}

int Mx100SimUnit::FifoPeriod(int fifo) const
{
    return ReadInt32(m_memory.data(), config::FifoEntry(fifo));
}

int Mx100SimUnit::FifoOfSlot(int slot) const
{
    if (SlotFifo[static_cast<std::size_t>(slot)] >= 0)
        return SlotFifo[static_cast<std::size_t>(slot)];
    const std::int32_t interval = ReadInt32(m_memory.data(), config::ModuleEntry(slot) + config::kModuleInterval);
    for (int fifo = 0; fifo < FifoCountInUse(); ++fifo)
        if (FifoPeriod(fifo) == interval)
            return fifo;
    return 0;
}

bool Mx100SimUnit::IsMeasured(int channel) const
{
    return ReadInt32(m_memory.data(), config::ChannelEntry(channel) + config::kMeasured) != 0;
}

std::vector<int> Mx100SimUnit::FifoChannels(int fifo) const
{
    std::vector<int> channels;
    for (int channel = 1; channel <= kChannels; ++channel)
        if (IsMeasured(channel) && FifoOfSlot((channel - 1) / kChannelsPerSlot) == fifo)
            channels.push_back(channel);
    return channels;
}

mxstandin::MxReply Mx100SimUnit::StartFifo(const Request&)
{
    Fifos.Start();
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::StopFifo(const Request&)
{
    Fifos.Stop();
    return Result(kOk);
}

bool Mx100SimUnit::FifoRequest(const Request& request, std::size_t count, std::vector<long long>& values,
    long long& oldest, long long& newest) const
{
    if (!Integers(request, count, values) || values[0] < 0 || values[0] >= FifoCountInUse())
        return false;
    const int fifo = static_cast<int>(values[0]);
    Fifos.Numbers(fifo, FifoPeriod(fifo), oldest, newest);
    return true;
}

mxstandin::MxReply Mx100SimUnit::FifoNumbers(const Request& request)
{
    std::vector<long long> values;
    long long oldest = 0;
    long long newest = 0;
    if (!FifoRequest(request, 1, values, oldest, newest))
        return Result(kBadArgument);
    mxstandin::MxReply reply;
    reply.Tokens = { mxstandin::IntToken(oldest), mxstandin::IntToken(newest) };
    return reply;
}

mxstandin::MxReply Mx100SimUnit::FifoData(const Request& request)
{
    std::vector<long long> values;
    long long oldest = 0;
    long long newest = 0;
    if (!FifoRequest(request, 3, values, oldest, newest))
        return Result(kBadArgument);
    const int fifo = static_cast<int>(values[0]);
    if (oldest < 0 || values[1] < oldest || values[2] > newest || values[1] > values[2])
        return Result(kBadArgument);
    const std::vector<int> channels = FifoChannels(fifo);
    mxstandin::MxReply reply;
    for (long long number = values[1]; number <= values[2]; ++number)
        Fifos.AppendRecord(number, FifoPeriod(fifo), channels, m_memory.data(), reply.Tokens);
    return reply;
}

mxstandin::MxReply Mx100SimUnit::ChannelInfo(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 2, values) || values[0] < 1 || values[1] > kChannels || values[0] > values[1])
        return Result(kBadArgument);
    std::string info;
    for (int channel = static_cast<int>(values[0]); channel <= values[1]; ++channel) {
        unsigned char pair[mxstandin::kWireInfoSize] = {};
        const int fifo = FifoOfSlot((channel - 1) / kChannelsPerSlot);
        const std::vector<int> channels = FifoChannels(fifo);
        const auto found = std::find(channels.begin(), channels.end(), channel);
        WriteInt32(pair, 0, fifo);
        WriteInt32(pair, 4, found == channels.end() ? -1 : static_cast<std::int32_t>(found - channels.begin()));
        info.append(reinterpret_cast<const char*>(pair), sizeof pair);
    }
    return Record(info.data(), info.size());
}

mxstandin::MxReply Mx100SimUnit::InstantData(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 1, values) || values[0] < 1 || values[0] > kChannels)
        return Result(kBadArgument);
    const int channel = static_cast<int>(values[0]);
    const int fifo = FifoOfSlot((channel - 1) / kChannelsPerSlot);
    long long oldest = 0;
    long long newest = 0;
    Fifos.Numbers(fifo, FifoPeriod(fifo), oldest, newest);
    if (newest < 0)
        return Result(kNoInstantData);
    mxstandin::MxReply reply;
    if (IsMeasured(channel))
        Fifos.AppendRecord(newest, FifoPeriod(fifo), { channel }, m_memory.data(), reply.Tokens);
    return reply;
}

mxstandin::MxReply Mx100SimUnit::DateTime(const Request& request)
{
    std::vector<long long> values;
    if (request.size() == 1)
        ClockSeconds = CAcquisitionClock::Current().NowSeconds();
    else if (Integers(request, 2, values))
        ClockSeconds = values[0];
    else
        return Result(kBadArgument);
    ++ClockSettings;
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::Interval(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 3, values) || values[0] < 0 || values[0] >= kSlots || values[1] <= 0)
        return Result(kBadArgument);
    const int slot = static_cast<int>(values[0]);
    m_slots[static_cast<std::size_t>(slot)].Interval = static_cast<int>(values[1]);
    WriteInt32(m_memory.data(), config::ModuleEntry(slot) + config::kModuleInterval, static_cast<std::int32_t>(values[1]));
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::Alarm(const Request& request)
{
    std::vector<long long> values;
    if (!Integers(request, 6, values) || values[0] < 1 || values[0] > kAlarmLevels || values[1] < 1
        || values[2] > kChannels || values[1] > values[2])
        return Result(kBadArgument);
    for (long long channel = values[1]; channel <= values[2]; ++channel)
        Alarms[static_cast<std::size_t>(channel - 1)][static_cast<std::size_t>(values[0] - 1)]
            = { static_cast<int>(values[3]), static_cast<int>(values[4]), static_cast<int>(values[5]) };
    return Result(kOk);
}

mxstandin::MxReply Mx100SimUnit::Balance(const Request& request)
{
    mxstandin::MxReply stored = Store(request, BalanceRequests.data(), kBalanceRequestsSize);
    if (stored.Result != kOk)
        return stored;
    BalanceCall = request[0];
    std::array<std::int32_t, kChannels> results {};
    for (std::size_t k = 0; k < results.size(); ++k)
        results[k] = BalanceRequests[k].Request != 0 ? BalanceResults[k] : 0;
    return Record(results.data(), kBalanceResultSize);
}

std::array<unsigned char, netinfo::kFoundUnitSize> Mx100SimUnit::FoundRecord() const
{
    std::array<unsigned char, netinfo::kFoundUnitSize> found {};
    unsigned char* record = found.data();
    CopyText(record, netinfo::kFoundSerial, netinfo::kFoundSerialSize, Serial);
    std::memcpy(record + netinfo::kFoundMac, Mac.data(), Mac.size());
    WriteInt32(record, netinfo::kFoundAddress, static_cast<std::int32_t>(Address));
    WriteInt32(record, netinfo::kFoundMask, static_cast<std::int32_t>(SubnetMask));
    WriteInt32(record, netinfo::kFoundGateway, static_cast<std::int32_t>(Gateway));
    CopyText(record, netinfo::kFoundHostName, netinfo::kFoundHostNameSize, HostName);
    return found;
}

mxstandin::MxReply Mx100SimUnit::AnswerSearch(const std::vector<std::string>& request)
{
    if (request.size() == 1 && request[0] == "talkQueryMXInitComm") {
        const auto found = FoundRecord();
        return Record(found.data(), found.size());
    }
    std::array<unsigned char, netinfo::kFoundUnitSize> unit {};
    if (request.size() < 2 || !mxstandin::ReadRecordToken(request[1], unit.data(), unit.size())
        || unit != FoundRecord())
        return Result(kBadArgument);
    if (request[0] == "setSegmentMXInitComm") {
        ++SegmentPatterns;
        return Result(kOk);
    }
    unsigned char info[netinfo::kNetInfoSize] = {};
    if (request[0] != "setNetInfoMXInitComm" || request.size() != 3
        || !mxstandin::ReadRecordToken(request[2], info, sizeof info))
        return Result(kBadArgument);
    Address = static_cast<std::uint32_t>(ReadInt32(info, netinfo::kAddress));
    SubnetMask = static_cast<std::uint32_t>(ReadInt32(info, netinfo::kMask));
    Gateway = static_cast<std::uint32_t>(ReadInt32(info, netinfo::kGateway));
    const char* name = reinterpret_cast<const char*>(info + netinfo::kHostName);
    HostName.assign(name, std::find(name, name + netinfo::kHostNameSize, '\0'));
    WriteInt32(m_memory.data(), config::kSubnetMask, static_cast<std::int32_t>(SubnetMask));
    WriteInt32(m_memory.data(), config::kGateway, static_cast<std::int32_t>(Gateway));
    CopyText(m_memory.data(), config::kHostName, config::kHostNameSize, HostName);
    return Result(kOk);
}

void Mx100SimUnit::ClearChannelEntries()
{
    std::fill(m_memory.begin() + config::kChannelEntries, m_memory.end(), 0);
}

} // namespace zmosim
