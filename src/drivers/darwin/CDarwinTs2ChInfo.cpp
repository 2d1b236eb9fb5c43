#include "drivers/darwin/CDarwinTs2ChInfo.h"

#include <cstdlib>
#include <cstring>

void CDarwinTs2ChInfo::Clear()
{
    StatusChar = 'N';
    std::memset(ChannelText, 0, sizeof ChannelText);
    std::memset(UnitText, 0, sizeof UnitText);
    DecimalPlaces = 0;
}

int CDarwinTs2ChInfo::GetChannelNumber() const
{
    return std::atoi(ChannelText[0] == 'A' ? ChannelText + 1 : ChannelText);
}
