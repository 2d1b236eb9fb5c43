#pragma once
// The DX driver's own state, beside what the driver base holds: the line and
// its settings, the channel records, the model, the math channels and what
// the recorder reported at connection.

#include "acquisition/record/CHeldSample.h"
#include "acquisition/transports/CTSocket.h"
#include "acquisition/transports/ComPort.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/common/ReplyBudget.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesFifo.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/SettingTexts.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

struct DXSeriesContext {
    static constexpr int kRecords = 120;
    // Records taking part in inserting and removing a channel.
    static constexpr int kMovableRecords = 60;
    static constexpr int kTcp = 0;
    static constexpr int kSerial = 1;
    static constexpr int kDefaultPort = 34260;
    static constexpr int kDefaultBaudRate = 38400;
    static constexpr int kDefaultRateInterval = 8;
    static constexpr int kSearchPort = 34264;
    static constexpr int kSearchWaitMs = 5000;

    // The recorder's port: ZMO_DX_PORT where tests name one, else the recorder's own.
    static int RecorderPort();

    DXSeriesContext();
    DXSeriesContext(const DXSeriesContext&) = delete;
    DXSeriesContext& operator=(const DXSeriesContext&) = delete;

    CTSocket Socket;
    ComPortHandle ComHandle = nullptr;
    // The reply to the last command: a listing of every setting line many
    // times over, or the data blocks of a long catch-up.
    ReplyBudget Reply { "DX", { 4096, std::size_t(64) << 20 } };
    BYTE UnitRunning = 0;
    // The channel whose page the channel dialog shows.
    int PageChannel = 0;
    int LastMathChannel = 0;
    int OnMathCount = 0;
    std::deque<CHeldSample> FifoQueue;
    // The previous FIFO scan and the math values it was interpolated from.
    DXSeriesFifo::History Fifo {};
    std::array<int, kRecords> CheckList {};
    std::array<BYTE, kRecords> AlarmChanged {};
    BYTE Prepared = 0;
    std::vector<std::string> ReplyCache;
    std::string ReplyCacheCommand;
    std::array<int, DXSeriesModels::kModelCount> ChannelsByModel {};
    std::array<int, DXSeriesModels::kModelCount> MathByModel {};
    WORD UnitStatus = 0;
    WORD RunStatusAtConnect = 0;
    int TargetLogger = 0;
    int DXInterval = 1000;
    std::array<CDXSeriesRangeInfo, kRecords> RangeInfo;
    int CommType = kTcp;
    int Rs232cPotrNo = 0;
    int Rs232cBaudRate = kDefaultBaudRate;
    BYTE Rs232cDataLength = 8;
    BYTE Rs232cStopBits = 0;
    BYTE Rs232cParity = 0;
    int AlarmRHInterval = kDefaultRateInterval;
    int AlarmRLInterval = kDefaultRateInterval;
    int AlarmHold = 0;
    CalcChannelTable CalcTable;
    std::array<int, kRecords> CalcChannelNo {};
    std::string UserName;
    std::string UserID;
    std::string Password;
    // The instrument file's protected password could not be opened: until one is entered again the unit is not
    // answered with an empty one, and the sealed text stays in the file in case its key comes back.
    bool PasswordUnreadable = false;
    std::string UnreadablePasswordText;
    SettingTexts Texts;
    // What the model query reported beside the model.
    int MathOption = 0;
    int ExtChannelOption = 0;
    std::string SearchAddress = "255.255.255.255";
    int SearchPort = kSearchPort;
    int SearchWaitMs = kSearchWaitMs;
};
