#include "drivers/darwin/CDarwinTs2Info.h"

#include <algorithm>

void CDarwinTs2Info::Clear()
{
    InputChannels.clear();
    MathChannels.clear();
}

int CDarwinTs2Info::CountInputChannels() const
{
    return static_cast<int>(std::count_if(InputChannels.begin(), InputChannels.end(),
        [](const CDarwinTs2ChInfo& channel) { return channel.HasStatusN() || channel.HasStatusD(); }));
}

int CDarwinTs2Info::CountMathChannels() const
{
    return static_cast<int>(std::count_if(MathChannels.begin(), MathChannels.end(),
        [](const CDarwinTs2ChInfo& channel) { return channel.HasStatusN(); }));
}
