#include "drivers/smartdac/CSmartDaqChannelInfo.h"

#include <algorithm>

namespace {

int CountStatusN(const std::vector<CSmartDaqChInfo>& list)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& c) { return c.IsStatusN(); }));
}

} // namespace

void CSmartDaqChannelInfo::Clear()
{
    MeasureChannels.clear();
    MathChannels.clear();
    ComChannels.clear();
}

int CSmartDaqChannelInfo::CountMeasureOn() const
{
    return static_cast<int>(std::count_if(
        MeasureChannels.begin(), MeasureChannels.end(), [](const auto& c) { return c.IsStatusN() || c.IsStatusD(); }));
}

int CSmartDaqChannelInfo::CountMathOn() const
{
    return CountStatusN(MathChannels);
}

int CSmartDaqChannelInfo::CountComOn() const
{
    return CountStatusN(ComChannels);
}
