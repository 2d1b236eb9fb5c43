#pragma once
// The DARWIN driver's own state, beside what the driver base holds: the unit
// system and its channel records, the line settings and the line, the math
// table, the scans read and waiting, and the output side.

#include "acquisition/transports/CTSocket.h"
#include "acquisition/transports/ComPort.h"
#include "drivers/common/CalcChannelTable.h"
#include "acquisition/record/CompactScan.h"
#include "drivers/common/DoOutputRequest.h"
#include "drivers/common/ReplyBudget.h"
#include "drivers/darwin/CDarwinRangeInfo.h"
#include "win/kernel/WinTypes.h"

#include <deque>
#include <vector>

struct DarwinContext {
    static constexpr int kRecords = 360;
    static constexpr int kSlots = 42;
    static constexpr int kMathChannels = 60;
    static constexpr int kRelayKeys = 1000;

    DarwinContext();
    DarwinContext(const DarwinContext&) = delete;
    DarwinContext& operator=(const DarwinContext&) = delete;

    // The longest reply: every channel record of a unit with its extension
    // units and every setting line, many times over.
    static constexpr std::size_t kReplyLines = 4096;
    static constexpr std::size_t kReplyBytes = std::size_t(1) << 20;

    int PageChannel = 0;
    CTSocket Socket;
    // The reply to the last command sent, and the time-out of a serial or GPIB line.
    ReplyBudget Reply { "DARWIN", { kReplyLines, kReplyBytes } };
    int LineTimeoutSeconds = 1;
    ComPortHandle ComPort = nullptr;
    int GpibAddressed = 0;
    // The GPIB device of the open line, taken offline when it closes.
    int GpibDevice = -1;
    int CalcChannelNo[kMathChannels];
    int DarwinInterval = 1000;
    int BasicInterval = 500;
    int UnitType = 0;
    int ModuleType[kSlots] = {};
    std::vector<CDarwinRangeInfo> RangeInfo;
    int CommType = 0;
    int GpibAddress = 1;
    int Rs232cPotrNo = 0;
    int Rs232cBaudRate = 38400;
    BYTE Rs232cDataLength = 8;
    BYTE Rs232cStopBits = 0;
    BYTE Rs232cParity = 0;
    int PortCmdMode = 0;
    int LastMathChannel = 0;
    BYTE ClosedByDisable = 0;
    CalcChannelTable CalcTable;

    // Touched by the reader thread alone while measuring.
    std::deque<CompactScan> FifoScans;
    CompactScan LastScan;
    INT64 NextPollTime = 0;
    int MathChannelCount = 0;
    int ChannelDecimals[kRecords] = {};
    BYTE SettingModeEntered = 0;

    // Under the driver base's request lock.
    BYTE ChannelAlarmFlags[kRecords] = {};
    std::vector<DoOutputRequest> DoRequests;
    BYTE DoResetPending = 0;
    int RelayStates[kRelayKeys];
    int FailedCommand = 0;
};
