#include "drivers/darwin/CDarwinTs9Info.h"

#include <algorithm>
#include <iterator>

namespace {

template <typename T, std::size_t N>
void Zero(T (&values)[N])
{
    std::fill(std::begin(values), std::end(values), T());
}

} // namespace

void CDarwinTs9Info::Clear()
{
    RateUpInterval = 8;
    RateDownInterval = 8;
    Hysteresis = 0.5;
    AlarmHold = 0;
    Zero(IntegrationTime);
    FilterOn = 0;
    Zero(XyValue);
    XnMain = 0;
    XnStandalone = 0;
    Zero(XnUnit);
    Zero(XdInternal);
    Zero(XdChannel);
    XhFlag = 0;
    DoUnitMain = 0;
    DoUnitStandalone = 0;
    Zero(DoUnit);
    Zero(Burnout);
    Zero(XjFlag);
    Zero(XjValue);
    ScanInterval = 1000;
    XgOver = 0;
    XgRateUnit = 0;
    XgSkip = 0;
    XgMode = 0;
    XgRotate = 0;
}
