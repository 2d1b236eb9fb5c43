#pragma once
// One entry of a data-file catalogue: the data file with the facts read from
// it (condition title, comment, start, first and last time, header version,
// channel count, record size and count), the other files that belong to it
// and the extra parameters.

#include "acquisition/files/CZmdTbl2ExtParam.h"
#include "acquisition/files/CZmdTbl2FileStatus.h"
#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CZmdTbl2Data : public CZmdTbl2FileStatus {
public:
    // The file fields, two texts, three times, version, three counts and two lists.
    static constexpr std::size_t kMinimumPackedSize
        = CZmdTbl2FileStatus::kMinimumPackedSize + 4 + 3 * 8 + 4 + 2 + 3 * 4 + 4 + 4;

    CZmdTbl2Data() = default;
    CZmdTbl2Data(const CZmdTbl2Data&) = default;
    CZmdTbl2Data& operator=(const CZmdTbl2Data&) = default;
    CZmdTbl2Data(CZmdTbl2Data&&) = default;
    CZmdTbl2Data& operator=(CZmdTbl2Data&&) = default;
    ~CZmdTbl2Data() override = default;

    void Clear() override;
    int GetPackedSize() const override;
    BOOL AppendTo(PackedWriter& writer) const override;
    BOOL ReadFrom(PackedReader& reader) override;

    // Seconds since 1970 and the milliseconds of each time.
    virtual INT64 GetStartTime() const { return StartTime / 1000; }
    virtual int GetStartTimeMs() const { return static_cast<int>(StartTime % 1000); }
    virtual INT64 GetFirstTime() const { return FirstTime / 1000; }
    virtual int GetFirstTimeMs() const { return static_cast<int>(FirstTime % 1000); }
    virtual INT64 GetLastTime() const { return LastTime / 1000; }
    virtual int GetLastTimeMs() const { return static_cast<int>(LastTime % 1000); }
    // The first extra parameter of that name (ignoring case); empty when none.
    virtual std::string GetExtValue(const std::string& name) const;

    std::string Condition;
    // Milliseconds since 1970 UTC.
    INT64 StartTime = 0;
    INT64 FirstTime = 0;
    INT64 LastTime = 0;
    std::string Comment;
    std::int16_t Version = 0;
    std::int32_t ChNum = 0;
    std::int32_t RecSize = 0;
    std::int32_t RecNum = 0;
    std::vector<CZmdTbl2FileStatus> RelationFiles;
    std::vector<CZmdTbl2ExtParam> ExtParams;
};
