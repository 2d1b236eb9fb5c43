#pragma once
// One plotted channel of an XY graph as the tests give it: a solid line of
// width 1 in its colour, on a scale from 0 to its maximum.

#include "objects/xy/CXySCaleInfo.h"

#include <memory>
#include <string>

namespace xytest {

inline std::unique_ptr<CXySCaleInfo> SeriesEntry(int channel, const std::string& tag, double maximum, COLORREF colour)
{
    auto entry = std::make_unique<CXySCaleInfo>();
    entry->ChIdx = channel;
    entry->TagNo = tag;
    entry->YScaleMax = maximum;
    entry->LinePattern = 1;
    entry->LineColor = colour;
    return entry;
}

} // namespace xytest
