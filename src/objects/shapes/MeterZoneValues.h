#pragma once
// The three coloured zones of a meter as its setting dialog holds them, in
// the order of the meter's layout keys.

#include "win/kernel/WinTypes.h"

struct MeterZoneValues {
    // Switches.
    int Zone1 = 0;
    int Zone2 = 0;
    int Zone3 = 0;
    // Percent of the dial, 0 to 100.
    UINT ZoneWidth1 = 0;
    UINT ZoneWidth2 = 0;
    UINT ZoneWidth3 = 0;
    COLORREF ZoneColor3 = 0;
    COLORREF ZoneColor2 = 0;
    COLORREF ZoneColor1 = 0;
    double ZoneEndValue1 = 0;
    double ZoneEndValue2 = 0;
    double ZoneEndValue3 = 0;
    double ZoneStartValue1 = 0;
    double ZoneStartValue2 = 0;
    double ZoneStartValue3 = 0;
};
