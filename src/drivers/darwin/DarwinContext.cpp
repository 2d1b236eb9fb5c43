#include "drivers/darwin/DarwinContext.h"

#include <algorithm>
#include <iterator>

DarwinContext::DarwinContext()
    : RangeInfo(kRecords)
{
    std::fill(std::begin(CalcChannelNo), std::end(CalcChannelNo), -1);
    std::fill(std::begin(RelayStates), std::end(RelayStates), -1);
}
