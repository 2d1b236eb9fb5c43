#pragma once
// The geometry of the round meter's dial: setting angles (degrees clockwise
// from 9 o'clock) to points, values to angles, the needle's polygon and the
// format of the scale numbers.

#include "win/kernel/WinTypes.h"

#include <array>

namespace round_meter {

struct RoundMeterSettings;

struct TickSegment {
    POINT from;
    POINT to;
};

struct Needle {
    // Tip + front, rear + rear half-width, rear - rear, tip - front.
    std::array<POINT, 4> polygon;
    // The polygon's bounding box.
    RECT box;
};

// Range and sweep are not empty and the scale values finite: values have angles.
bool HasScale(const RoundMeterSettings& settings);
// The setting angle of a value: the scale runs clockwise from ScaleStart.
double SettingAngleOf(double value, const RoundMeterSettings& settings);
// The point at the setting angle and the radii from the centre, each coordinate cut toward zero.
POINT PointAt(POINT centre, double settingAngle, double radiusX, double radiusY);
// The decimals of the scale numbers of a major step ("%.0f" to "%.3f").
int NumberDecimals(double step);
// The needle at a setting angle on a dial of radius R pixels.
Needle NeedleAt(POINT centre, double radius, double settingAngle, const RoundMeterSettings& settings);

} // namespace round_meter
