#pragma once
// One plotted channel of an XY graph: the channel of its Y values, its Y
// scale and band, and the line types of its series, grid and previous-value
// series. Fields are named by their layout keys.

#include "win/kernel/WinTypes.h"

#include <string>

class CXySCaleInfo {
public:
    CXySCaleInfo() = default;
    CXySCaleInfo(const CXySCaleInfo&) = default;
    CXySCaleInfo& operator=(const CXySCaleInfo&) = default;
    virtual ~CXySCaleInfo() = default;

    virtual void CopyFrom(const CXySCaleInfo& other);

    bool operator==(const CXySCaleInfo&) const = default;

    int ChIdx = 0;
    // The channel's tag when the entry was made, to find the channel again.
    std::string TagNo;
    double YScaleMax = 0;
    double YScaleMin = 0;
    // Band top and bottom, percent of the plot height from the bottom.
    int YPosMax = 0;
    int YPosMin = 0;
    // Display column counted from 1; 0 takes the next free one.
    int ScalePosition = 0;
    int ScaleNone = 0;
    // 1: fixed step ScaleWidth.
    int ScaleAutoDiv = 0;
    double ScaleWidth = 0;
    // Line-type codes (0 none).
    int LinePattern = 0;
    COLORREF LineColor = 0;
    int GlidFlag = 0;
    COLORREF GlidColor = 0;
    int BasePattern = 0;
    COLORREF BaseColor = 0;
};
