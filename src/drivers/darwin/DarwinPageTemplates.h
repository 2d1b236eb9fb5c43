#pragma once
// What the DARWIN channel page templates share: a borderless child page in
// "ＭＳ ゴシック" 9 point, and the alarm group with its four columns of type,
// value, colour and relay, placed by each page.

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

win::DialogTemplate DarwinPageTemplate(UINT id, int cx, int cy);
void AddDarwinAlarmBlock(win::DialogTemplate& page, const DarwinAlarmBlockPlace& place);
