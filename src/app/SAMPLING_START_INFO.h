#pragma once
// The start settings of a measurement: held by the application, edited by the
// start dialog and passed between programs as a clipboard block, so its
// 1582-byte layout is fixed.

#include <cstdint>

#pragma pack(push, 1)
struct SAMPLING_START_INFO {
    std::int16_t StartYear; // 0 or less: no start time given
    std::int16_t StartMonth;
    std::int16_t StartDay;
    std::int16_t StartHour;
    std::int16_t StartMinute;
    // File division: 0 none, 1 daily window, 2 fixed duration, 3 every n days, 4 every n hours.
    std::int16_t Type;
    std::int16_t Type2StartHour;
    std::int16_t Type2StartMinute;
    std::int16_t Type2EndHour;
    std::int16_t Type2EndMinute;
    double Type3Width; // hours
    std::int32_t Type4Width; // days
    std::int32_t Type4NowStart;
    std::int16_t FileSeparateHour;
    std::int32_t MonitorOnly; // measure without recording
    char FileName[260];
    char Bikou[1024];
    char ConditionName[256];
};
#pragma pack(pop)

static_assert(sizeof(SAMPLING_START_INFO) == 1582, "the start settings block is exchanged between programs");

// Zeroes the record and sets the defaults of a new measurement.
void InitSamplingStartDefaults(SAMPLING_START_INFO& info);
