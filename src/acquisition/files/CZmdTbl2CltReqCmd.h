#pragma once
// The catalogue request record a client exchanges with the measurement
// program: the request's identifier, queue time and state, the data folder to
// catalogue and, for fetching, the range of entries wanted.

#include "win/kernel/WinTypes.h"
#include "win/system/Uuid.h"

#include <cstdint>
#include <string>

class PackedReader;
class PackedWriter;

class CZmdTbl2CltReqCmd {
public:
    enum State : std::int32_t { kCleared = 0, kQueued = 1, kDone = 2 };

    CZmdTbl2CltReqCmd() = default;
    CZmdTbl2CltReqCmd(const CZmdTbl2CltReqCmd&) = default;
    CZmdTbl2CltReqCmd& operator=(const CZmdTbl2CltReqCmd&) = default;
    virtual ~CZmdTbl2CltReqCmd() = default;

    virtual void Clear();
    // 42 bytes and the folder's bytes.
    virtual int GetPackedSize() const;
    // A new block freed with delete[], or null.
    virtual BYTE* Pack(int& length) const;
    // FALSE as soon as a field would run past length; fields read before keep their values.
    virtual BOOL Unpack(const BYTE* block, int length);

    virtual BOOL AppendTo(PackedWriter& writer) const;
    virtual BOOL ReadFrom(PackedReader& reader);

    GUID RequestId {};
    // Seconds since 1970 UTC.
    INT64 RequestTime = 0;
    std::int32_t RequestState = kCleared;
    std::string RequestFolder;
    std::int32_t FirstIndex = 0;
    std::int32_t EntryCount = 0;
    std::int16_t RemoveAfterFetch = 0;
};
