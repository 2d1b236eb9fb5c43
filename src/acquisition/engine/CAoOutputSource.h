#pragma once
// What the manual output dialog reads of a unit's analogue and pulse-width
// outputs, whichever family the unit is of. The drivers implement it; the
// dialog finds it by dynamic_cast on the driver.

#include "acquisition/engine/AoRangeInfo.h"

class CAoOutputSource {
public:
    virtual ~CAoOutputSource() = default;

    // Channel 1 to 60; false for others.
    virtual bool GetAoOutputInfo(int channel, AoRangeInfo& info) const = 0;
    // The value the output holds now; callers pass 1 to 60.
    virtual double GetAoPresentValue(int channel) const = 0;
};
