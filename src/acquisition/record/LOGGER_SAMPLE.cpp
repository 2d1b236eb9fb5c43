#include "acquisition/record/LOGGER_SAMPLE.h"

#include <algorithm>

LOGGER_SAMPLE::Counts LOGGER_SAMPLE::GetCountedLayout() const
{
    Counts counts;
    int room = kValueAreaSize;
    auto take = [&room](int count, int width) {
        const int fitting = std::clamp(count, 0, room / width);
        room -= fitting * width;
        return fitting;
    };
    counts.values16 = take(count16, 2);
    counts.values32 = take(count32, 4);
    counts.valuesFloat = take(countFloat, 4);
    return counts;
}

BYTE LOGGER_SAMPLE::GetAlarmState(int channel, int level) const
{
    if (channel < 0 || channel >= kAlarmChannels || level < 0 || level >= kAlarmLevels)
        return 0;
    return alarms[channel * kAlarmLevels + level];
}

const BYTE* LOGGER_SAMPLE::GetAlarmStates(int channel) const
{
    if (channel < 0 || channel >= kAlarmChannels)
        return nullptr;
    return alarms + channel * kAlarmLevels;
}

void LOGGER_SAMPLE::SetAlarmState(int channel, int level, BYTE state)
{
    if (channel < 0 || channel >= kAlarmChannels || level < 0 || level >= kAlarmLevels)
        return;
    alarms[channel * kAlarmLevels + level] = state;
}
