#pragma once
// The alarm change dialog's working copy of one channel's first four alarm
// levels (levels 5 to 8 are never shown or changed there).

struct ALARM_CHANGE_INFO {
    static constexpr int kLevels = 4;

    short kind[kLevels] {};
    double value[kLevels] {};
    double hysteresis[kLevels] {};
};
