#pragma once
// The SMARTDAC+ driver's own state, beside what the driver base holds: the
// line, the unit's replies, its module list and channel records, the math and
// communication tables and the queued outputs.

#include "acquisition/engine/RangeDefinitionTable.h"
#include "acquisition/transports/CTSocket.h"
#include "acquisition/transports/ComPort.h"
#include "drivers/smartdac/CSmartDaqDevCod.h"
#include "drivers/smartdac/CSmartDaqDevInf.h"
#include "drivers/smartdac/CSmartDaqDevOpt.h"
#include "drivers/smartdac/CSmartDaqRangeInfo.h"
#include "drivers/smartdac/ComChannelTable.h"
#include "drivers/common/CompactScan.h"
#include "drivers/common/DoOutputRequest.h"
#include "drivers/smartdac/MathChannelTable.h"
#include "drivers/smartdac/ReplyDeadline.h"
#include "drivers/smartdac/SmartDacModels.h"
#include "win/kernel/WinTypes.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct SmartDacAoOutput {
    int State = 0;
    int Value = 0;
};

struct SmartDacContext {
    static constexpr int kRecords = 1200;
    static constexpr int kMathChannels = MathChannelTable::kEntries;
    static constexpr int kComChannels = ComChannelTable::kEntries;
    static constexpr int kDecimalEntries = 2400;

    SmartDacContext();
    SmartDacContext(const SmartDacContext&) = delete;
    SmartDacContext& operator=(const SmartDacContext&) = delete;

    RangeDefinitionTable RangeDefinitions;
    std::deque<CompactScan> FifoScans;
    INT64 FifoReadPos = 0;
    int PageChannel = 0;
    CTSocket Socket;
    ComPortHandle ComHandle = nullptr;
    BYTE AlarmChanged[kRecords] = {};
    std::vector<DoOutputRequest> DoRequests;
    BYTE DoAllOff = 0;
    int CalcChannelNo[kMathChannels];
    int ComChannelNo[kComChannels];
    int CalcChannelCount = 0;
    int ComChannelCount = 0;
    std::string LastCommand;
    BYTE LoggedIn = 0;
    CSmartDaqDevInf DevInf;
    CSmartDaqDevCod DevCod;
    CSmartDaqDevOpt DevOpt;
    int ModuleType[SmartDacModels::kModulePositions] = {};
    std::vector<CSmartDaqRangeInfo> RangeInfo;
    int CommType = 0;
    int Rs232cPotrNo = 0;
    int Rs232cBaudRate = 115200;
    BYTE Rs232cDataLength = 8;
    BYTE Rs232cStopBits = 0;
    BYTE Rs232cParity = 0;
    std::string UserName;
    std::string UserId;
    std::string Password;
    MathChannelTable MathTable;
    ComChannelTable ComTable;
    // Analogue outputs waiting to be sent, by position of every measuring
    // channel; the last value written to each output, by its channel number.
    std::vector<SmartDacAoOutput> AoOutputs;
    std::map<int, double> AoValues;
    std::vector<std::string> RangeCommandList;
    // The decimals of each math and communication channel in use.
    BYTE CalcDecimals[kDecimalEntries] = {};
    BYTE ComDecimals[kDecimalEntries] = {};
    // Replies to FIFO commands are not traced.
    bool QuietReplies = false;
    // The line's time-out in seconds, and how long the reply in progress may take.
    int LineTimeout = 10;
    ReplyDeadline Deadline;
};
