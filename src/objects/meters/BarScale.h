#pragma once
// The arithmetic both bar graphs share: the description of their value scale
// and its division counts, the pixels per value along a bar and the value a
// failing channel is drawn with.

#include "ui/controls/SCALEINFO.h"
#include "win/kernel/WinTypes.h"

namespace bar_scale {

// The scale a bar graph's settings ask for.
struct Range {
    double max = 0;
    double min = 0;
    // 0 with a step other than 0: divisions of that fixed step.
    int autoCheck = 1;
    double step = 0;
};

// Toward zero and held within ±1e9, so that no far value or empty range converts undefined; 0 for a value that
// is not finite.
int Truncated(double value);
// The digits after the point of the value's "%g" text; withoutPoint when it has no point.
int DecimalsOf(double value, int withoutPoint);
// The range with the fixed step when one is asked for, and the horizontal flag.
SCALEINFO Info(const Range& range, bool horizontal);
// The decimals of the first set-up: those of the fixed step, -1 with automatic divisions.
int FirstDecimals(const Range& range);
// Half as many divisions as labels fit along the area (a horizontal label four font heights wide); 3 when the
// font gives no height to count with or the count comes out negative.
int FirstDivisions(const RECT& area, int fontHeight, bool horizontal);
// On the final area: horizontal as many as labels of the measured room and a gap of 2 fit, vertical half as
// many as font heights; at least 3.
int FinalDivisions(const RECT& area, int fontHeight, int labelRoom, bool horizontal);
// The value span of one pixel along the bars; 0 for an empty range or an area of no extent, by which no bar,
// mark or grid line is then divided.
double UnitsPerPixel(double shownMin, double shownMax, const RECT& area, bool horizontal);
// Status 1 (upper over range) draws a full bar, any other failing status an empty one; so does a value of no
// data with status 0, which a store answers for a channel it does not hold.
double ShownValue(double value, int status);

} // namespace bar_scale
