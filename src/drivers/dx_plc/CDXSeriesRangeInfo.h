#pragma once
// The setting record of one DX channel: the base record and the recorder's
// input filter, burn-out detection, chattering filter and alarm delay.

#include "acquisition/engine/CRangeInfo.h"

class CDXSeriesRangeInfo : public CRangeInfo {
public:
    static constexpr int kDefaultAlarmDelay = 10;

    CDXSeriesRangeInfo();

    // The base members, and the DX members when the other record is a DX record.
    void CopyFrom(const CRangeInfo& other) override;
    void Assign(const CDXSeriesRangeInfo& other);

    int Filter = 0;
    int Burnout = 0;
    int ChatFilter = 0;
    int AlarmDelay = kDefaultAlarmDelay;
};
