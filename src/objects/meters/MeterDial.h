#pragma once
// The dial of the zoned meter: a scale from min to max laid over an arc of
// ordinary mathematical degrees (0 to the right, counter-clockwise positive)
// around a centre, and the points on it at an offset from min and a radius.

#include "win/kernel/WinTypes.h"

#include <vector>

class MeterDial {
public:
    MeterDial(POINT centre, double startAngle, double endAngle);

    void SetScale(double min, double max, double step, int divisions);

    // The angle of an offset from min; the start angle on a scale of no span.
    double AngleOf(double offset) const;
    // Each coordinate cut toward zero.
    POINT PointAt(double angle, int radius) const;
    POINT PointAtOffset(double offset, int radius) const;
    // The outline of the zone from zoneStart to the end of the scale: the outer edge up the scale, then the inner
    // edge back down, five points per division on each.
    std::vector<POINT> ZoneOutline(double zoneStart, int outerRadius, int innerRadius) const;

    POINT Centre() const { return m_centre; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }
    double Step() const { return m_step; }
    int Divisions() const { return m_divisions; }

private:
    POINT m_centre;
    double m_startAngle;
    double m_endAngle;
    double m_min = 0;
    double m_max = 0;
    double m_step = 0;
    int m_divisions = 0;
};
