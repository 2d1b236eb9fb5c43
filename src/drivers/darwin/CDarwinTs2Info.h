#pragma once
// The unit's channel list: the input channels and the math channels in reply order.

#include "drivers/darwin/CDarwinTs2ChInfo.h"

#include <vector>

class CDarwinTs2Info {
public:
    virtual ~CDarwinTs2Info() = default;

    virtual void Clear();
    // Input channels with status 'N' or 'D'.
    virtual int CountInputChannels() const;
    // Math channels with status 'N'.
    virtual int CountMathChannels() const;

    std::vector<CDarwinTs2ChInfo> InputChannels;
    std::vector<CDarwinTs2ChInfo> MathChannels;
};
