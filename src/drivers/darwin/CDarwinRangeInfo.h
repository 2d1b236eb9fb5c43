#pragma once
// The setting record of one DARWIN channel: the base record and, for an AC
// power-monitor channel, its module's wiring, its measured item and the
// averaging count.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

class CDarwinRangeInfo : public CRangeInfo {
public:
    CDarwinRangeInfo();

    void CopyFrom(const CRangeInfo& other) override;
    void CopyFrom(const CDarwinRangeInfo& other);

    std::string AcKessen;
    std::string AcSampleMode;
    int AverageNum = 0;
};
