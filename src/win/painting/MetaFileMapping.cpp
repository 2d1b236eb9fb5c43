/*
 * Converts points in two stages: window and viewport turn logical units into reference device
 * pixels, then the frame's scale turns those into the target's units. The setters store mode,
 * origins and extents, and the scales are worked out anew at each conversion. Callers can set
 * extents in the isotropic and anisotropic modes alone, and zero extents are ignored. Values stay
 * in double until the end, so a point is rounded once.
 */
#include "win/painting/MetaFileMapping_p.h"

#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cmath>

namespace win {
namespace {

// Far inside the range of the context's coordinates, so that no later sum overflows.
constexpr double kCoordinateLimit = double(1 << 26);

// Logical units a millimetre of the fixed mapping modes.
double UnitsPerMillimetre(int mode)
{
    switch (mode) {
    case MM_LOMETRIC:
        return 10.0;
    case MM_HIMETRIC:
        return 100.0;
    case MM_LOENGLISH:
        return 100.0 / 25.4;
    case MM_HIENGLISH:
        return 1000.0 / 25.4;
    case MM_TWIPS:
        return 1440.0 / 25.4;
    default:
        return 0.0;
    }
}

LONG Rounded(double value)
{
    // Infinity and NaN become 0. Clamping precedes the cast because converting a double beyond
    // LONG's range is undefined. Halves go up: 2.5 gives 3, -2.5 gives -2.
    if (!std::isfinite(value))
        return 0;
    return static_cast<LONG>(std::floor(std::clamp(value, -kCoordinateLimit, kCoordinateLimit) + 0.5));
}

double Ratio(double numerator, double denominator)
{
    return denominator == 0 ? 1.0 : numerator / denominator;
}

} // namespace

MetaFileMapping::MetaFileMapping(const Placement& placement)
    : m_placement(placement)
{
}

void MetaFileMapping::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return;
    // MM_ANISOTROPIC changes no extents, so those of the previous mode stay in force until they
    // are set.
    m_mode = mode;
    if (mode == MM_TEXT) {
        m_windowExtX = m_windowExtY = m_viewportExtX = m_viewportExtY = 1;
    } else if (const double units = UnitsPerMillimetre(mode); units > 0) {
        // The device's size in both measures gives the scale: in MM_LOMETRIC, 320 mm are 3200
        // units over, say, 1280 pixels, or 0.4 pixel a unit. The negative height makes y grow
        // upwards.
        m_windowExtX = m_placement.deviceMillimetres.cx * units;
        m_windowExtY = m_placement.deviceMillimetres.cy * units;
        m_viewportExtX = m_placement.devicePixels.cx;
        m_viewportExtY = -double(m_placement.devicePixels.cy);
    } else if (mode == MM_ISOTROPIC) {
        KeepIsotropic();
    }
}

void MetaFileMapping::SetWindowOrg(double x, double y)
{
    m_windowOrgX = x;
    m_windowOrgY = y;
}

void MetaFileMapping::SetWindowExt(double cx, double cy)
{
    if (!ExtentsFree() || cx == 0 || cy == 0)
        return;
    m_windowExtX = cx;
    m_windowExtY = cy;
    KeepIsotropic();
}

void MetaFileMapping::SetViewportOrg(double x, double y)
{
    m_viewportOrgX = x;
    m_viewportOrgY = y;
}

void MetaFileMapping::SetViewportExt(double cx, double cy)
{
    if (!ExtentsFree() || cx == 0 || cy == 0)
        return;
    m_viewportExtX = cx;
    m_viewportExtY = cy;
    KeepIsotropic();
}

void MetaFileMapping::OffsetWindowOrg(double dx, double dy)
{
    SetWindowOrg(m_windowOrgX + dx, m_windowOrgY + dy);
}

void MetaFileMapping::OffsetViewportOrg(double dx, double dy)
{
    SetViewportOrg(m_viewportOrgX + dx, m_viewportOrgY + dy);
}

void MetaFileMapping::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // A zero denominator on one axis leaves both axes unscaled.
    if (xDenom != 0 && yDenom != 0)
        SetWindowExt(m_windowExtX * xNum / xDenom, m_windowExtY * yNum / yDenom);
}

void MetaFileMapping::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        SetViewportExt(m_viewportExtX * xNum / xDenom, m_viewportExtY * yNum / yDenom);
}

// Both axes take the smaller scale, each keeping its direction.
void MetaFileMapping::KeepIsotropic()
{
    if (m_mode != MM_ISOTROPIC)
        return;
    const double x = Ratio(m_viewportExtX, m_windowExtX);
    const double y = Ratio(m_viewportExtY, m_windowExtY);
    // The viewport shrinks and the window stays: window 100 by 100 with viewport 200 by -100 has
    // scales 2 and -1, so the viewport becomes 100 by -100. This replaces the extents that were
    // set, so the order of setter calls matters.
    const double smaller = std::min(std::fabs(x), std::fabs(y));
    m_viewportExtX = std::copysign(smaller, x) * m_windowExtX;
    m_viewportExtY = std::copysign(smaller, y) * m_windowExtY;
}

double MetaFileMapping::TargetScaleX() const
{
    // Converted to double first, as the difference of two LONGs could overflow.
    return Ratio(double(m_placement.target.right) - m_placement.target.left, m_placement.frameWidth);
}

double MetaFileMapping::TargetScaleY() const
{
    return Ratio(double(m_placement.target.bottom) - m_placement.target.top, m_placement.frameHeight);
}

POINT MetaFileMapping::ToTarget(double x, double y) const
{
    // With window origin 10 and extent 100, viewport origin 0 and extent 200, x = 60 is pixel 100.
    // A frame 400 pixels wide from 0, on a target from 0 to 200, makes it 50.
    return DeviceToTarget((x - m_windowOrgX) * Ratio(m_viewportExtX, m_windowExtX) + m_viewportOrgX,
        (y - m_windowOrgY) * Ratio(m_viewportExtY, m_windowExtY) + m_viewportOrgY);
}

RECT MetaFileMapping::RectToTarget(double left, double top, double right, double bottom) const
{
    const POINT a = ToTarget(left, top);
    const POINT b = ToTarget(right, bottom);
    // A negative scale swaps the corners, hence the sorting.
    return RECT { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

POINT MetaFileMapping::DeviceToTarget(double x, double y) const
{
    return POINT { Rounded(m_placement.target.left + (x - m_placement.frameLeft) * TargetScaleX()),
        Rounded(m_placement.target.top + (y - m_placement.frameTop) * TargetScaleY()) };
}

double MetaFileMapping::LengthX(double length) const
{
    return std::min(std::fabs(length * Ratio(m_viewportExtX, m_windowExtX) * TargetScaleX()), kCoordinateLimit);
}

double MetaFileMapping::LengthY(double length) const
{
    return std::min(std::fabs(length * Ratio(m_viewportExtY, m_windowExtY) * TargetScaleY()), kCoordinateLimit);
}

bool MetaFileMapping::Mirrors() const
{
    const double x = Ratio(m_viewportExtX, m_windowExtX) * TargetScaleX();
    const double y = Ratio(m_viewportExtY, m_windowExtY) * TargetScaleY();
    // Two negative scales make a half turn, which keeps turning directions; a single one reverses
    // them.
    return (x < 0) != (y < 0);
}

} // namespace win
