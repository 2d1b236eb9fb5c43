#pragma once
// The MP-series driver's own state beside what the driver base holds: the
// connection, the two blocks and the channel records.

#include "acquisition/transports/CTSocket.h"
#include "drivers/dx_plc/CPMPPlcProtocol.h"
#include "drivers/dx_plc/CPMPPlcRangeInfo.h"
#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct CPMPPlcContext {
    static constexpr int kRecords = 2400;
    static constexpr int kDefaultPort = 2002;
    static constexpr int kDefaultInterval = 500;
    static constexpr int kDefaultWordMax = 500;
    static constexpr int kSocketTimeoutSeconds = 10;

    CPMPPlcContext();
    CPMPPlcContext(const CPMPPlcContext&) = delete;
    CPMPPlcContext& operator=(const CPMPPlcContext&) = delete;

    int PageChannel = 0;
    std::vector<CPMPPlcRangeInfo> Records;
    int Interval = kDefaultInterval;
    int GetWordNum = 512;
    int GetWordNum2 = 512;
    int PortNo = kDefaultPort;
    std::string StartRegName = "29000";
    std::string StartRegName2 = "296000";
    // The most registers one request asks for; each driver keeps its file's own.
    int WordMax = kDefaultWordMax;
    BYTE Request[CPMPPlcProtocol::kRequestBytes] = {};
    // The serial number of the next request; each reply must carry its own.
    BYTE NextSerial = 0;
    CTSocket Socket;
};
