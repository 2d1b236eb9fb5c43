#include "app/services/DriverChannelSpan.h"

#include "acquisition/engine/CV4Logger.h"

DriverChannelSpan DriverChannelSpan::Of(CV4Logger& driver, int loggerChannel)
{
    const bool scaled = driver.IsChannelScaled(loggerChannel);
    return { scaled, scaled ? driver.GetChannelScaleMin(loggerChannel) : driver.GetChannelRangeMin(loggerChannel),
        scaled ? driver.GetChannelScaleMax(loggerChannel) : driver.GetChannelRangeMax(loggerChannel) };
}
