#pragma once
// The MELSEC driver's own state, beside what the driver base holds: the
// connection, the two register blocks, the channel records and the DO values
// it was given.

#include "acquisition/transports/CTSocket.h"
#include "drivers/common/DoOutputRequest.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecScan.h"
#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct MelsecContext {
    static constexpr int kRecords = 2400;
    static constexpr int kDefaultPort = 12289;
    static constexpr int kDefaultInterval = 500;
    static constexpr int kBinaryCode = 1;

    MelsecContext();
    MelsecContext(const MelsecContext&) = delete;
    MelsecContext& operator=(const MelsecContext&) = delete;

    std::vector<CMelsecRangeInfo> Records;
    int Interval = kDefaultInterval;
    int PortNo = kDefaultPort;
    CTSocket Socket;
    int RegNum1 = 0;
    int RegNum2 = 0;
    std::string RegStartAddr1;
    std::string RegStartAddr2;
    std::string RegEndAddr1;
    std::string RegEndAddr2;
    // 0 ASCII, 1 binary: kept for the file; frames are binary either way.
    int DataCodeType = kBinaryCode;
    std::vector<DoOutputRequest> DoRequests;
    // The channels of each block, as the last build laid them out.
    MelsecScan::Block Blocks[MelsecScan::kBlocks];
    // The device words of both blocks, one scan's worth: room for two blocks
    // of the most devices a file may give each.
    std::vector<WORD> Words;
};
