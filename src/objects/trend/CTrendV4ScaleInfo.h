#pragma once
// One plotted channel of a trend graph: the channel, its Y scale and band,
// and the pens of its trace, value grid, previous-value trace and threshold.

#include "win/kernel/WinTypes.h"

#include <string>

struct CTrendV4ScaleInfo {
    int ChIdx = 0;
    // The channel's tag when the entry was made, to find the channel again.
    std::string TagNo;
    double YScaleMax = 0;
    double YScaleMin = 0;
    // Band top and bottom, percent of the plot height from the bottom.
    int YPosMax = 100;
    int YPosMin = 0;
    // Display column counted from 1; 0 takes the next free one.
    int ScalePosition = 0;
    int ScaleNone = 0;
    // 1: fixed step ScaleWidth.
    int ScaleAutoDiv = 0;
    double ScaleWidth = 0;
    // Line-type codes (0 none).
    int LinePattern = 1;
    COLORREF LineColor = 0;
    int GlidFlag = 0;
    COLORREF GlidColor = 0x808080;
    // A dialog choice, copied but never stored.
    int GridToAll = 0;
    int BasePattern = 0;
    COLORREF BaseColor = 0;
    int ThrPattern = 0;
    COLORREF ThrColor = 0;
    double ThrValue = 0;

    bool operator==(const CTrendV4ScaleInfo&) const = default;
};
