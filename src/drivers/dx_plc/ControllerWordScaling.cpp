#include "drivers/dx_plc/ControllerWordScaling.h"

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/record/ScanValues.h"

#include <cmath>

bool ScaleControllerWord(const CRangeInfo& record, double raw, int bits, long long& word)
{
    // The output limits as stored are already whole at the output's
    // decimals, so the word is mapped onto them directly and a value halfway
    // between two words is not moved by a division and a multiplication.
    const bool wholeLimits = record.ScalePoint >= 0;
    const double low = wholeLimits ? record.ScaleMin : record.GetScaleMin();
    const double high = wholeLimits ? record.ScaleMax : record.GetScaleMax();
    const double scaled = std::round(Interpolate(raw, record.GetRangeMin(), record.GetRangeMax(), low, high));
    const double limit = bits == 16 ? 32768.0 : 2147483648.0;
    if (!(scaled >= -limit && scaled < limit))
        return false;
    word = static_cast<long long>(scaled);
    return true;
}
