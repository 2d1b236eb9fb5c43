#include "acquisition/record/CompactScan.h"

#include <algorithm>
#include <cstring>

void CompactScan::ExpandTo(LOGGER_SAMPLE& sample) const
{
    sample.time = Time;
    sample.milliseconds = Milliseconds;
    sample.count16 = Count16;
    sample.count32 = Count32;
    std::memcpy(sample.values, Values.data(), std::min<std::size_t>(Values.size(), LOGGER_SAMPLE::kValueAreaSize));
    const std::size_t entries = std::min<std::size_t>(Alarms.size() / 4, LOGGER_SAMPLE::kAlarmChannels);
    for (std::size_t k = 0; k < entries; ++k)
        std::memcpy(sample.alarms + k * LOGGER_SAMPLE::kAlarmLevels, Alarms.data() + k * 4, 4);
}
