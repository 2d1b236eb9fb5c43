#pragma once
// The settings of an XY graph that its layout keys hold, apart from its
// scale entries, with the values a new graph starts with. The graph copies
// them as one piece.

#include "win/kernel/WinTypes.h"

#include <string>

struct XyGraphSettings {
    int XAutoScale = 1;
    double XGridWidth = 0;
    int XScaleChIdx = 0;
    // The X channel's tag, to find the channel again.
    std::string XScaleTagNo;
    double XScaleMax = 0;
    double XScaleMin = 0;
    LOGFONT XScaleLogFont {};
    COLORREF XScaleColor = 0;
    // 0 one percent scale; 1 a scale per channel, equal ones shared; 2 the selected channel's scale.
    int YScaleType = 1;
    LOGFONT YScaleLogFont {};
    COLORREF YScaleColor = 0;
    int YSclIgnUnit = 0;
    LOGFONT ItemLogFont {};
    COLORREF ItemColor = 0;
    COLORREF ItemDataColor = 0;
    int ItemChNoFlag = 1;
    int ItemNameFlag = 0;
    int ItemTagFlag = 0;
    int ItemDataFlag = 1;
    int ItemUnitFlag = 1;
    int ItemScNoFlag = 0;
    int ItemSpanFlag = 0;
    int ItemTimFlag = 0;
    int ItemPntFlag = 0;
    int ItemChNoLen = 5;
    int ItemNameLen = 12;
    int ItemTagLen = 12;
    int ItemDataLen = 10;
    int ItemUnitLen = 8;
    int ItemScNoLen = 4;
    COLORREF BackColor = 0xFFFFFF;
    int ObjectBackFlag = 0;
    COLORREF ObjectBackColor = 0xFFFFFF;
    int KeikaDispFlag = 0;
    int KyoukaiFlag = 0;
    int VDispFlag = 0;
    int AutoSplit = 0;
    int PixelFlag = 0;
    int PixelSize = 1;
    int RedrawPntNum = 20000;
    // Kept only in builds with the previous-value display.
    int BaseDisp = 0;
    int XsclUnitNone = 0;
    int XsclLogMode = 0;
    int YsclUnitNone = 0;
    int YsclLogMode = 0;
    int IndexMode = 0;
    int IndexFlp = 1;
};
