#pragma once
// A channel's first four alarm levels as marks along a bar, and the painting
// of the bar's parts beyond them in the levels' colours: both bar graphs
// share them.

#include "win/kernel/WinTypes.h"

#include <array>
#include <functional>

class CDispChannelInfo;

namespace bar_alarms {

// An alarm level: its kind (kOff for a level that is off), its pixel along the bar and its colour.
struct Mark {
    BYTE Kind = 0;
    int Position = 0;
    COLORREF Color = 0;
};
constexpr int kCount = 4;
using Marks = std::array<Mark, kCount>;
// The kinds that paint: the channel's alarm kinds of an upper and a lower limit.
constexpr BYTE kHighLimit = 1;
constexpr BYTE kLowLimit = 2;
constexpr BYTE kOff = 9;

// The levels at the pixels of their limits, ordered by ascending kind, high limits by ascending value and low
// limits by descending value: painted in this order, the outermost limit's colour stays on top.
Marks Place(const CDispChannelInfo& channel, const std::function<int(double)>& pixelOf);

using Painter = std::function<void(int left, int top, int right, int bottom, COLORREF colour)>;
// Paints, mark by mark, the part of the bar beyond a high limit up to the next high limit, and the part of
// the bar area below a low limit up to the bar's end. bar is the bar with its moving edge set.
void PaintBeyondLimits(const Marks& marks, const RECT& bar, const RECT& area, bool horizontal, const Painter& paint);

} // namespace bar_alarms
