#pragma once
// What the DARWIN channel page templates share: a borderless child page in
// "ＭＳ ゴシック" 9 point, and the alarm group with its four columns of type,
// value, colour and relay, and the scaling group, placed by each page.

#include "win/dialogs/DialogTemplate.h"

#include <array>

struct DarwinAlarmBlockPlace {
    // The group box.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // Level 1's column, every 40 units to the right.
    int FirstColumn = 0;
    int ColumnWidth = 0;
    int HeadingY = 0;
    // Type, value, colour and relay.
    std::array<int, 4> RowY {};
};

// The scaling group's rows at 22, 37, 52 and 67 units.
struct DarwinScalingBlockPlace {
    int GroupX = 0;
    int GroupWidth = 0;
    int CheckX = 0;
    int CheckWidth = 0;
    int LabelX = 0;
    int LabelWidth = 0;
    int EditX = 0;
};

win::DialogTemplate DarwinPageTemplate(UINT id, int cx, int cy);
void AddDarwinAlarmBlock(win::DialogTemplate& page, const DarwinAlarmBlockPlace& place);
void AddDarwinScalingBlock(win::DialogTemplate& page, const DarwinScalingBlockPlace& place);
