// Values to pixel positions of the plot and back, and the computed lines to
// pixels of the plot. Positions count from the axis minimum; a pixel's row
// counts from the plot's top, so an ordinate maps to the plot height less
// its position. Axis 0 is Y, axis 1 is X.

#include "objects/mollier/CMolObj.h"

#include "core/RectGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A position is kept within four plot sizes beyond either edge: far enough
// to be clipped, near enough for an int and for a walk over the positions.
constexpr double kMarginSizes = 4;

struct AxisScale {
    double min;
    double max;
    bool log;
    int size;
};

AxisScale ScaleOf(const CMolObj& chart, int axis)
{
    if (axis == 0)
        return { chart.YsclMin, chart.YsclMax, chart.YsclLog != 0, static_cast<int>(RectGeometry::Height(chart.PlotRect)) };
    return { chart.XsclMin, chart.XsclMax, chart.XsclLog != 0, static_cast<int>(RectGeometry::Width(chart.PlotRect)) };
}

double Span(const AxisScale& scale)
{
    return scale.log ? std::log10(scale.max) - std::log10(scale.min) : scale.max - scale.min;
}

} // namespace

MolPixels CMolObj::MapLine(const MolValues& xs, const MolValues& ys)
{
    MolPixels pixels;
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        pixels.push_back(ToPlotPixel(xs[i], ys[i]));
    return pixels;
}

void CMolObj::MapLines(const MolPolylines& xs, const MolPolylines& ys, MolPixelLines& pixels)
{
    pixels.clear();
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        pixels.push_back(MapLine(xs[i], ys[i]));
}

void CMolObj::MapDiagram()
{
    MapSaturationLines();
    MapIsoTPLines();
    MapIsoHSLines();
    MapIsoVolLines();
}

void CMolObj::MapSaturationLines()
{
    SatLiqPixels = MapLine(SatLiqX, SatY);
    SatVapPixels = MapLine(SatVapX, SatY);
    QualityPixels.clear();
    for (const MolValues& quality : QualityX)
        QualityPixels.push_back(MapLine(quality, SatY));
}

void CMolObj::MapIsoTPLines()
{
    MapLines(IsoTPX, IsoTPY, IsoTPPixels);
    MapLines(IsoTPSegX, IsoTPSegY, IsoTPSegPixels);
}

void CMolObj::MapIsoHSLines()
{
    MapLines(IsoHSX, IsoHSY, IsoHSPixels);
}

void CMolObj::MapIsoVolLines()
{
    MapLines(IsoVolX, IsoVolY, IsoVolPixels);
}

double CMolObj::GetUnitsPerPixel(int axis)
{
    const AxisScale scale = ScaleOf(*this, axis);
    return Span(scale) / scale.size;
}

double CMolObj::GetPixelsPerUnit(int axis)
{
    const AxisScale scale = ScaleOf(*this, axis);
    return scale.size / Span(scale);
}

double CMolObj::PixelToValue(int axis, int pixel)
{
    const AxisScale scale = ScaleOf(*this, axis);
    const double offset = pixel * GetUnitsPerPixel(axis);
    return scale.log ? std::pow(10.0, std::log10(scale.min) + offset) : offset + scale.min;
}

// A value that cannot be shown (not computed, not a number, not positive on
// a logarithmic axis) lies one plot size below the minimum.
int CMolObj::ValueToPixel(int axis, double value)
{
    const AxisScale scale = ScaleOf(*this, axis);
    const double size = std::max(scale.size, 0);
    const bool shown = value != DBL_MAX && !std::isnan(value) && (!scale.log || value > 0);
    const double position = (scale.log ? std::log10(value) - std::log10(scale.min) : value - scale.min)
        / GetUnitsPerPixel(axis);
    if (!shown || std::isnan(position))
        return static_cast<int>(-size);
    return static_cast<int>(std::clamp(position, -kMarginSizes * size, (kMarginSizes + 1) * size));
}
