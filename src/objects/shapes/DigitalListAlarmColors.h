#pragma once
// How a digital list colours the fields of a channel in alarm, as its setting
// dialog holds it, in the order of the list's layout keys.

#include "win/kernel/WinTypes.h"

struct DigitalListAlarmColors {
    // The columns the alarm colours apply to.
    int ChannelNoEnable = 0;
    int ChannelNameEnable = 0;
    int TagNoEnable = 0;
    int DataEnable = 0;
    int UnitEnable = 0;
    // The default alarm colours for current and for past alarms.
    int ColorNormal_1 = 0;
    int ColorNormal_2 = 0;
    // Own colours instead, by their switches.
    int NowAlmStrColorEnable = 0;
    int NowAlmBackColorEnable = 0;
    int BeforAlmStrColorEnable = 0;
    int BeforAlmBackColorEnable = 0;
    COLORREF NowAlmStrColor = 0;
    COLORREF NowAlmBackColor = 0;
    COLORREF BeforAlmStrColor = 0;
    COLORREF BeforAlmBackColor = 0;
};
