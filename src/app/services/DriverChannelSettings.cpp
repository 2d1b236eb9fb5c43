#include "app/services/DriverChannelSettings.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "model/CDispChannelInfo.h"

void TakeDriverChannelSettings(CV4Logger& driver, int channel, CDispChannelInfo& record)
{
    record.DataType = driver.GetChannelKind(channel);
    if (driver.IsChannelScaled(channel)) {
        record.Min = driver.GetChannelScaleMin(channel);
        record.Max = driver.GetChannelScaleMax(channel);
        record.SetDecimals(driver.GetChannelScaleDisplayDecimals(channel));
    } else {
        record.Min = driver.GetChannelRangeMin(channel);
        record.Max = driver.GetChannelRangeMax(channel);
        record.SetDecimals(driver.GetChannelDisplayDecimals(channel));
    }
    record.DispUnit = driver.GetChannelUnit(channel);
    record.LoggerMin = driver.GetChannelRangeMin(channel);
    record.LoggerMax = driver.GetChannelRangeMax(channel);
    // Levels 5 to 8 are the condition's own.
    for (int level = 0; level < CAllLogger::kRelayCheckedLevels; ++level) {
        record.AlarmKind[level] = static_cast<short>(driver.GetChannelAlarmType(channel, level));
        record.AlarmValue[level] = driver.GetChannelAlarmValue(channel, level);
        record.AlarmHist[level] = driver.GetChannelAlarmHysteresis(channel, level);
        record.AlarmRelayNo[level] = driver.GetChannelAlarmRelay(channel, level);
        record.AlarmColor[level] = driver.GetChannelAlarmColor(channel, level);
    }
}
