#pragma once
// The unit's channel list as the "FChInfo" reply gives it, in three lists:
// measuring, math and communication channels.

#include "drivers/smartdac/CSmartDaqChInfo.h"

#include <vector>

class CSmartDaqChannelInfo {
public:
    virtual ~CSmartDaqChannelInfo() = default;

    virtual void Clear();
    // Measuring channels with status 'N' or 'D'.
    virtual int CountMeasureOn() const;
    // Math and communication channels with status 'N'.
    virtual int CountMathOn() const;
    virtual int CountComOn() const;

    std::vector<CSmartDaqChInfo> MeasureChannels;
    std::vector<CSmartDaqChInfo> MathChannels;
    std::vector<CSmartDaqChInfo> ComChannels;
};
