#include "objects/meters/MeterDial.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kZonePointsPerDivision = 5;

} // namespace

MeterDial::MeterDial(POINT centre, double startAngle, double endAngle)
    : m_centre(centre)
    , m_startAngle(startAngle)
    , m_endAngle(endAngle)
{
}

void MeterDial::SetScale(double min, double max, double step, int divisions)
{
    m_min = min;
    m_max = max;
    m_step = step;
    m_divisions = divisions;
}

double MeterDial::AngleOf(double offset) const
{
    const double span = std::fabs(m_max - m_min);
    if (span == 0)
        return m_startAngle;
    return m_startAngle - offset / (span / std::fabs(m_startAngle - m_endAngle));
}

POINT MeterDial::PointAt(double angle, int radius) const
{
    const double radians = angle * std::numbers::pi / 180.0;
    return POINT { static_cast<LONG>(std::trunc(m_centre.x + radius * std::cos(radians))),
        static_cast<LONG>(std::trunc(m_centre.y - radius * std::sin(radians))) };
}

POINT MeterDial::PointAtOffset(double offset, int radius) const
{
    return PointAt(AngleOf(offset), radius);
}

std::vector<POINT> MeterDial::ZoneOutline(double zoneStart, int outerRadius, int innerRadius) const
{
    std::vector<POINT> outline;
    const double fifth = m_step / kZonePointsPerDivision;
    for (int i = 0; i <= m_divisions; ++i) {
        for (int j = 0; j < kZonePointsPerDivision; ++j) {
            const double offset = i * m_step + j * fifth;
            if (zoneStart <= m_min + offset && m_min + offset <= m_max)
                outline.push_back(PointAtOffset(offset, outerRadius));
        }
    }
    for (int i = m_divisions; i >= 0; --i) {
        for (int j = 0; j < kZonePointsPerDivision; ++j) {
            const double offset = i * m_step - j * fifth;
            if (m_min + offset < zoneStart)
                return outline;
            outline.push_back(PointAtOffset(offset, innerRadius));
        }
    }
    return outline;
}
