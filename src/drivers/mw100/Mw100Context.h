#pragma once
// The MW100 driver's own state, beside what the driver base holds: the line,
// the module fitting, the channel and output records, the computation and
// Modbus settings and the FIFO bookkeeping.

#include "acquisition/engine/RangeDefinitionTable.h"
#include "acquisition/transports/CTSocket.h"
#include "acquisition/transports/ComPort.h"
#include "drivers/common/ReplyBudget.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mw100/CMw100DoInfo.h"
#include "drivers/mw100/CMw100MathSettings.h"
#include "drivers/mw100/CMw100ModbusSettings.h"
#include "drivers/mw100/CMw100RangeInfo.h"
#include "drivers/mw100/Mw100Fifo.h"
#include "drivers/mw100/Mw100Models.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

struct Mw100Context {
    static constexpr int kRecords = 360;
    static constexpr int kOutputs = Mw100Models::kInputChannels;
    static constexpr int kModuleEntries = 60;
    static constexpr int kFifos = 3;
    static constexpr int kCalcChannels = CMw100MathSettings::kChannels;
    static constexpr int kDisplayDecimals = 1200;
    static constexpr int kTcp = 0;
    static constexpr int kSerial = 1;
    static constexpr int kDefaultPort = 34318;
    static constexpr int kDefaultBaudRate = 38400;
    static constexpr int kModeTimeout = 60;
    static constexpr int kRecordStopTimeout = 120;

    Mw100Context();
    Mw100Context(const Mw100Context&) = delete;
    Mw100Context& operator=(const Mw100Context&) = delete;

    RangeDefinitionTable RangeTable;
    int ChannelPage = 0;
    CTSocket Socket;
    ComPortHandle ComHandle = nullptr;
    // The reply to the last command: a list of every channel many times
    // over, or FIFO blocks of a long catch-up.
    ReplyBudget Reply { "MW100", { 4096, std::size_t(256) << 20 } };
    std::array<BYTE, kRecords> AlarmChanged {};
    std::array<int, kModuleEntries> ModuleType {};
    std::array<CMw100RangeInfo, kRecords> RangeInfo;
    std::array<int, kRecords> ChannelCheckState {};
    int CommType = kTcp;
    int Rs232cPotrNo = 0;
    int Rs232cBaudRate = kDefaultBaudRate;
    BYTE Rs232cDataLength = 8;
    BYTE Rs232cStopBits = 0;
    BYTE Rs232cParity = 0;
    std::array<int, kFifos> SelInterval { 1000, 2000, 5000 };
    std::array<int, kFifos> FifoInUse {};
    std::array<UINT64, kFifos> FifoLastNumber {};
    std::array<int, kFifos> FifoChannelCount {};
    std::array<BYTE, kFifos> FifoFirstRead {};
    int FifoChannelTotal = 0;
    std::array<int, Mw100Models::kSlots> ModuleIntervalGroup;
    int CFInfoOk = 0;
    int CFInfoEnable = 0;
    int CFInfoMaxSize = 0;
    int CFInfoFreeSize = 0;
    int CFInfoWriteMode = 0;
    std::array<CMw100DoInfo, kOutputs> DoInfo;
    std::array<BYTE, kOutputs> DoPending {};
    std::array<BYTE, kOutputs> DoValue {};
    std::array<CMw100AoPwmInfo, kOutputs> AoPwmInfo;
    std::array<double, kOutputs> AoPresentValue {};
    std::array<Mw100Fifo::MapEntry, kOutputs> ChannelFifoMap {};
    // For each FIFO, its module channels in order: true for a SKIP channel.
    std::array<std::vector<bool>, kFifos> FifoSkipped;
    // Decoded scans: those ready for the engine, those of each FIFO waiting
    // for their merge, and the last real record of each FIFO.
    std::deque<CompactScan> SampleQueue;
    std::array<std::deque<Mw100Fifo::FifoScan>, kFifos> FifoSamples;
    std::array<Mw100Fifo::DecodedScan, kFifos> FifoLastSample;
    INT64 DeliveredScans = 0;
    std::array<BYTE, Mw100Fifo::kBlockBufferSize> FifoBlockBuffer {};
    int AlarmRHInterval = 8;
    int AlarmRLInterval = 8;
    int AlarmHold = 0;
    BYTE UnitRunning = 0;
    BYTE StatusOnlyOpen = 0;
    int LastCalcChannel = 0;
    std::array<int, kCalcChannels> PrevCalcValues {};
    std::array<int, kCalcChannels> PrevModbusCalcValues {};
    CMw100MathSettings MathSettings;
    std::array<int, kRecords> CalcChannelNo {};
    CMw100ModbusSettings ModbusSettings;
    int FirstModbusCalcIndex = 0;
    int LastModbusCalcChannel = 0;
    BYTE Prepared = 0;
    std::vector<std::string> QueryCacheLines;
    std::string QueryCacheCommand;
    std::vector<std::string> AlarmQueryLines;
    std::array<BYTE, kDisplayDecimals> DisplayDecimals {};
    // Decimals the unit reports for its computation channels.
    std::array<signed char, kCalcChannels> UnitDecimals {};
    int CalcOnCount = 0;
    short UnitStatus = 0;
    int RecordOn = 0;
};
