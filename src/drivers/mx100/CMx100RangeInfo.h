#pragma once
// The channel record of an MX100 unit: the base record and the unit's own
// input settings, held as the unit's channel configuration holds them.

#include "acquisition/engine/CRangeInfo.h"

class CMx100RangeInfo : public CRangeInfo {
public:
    CMx100RangeInfo();
    CMx100RangeInfo(const CMx100RangeInfo& other) = default;
    CMx100RangeInfo& operator=(const CMx100RangeInfo& other) = default;
    ~CMx100RangeInfo() override;

    // The base part of any record, the own fields only from an MX100 record.
    void CopyFrom(const CRangeInfo& other) override;
    virtual void Assign(const CMx100RangeInfo& other);

    int RRJCFlag = 0;
    int RRJCChannel = 0;
    int Filter = 0;
    int Burnout = 0;
    int RjcType = 0;
    int RjcValue = 0;

private:
    void CopyMx100Fields(const CRangeInfo& other);
};
