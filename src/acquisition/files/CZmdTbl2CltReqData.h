#pragma once
// One queued catalogue request with the catalogue built for it.

#include "acquisition/files/CZmdTbl2CltReqCmd.h"
#include "acquisition/files/CZmdTbl2Data.h"
#include "win/kernel/WinTypes.h"
#include "win/system/Uuid.h"

#include <cstdint>
#include <string>
#include <vector>

class CZmdTbl2CltReqData {
public:
    CZmdTbl2CltReqData() = default;
    CZmdTbl2CltReqData(const CZmdTbl2CltReqData&) = default;
    CZmdTbl2CltReqData& operator=(const CZmdTbl2CltReqData&) = default;
    CZmdTbl2CltReqData(CZmdTbl2CltReqData&&) = default;
    CZmdTbl2CltReqData& operator=(CZmdTbl2CltReqData&&) = default;
    virtual ~CZmdTbl2CltReqData() = default;

    // The identifiers compared byte by byte.
    virtual BOOL IsSame(const CZmdTbl2CltReqData& other) const { return IsEqualGUID(RequestId, other.RequestId); }
    virtual BOOL IsSame(const CZmdTbl2CltReqCmd& command) const { return IsEqualGUID(RequestId, command.RequestId); }
    virtual void Clear();

    GUID RequestId {};
    INT64 RequestTime = 0;
    std::int32_t RequestState = CZmdTbl2CltReqCmd::kCleared;
    std::string RequestFolder;
    std::vector<CZmdTbl2Data> Results;
};
