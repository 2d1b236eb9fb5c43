#include "objects/meters/RoundMeterGeometry.h"

#include "objects/meters/RoundMeterSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace round_meter {

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

LONG Rounded(double coordinate)
{
    return static_cast<LONG>(std::trunc(coordinate + 0.5));
}

} // namespace

bool HasScale(const RoundMeterSettings& settings)
{
    const double range = std::fabs(settings.ScaleMax - settings.ScaleMin);
    return std::isfinite(range) && range > 0 && settings.ScaleStart != settings.ScaleEnd;
}

double SettingAngleOf(double value, const RoundMeterSettings& settings)
{
    const double span = std::abs(settings.ScaleStart - settings.ScaleEnd);
    const double range = std::fabs(settings.ScaleMax - settings.ScaleMin);
    return settings.ScaleStart + (value - settings.ScaleMin) / (range / span);
}

POINT PointAt(POINT centre, double settingAngle, double radiusX, double radiusY)
{
    const double t = Radians(180.0 - settingAngle);
    return POINT { static_cast<LONG>(centre.x + std::cos(t) * radiusX),
        static_cast<LONG>(centre.y - std::sin(t) * radiusY) };
}

int NumberDecimals(double step)
{
    if (step >= 1)
        return 0;
    if (step >= 0.098)
        return 1;
    if (step >= 0.0098)
        return 2;
    return 3;
}

Needle NeedleAt(POINT centre, double radius, double settingAngle, const RoundMeterSettings& settings)
{
    const double t = Radians(180.0 - settingAngle);
    const double u = t + Radians(90.0);
    const double front = radius * settings.NeedleFrontLen / 100.0;
    const double rear = radius * settings.NeedleRearLen / 100.0;
    const double tipX = centre.x + std::cos(t) * front;
    const double tipY = centre.y - std::sin(t) * front;
    const double rearX = centre.x - std::cos(t) * rear;
    const double rearY = centre.y + std::sin(t) * rear;
    const double fx = std::cos(u) * settings.NeedleFrontWidth / 2.0;
    const double fy = -std::sin(u) * settings.NeedleFrontWidth / 2.0;
    const double gx = std::cos(u) * settings.NeedleRearWidth / 2.0;
    const double gy = -std::sin(u) * settings.NeedleRearWidth / 2.0;
    Needle needle;
    needle.polygon = { POINT { Rounded(tipX + fx), Rounded(tipY + fy) }, POINT { Rounded(rearX + gx), Rounded(rearY + gy) },
        POINT { Rounded(rearX - gx), Rounded(rearY - gy) }, POINT { Rounded(tipX - fx), Rounded(tipY - fy) } };
    needle.box = RECT { needle.polygon[0].x, needle.polygon[0].y, needle.polygon[0].x, needle.polygon[0].y };
    for (const POINT& p : needle.polygon) {
        needle.box.left = std::min(needle.box.left, p.x);
        needle.box.top = std::min(needle.box.top, p.y);
        needle.box.right = std::max(needle.box.right, p.x);
        needle.box.bottom = std::max(needle.box.bottom, p.y);
    }
    return needle;
}

} // namespace round_meter
