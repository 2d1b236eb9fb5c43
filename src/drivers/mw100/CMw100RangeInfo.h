#pragma once
// The channel record of an MW100 unit: the base record and the unit's own
// input settings.

#include "acquisition/engine/CRangeInfo.h"

class CMw100RangeInfo : public CRangeInfo {
public:
    CMw100RangeInfo();
    CMw100RangeInfo(const CMw100RangeInfo& other) = default;
    CMw100RangeInfo& operator=(const CMw100RangeInfo& other) = default;
    ~CMw100RangeInfo() override;

    // The base part of any record; the MW100 fields only from an MW100 record.
    void CopyFrom(const CRangeInfo& other) override;
    virtual void Assign(const CMw100RangeInfo& other);
    bool IsEqualFull(const CMw100RangeInfo& other) const;

    int RRJCFlag = 0;
    int RRJCChannel = 0;
    int Filter = 0;
    int Burnout = 0;
    int RjcType = 0;
    int RjcValue = 0;
    int ChatFilter = 0;
    int AlarmDelay = 10;

private:
    void CopyOwnFields(const CMw100RangeInfo& other);
};
