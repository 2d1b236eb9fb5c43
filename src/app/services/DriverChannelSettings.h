#pragma once
// What a channel record takes from its driver once the driver's settings of
// the channel changed: data type, display limits, unit and decimals (from
// the scale or the range), the range limits and alarm levels 1 to 4.

class CDispChannelInfo;
class CV4Logger;

void TakeDriverChannelSettings(CV4Logger& driver, int loggerChannel, CDispChannelInfo& record);
