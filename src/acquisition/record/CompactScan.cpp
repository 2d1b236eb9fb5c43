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

CompactScan CompactScan::Of(const LOGGER_SAMPLE& sample, std::size_t valueBytes, std::size_t entries)
{
    CompactScan scan;
    scan.Time = sample.time;
    scan.Milliseconds = sample.milliseconds;
    scan.Count16 = sample.count16;
    scan.Count32 = sample.count32;
    const auto* values = reinterpret_cast<const char*>(sample.values);
    scan.Values.assign(values, std::min<std::size_t>(valueBytes, LOGGER_SAMPLE::kValueAreaSize));
    entries = std::min<std::size_t>(entries, LOGGER_SAMPLE::kAlarmChannels);
    scan.Alarms.reserve(entries * 4);
    for (std::size_t k = 0; k < entries; ++k)
        scan.Alarms.append(reinterpret_cast<const char*>(sample.alarms + k * LOGGER_SAMPLE::kAlarmLevels), 4);
    return scan;
}
