#pragma once
// The simulated MX100 unit behind the stand-in library: its six slots with
// the modules and channel counts it reports, its configuration record as
// its memory, its identity and network facts and its FIFOs, and the answer
// to each call of the library.

#include "drivers/mx100/DaqmxRecords.h"
#include "sim/mx100/Mx100SimFifos.h"
#include "drivers/mx100/standin/MxWire.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zmosim {

class Mx100SimUnit {
public:
    static constexpr int kSlots = daqmx::kSlots;

    struct Slot {
        std::int32_t Code = 0;
        int Channels = 0;
        int Interval = 1000;
    };

    Mx100SimUnit();

    // What the unit reports of a slot; its memory is laid out again.
    void SetSlot(int slot, std::int32_t code, int channels, int interval = 1000);
    const Slot& GetSlot(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    // The memory as the unit holds it.
    std::array<unsigned char, daqmx::config::kSize>& Memory() { return m_memory; }
    // Fills the system part of the memory from the facts below and the slots,
    // and switches every channel of an input slot on; the channel entries
    // are cleared first.
    void RebuildMemory();

    // The answer to one request, split at its spaces; a call the unit does
    // not know is refused as not provided.
    mxstandin::MxReply Answer(const std::vector<std::string>& request);

    // The answer to one request of the network search.
    mxstandin::MxReply AnswerSearch(const std::vector<std::string>& request);
    // The unit's found-unit record as the search reports it.
    std::array<unsigned char, daqmx::netinfo::kFoundUnitSize> FoundRecord() const;
    std::uint32_t Address = 0x7F000001u;
    int SegmentPatterns = 0;

    // What the library set last.
    int BackupOn = 0;
    int BackupWriteMode = 0;
    std::array<daqmx::DoData, daqmx::kChannels> DoData {};
    std::array<daqmx::AoPwmData, daqmx::kChannels> AoPwmData {};
    std::array<std::int32_t, daqmx::kChannels> TransmitData {};
    std::array<unsigned char, daqmx::kOutputSettingsSize> OutputSettings {};

    struct AlarmSetting {
        int Type = 0;
        int Value = 0;
        int Hysteresis = 0;
    };
    // setAlarmMX's settings per unit channel and level.
    std::array<std::array<AlarmSetting, daqmx::kAlarmLevels>, daqmx::kChannels> Alarms {};
    int AlarmAcknowledgements = 0;
    // The balance result of each unit channel, and the requests last received.
    std::array<std::int32_t, daqmx::kChannels> BalanceResults {};
    std::array<daqmx::BalanceRequest, daqmx::kChannels> BalanceRequests {};
    std::string BalanceCall;
    // The unit's clock in seconds as setDateTimeMX set it last (the
    // acquisition clock's for none given), -1 before.
    long long ClockSeconds = -1;
    int ClockSettings = 0;
    Mx100SimFifos Fifos;

    // The FIFO each slot's channels go to; -1: the first whose period is the slot's interval.
    std::array<int, kSlots> SlotFifo { -1, -1, -1, -1, -1, -1 };
    // The FIFO a slot's channels go to.
    int FifoOfSlot(int slot) const;
    // The measured unit channels of a FIFO, in their order there.
    std::vector<int> FifoChannels(int fifo) const;
    int FifoCountInUse() const;
    int FifoPeriod(int fifo) const;

    std::int32_t Style = 0x2100001;
    std::string Serial = "S5N912345";
    std::array<unsigned char, daqmx::config::kMacSize> Mac { 0x00, 0x00, 0x64, 0x81, 0x23, 0x45 };
    std::string HostName = "MX100-SIM";
    std::uint32_t SubnetMask = 0xFFFFFF00u;
    std::uint32_t Gateway = 0xC0A801FEu;
    std::int32_t CardWriteMode = 0;
    std::int32_t CardFlags = daqmx::config::kCardOk | daqmx::config::kCardEnabled;
    std::int32_t CardCapacity = 1024 * 1024;
    std::int32_t CardFree = 512 * 1024;
    int FifoCount = 1;
    std::array<int, daqmx::kFifos> FifoPeriods { 1000, 2000, 5000 };

private:
    using Request = std::vector<std::string>;
    using Handler = mxstandin::MxReply (Mx100SimUnit::*)(const Request& request);

    mxstandin::MxReply Accept(const Request& request);
    mxstandin::MxReply SystemConfig(const Request& request);
    mxstandin::MxReply ConfigData(const Request& request);
    mxstandin::MxReply StoreConfigData(const Request& request);
    mxstandin::MxReply Backup(const Request& request);
    mxstandin::MxReply FormatCard(const Request& request);
    mxstandin::MxReply InitSystem(const Request& request);
    mxstandin::MxReply Segment(const Request& request);
    mxstandin::MxReply Status(const Request& request);
    mxstandin::MxReply DoStates(const Request& request);
    mxstandin::MxReply StoreDoStates(const Request& request);
    mxstandin::MxReply AoPwmStates(const Request& request);
    mxstandin::MxReply StoreAoPwmStates(const Request& request);
    mxstandin::MxReply StoreTransmit(const Request& request);
    mxstandin::MxReply StoreOutputs(const Request& request);
    mxstandin::MxReply StartFifo(const Request& request);
    mxstandin::MxReply StopFifo(const Request& request);
    mxstandin::MxReply FifoNumbers(const Request& request);
    mxstandin::MxReply FifoData(const Request& request);
    mxstandin::MxReply ChannelInfo(const Request& request);
    mxstandin::MxReply InstantData(const Request& request);
    mxstandin::MxReply DateTime(const Request& request);
    mxstandin::MxReply Interval(const Request& request);
    mxstandin::MxReply Alarm(const Request& request);
    mxstandin::MxReply Balance(const Request& request);
    bool IsMeasured(int channel) const;
    // A request naming a FIFO in use first, and that FIFO's data numbers now.
    bool FifoRequest(const Request& request, std::size_t count, std::vector<long long>& values, long long& oldest,
        long long& newest) const;
    // Clears every channel entry: nothing is measured.
    void ClearChannelEntries();

    std::array<Slot, kSlots> m_slots {};
    std::array<unsigned char, daqmx::config::kSize> m_memory {};
};

} // namespace zmosim
