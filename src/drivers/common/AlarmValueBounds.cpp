#include "drivers/common/AlarmValueBounds.h"

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"

#include <cmath>

namespace AlarmValueBounds {

double Bound(CV4Logger& driver, int kind, const CRangeInfo& record, bool upper, bool mathOwnSpan)
{
    double lower = 0.0;
    double top = 0.0;
    int decimals = record.RangeFlp;
    driver.GetRangeLimits(record.Mode, record.Range, lower, top, decimals);
    const bool scaled = record.Scale != 0;
    const double ownLower = scaled ? record.GetScaleMin() : record.GetRangeMin();
    const double ownUpper = scaled ? record.GetScaleMax() : record.GetRangeMax();
    switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
        if (scaled || (mathOwnSpan && record.Mode == "MATH"))
            return upper ? ownUpper : ownLower;
        return upper ? top : lower;
    case 3:
    case 4:
        return upper ? top : lower;
    case 5:
    case 6:
        if (!upper)
            return std::pow(10.0, -(scaled ? record.ScalePoint : record.RangeFlp));
        return scaled ? std::fabs(ownUpper - ownLower) : top - lower;
    default:
        return upper ? ownUpper : ownLower;
    }
}

} // namespace AlarmValueBounds
