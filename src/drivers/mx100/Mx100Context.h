#pragma once
// The MX100 driver's own state, beside what the driver base holds: the
// unit's configuration record and output buffers in the library's layouts,
// the range table, the channel and output records, the module layout and
// the FIFO bookkeeping.

#include "acquisition/engine/RangeDefinitionTable.h"
#include "acquisition/record/CompactScan.h"
#include "acquisition/record/LOGGER_SAMPLE.h"
#include "drivers/mx100/CMx100AoPwmInfo.h"
#include "drivers/mx100/CMx100DoInfo.h"
#include "drivers/mx100/CMx100RangeInfo.h"
#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/Mx100Models.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct Mx100Context {
    static constexpr int kChannels = Mx100Models::kChannels;
    static constexpr int kSlots = Mx100Models::kSlots;
    static constexpr int kFifos = daqmx::kFifos;

    // Where a unit channel's values come from and go to in a merged scan.
    struct FifoMapEntry {
        int Fifo = 0;
        int Index = 0; // negative: not read through a FIFO
        int MergedPosition = 0;
    };

    Mx100Context();
    Mx100Context(const Mx100Context&) = delete;
    Mx100Context& operator=(const Mx100Context&) = delete;

    int ConnectionHandle = 0;
    std::array<unsigned char, daqmx::config::kSize> ConfigData {};
    std::array<daqmx::BalanceRequest, kChannels> BalanceRequests {};
    std::array<unsigned char, daqmx::kOutputSettingsSize> OutputSettings {};
    std::array<daqmx::DoData, kChannels> DoData {};
    std::array<daqmx::AoPwmData, kChannels> AoPwmData {};
    std::array<std::int32_t, kChannels> TransmitData {};
    RangeDefinitionTable RangeTable;
    std::deque<CompactScan> SampleQueue;
    std::array<std::deque<CompactScan>, kFifos> FifoSamples;
    std::array<LOGGER_SAMPLE, kFifos> FifoLastSample {};
    // The last data number read of each FIFO since the start; -1 before.
    std::array<long long, kFifos> FifoLastNumber { -1, -1, -1 };
    // The results of the record reads other than success and a failed
    // line that were logged since the start, each logged once.
    std::vector<int> LoggedFifoResults;
    // The record being read; kept between the records of one read.
    LOGGER_SAMPLE FifoRecord {};
    int FifoCount = 0;
    std::array<int, kFifos> FifoPeriods {};
    std::uint64_t DeliveredScans = 0;
    BYTE HasDoModule = 0;
    BYTE HasAoPwmModule = 0;
    std::array<BYTE, kChannels> AlarmChanged {};
    std::array<int, kFifos> SelInterval { 1000, 2000, 5000 };
    std::array<int, kSlots> ModuleType {};
    std::array<int, kSlots> ModuleInterval { 1000, 1000, 1000, 1000, 1000, 1000 };
    std::array<CMx100RangeInfo, kChannels> RangeInfo;
    int CFInfoOk = 0;
    int CFInfoEnable = 0;
    int CFInfoMaxSize = 0;
    int CFInfoFreeSize = 0;
    int CFInfoWriteMode = 0;
    std::array<BYTE, daqmx::config::kMacSize> MacAddress {};
    std::string Serial;
    std::string HostName;
    std::array<int, kChannels> ChannelCheckState {};
    std::array<CMx100DoInfo, kChannels> DoInfo;
    std::array<BYTE, kChannels> DoValue {};
    std::array<CMx100AoPwmInfo, kChannels> AoPwmInfo;
    std::array<double, kChannels> AoPwmOutputValue {};
    std::array<FifoMapEntry, kChannels> ChannelFifoMap {};
};
