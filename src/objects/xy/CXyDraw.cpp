#include "objects/xy/CXyDraw.h"

#include "acquisition/files/CDataMem.h"
#include "core/OperationLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Results of the mapping lie at most this many plot sizes beyond an edge of the plot.
constexpr double kFarPlots = 4.0;
// An upper log10 limit this far above a whole number is not a whole decade.
constexpr double kWholeDecade = 0.00001;

bool IsLogarithmic(const SCALE_RANGE& range)
{
    return (range.Flag & SCALE_RANGE::kLogarithmic) != 0;
}

// log10 of both limits; a lower limit of 0 or less becomes 0, the value 1.
void ToLogRange(SCALE_RANGE& range)
{
    range.Upper = std::log10(range.Upper);
    range.Lower = range.Lower > 0 ? std::log10(range.Lower) : 0.0;
}

template <typename T> T EntryOr(const std::vector<T>& list, std::size_t index)
{
    return index < list.size() ? list[index] : T {};
}

// Units per pixel of a span over an extent; 0 (no scale) when either is empty or not finite.
double PerPixel(double span, LONG extent)
{
    if (extent == 0 || span == 0 || !std::isfinite(span))
        return 0.0;
    return span / extent;
}

int Truncated(double value)
{
    return static_cast<int>(std::trunc(value));
}

// Grid lines closer than a pixel would only fill the plot, at any cost in memory.
bool IsTooDense(double lines, LONG extent)
{
    if (lines <= std::abs(static_cast<double>(extent)))
        return false;
    WriteLog("相関グラフのグリッドが細かすぎるため描きません\n");
    return true;
}

} // namespace

CXyDraw::CXyDraw()
{
    Reset();
}

CXyDraw::~CXyDraw() = default;

void CXyDraw::LastPoints::Assign(std::size_t count)
{
    flags.assign(count, 0);
    x.assign(count, 0);
    y.assign(count, 0);
}

void CXyDraw::CopyFrom(const CXyDraw& other)
{
    if (&other == this)
        return;
    m_count = other.m_count;
    m_plot = other.m_plot;
    m_clipRects = other.m_clipRects;
    m_axisRects = other.m_axisRects;
    m_xRange = other.m_xRange;
    m_yRanges = other.m_yRanges;
    m_xLinearLower = other.m_xLinearLower;
    m_yLinearLower = other.m_yLinearLower;
    m_xPerPixel = other.m_xPerPixel;
    m_yPerPixel = other.m_yPerPixel;
    m_last = other.m_last;
    m_seriesChannels = other.m_seriesChannels;
    m_xChannel = other.m_xChannel;
    m_seriesPens = other.m_seriesPens;
    m_xGridStep = other.m_xGridStep;
    m_yGridSteps = other.m_yGridSteps;
    m_yGridSpans = other.m_yGridSpans;
    m_gridFlags = other.m_gridFlags;
    m_gridPens = other.m_gridPens;
    m_xGridColumns = other.m_xGridColumns;
    m_yGridRows = other.m_yGridRows;
    m_visible = other.m_visible;
    m_emphasis = other.m_emphasis;
    m_referenceFlag = other.m_referenceFlag;
    m_referencePens = other.m_referencePens;
    m_referenceStore = other.m_referenceStore;
    m_boundaryFlag = other.m_boundaryFlag;
    m_boundaryPen = other.m_boundaryPen;
    m_background = other.m_background;
}

void CXyDraw::Allocate(int count)
{
    Reset();
    m_count = std::max(count, 0);
    const auto n = static_cast<std::size_t>(m_count);
    m_clipRects.assign(n, RECT {});
    m_axisRects.assign(n, RECT {});
    m_yRanges.assign(n, SCALE_RANGE {});
    m_yLinearLower.assign(n, 0.0);
    m_yPerPixel.assign(n, 0.0);
    m_last.Assign(n);
    m_seriesChannels.assign(n, 0);
    m_seriesPens.assign(n, Pen {});
    m_yGridSteps.assign(n, 0.0);
    m_yGridSpans.assign(n, 0.0);
    m_gridFlags.assign(n, 0);
    m_gridPens.assign(n, Pen {});
    m_yGridRows.assign(n, std::vector<int>());
    m_visible.assign(n, 0);
    m_emphasis.assign(n, 0);
    m_referencePens.assign(n, Pen {});
}

void CXyDraw::Reset()
{
    m_ready = FALSE;
    m_count = 0;
    m_plot = RECT {};
    m_clipRects.clear();
    m_axisRects.clear();
    m_xRange = SCALE_RANGE { 0.0, 0.0, 0 };
    m_yRanges.clear();
    m_xLinearLower = 0;
    m_yLinearLower.clear();
    m_xPerPixel = 0;
    m_yPerPixel.clear();
    m_last.Assign(0);
    m_seriesChannels.clear();
    m_xChannel = 0;
    m_seriesPens.clear();
    m_xGridStep = 0;
    m_yGridSteps.clear();
    m_yGridSpans.clear();
    m_gridFlags.clear();
    m_gridPens.clear();
    m_xGridColumns.clear();
    m_yGridRows.clear();
    m_visible.clear();
    m_emphasis.clear();
    m_referenceFlag = 0;
    m_referencePens.clear();
    m_referenceStore = nullptr;
    m_boundaryFlag = 0;
    m_boundaryPen = Pen { PS_SOLID, 1, 0 };
    m_background = kDcBackground;
    m_clipRegion.DeleteObject();
}

void CXyDraw::Setup(const std::vector<int>& seriesChannels, const SCALE_RANGE& xRange,
    const std::vector<SCALE_RANGE>& yRanges, const RECT& plot, const std::vector<RECT>& clipRects,
    const std::vector<RECT>& axisRects, COLORREF background, int xChannel)
{
    Allocate(static_cast<int>(seriesChannels.size()));
    m_plot = plot;
    m_background = background;
    m_xChannel = xChannel;
    m_xRange = xRange;
    m_xLinearLower = xRange.Lower;
    if (IsLogarithmic(m_xRange))
        ToLogRange(m_xRange);
    UpdateXScale();
    for (std::size_t i = 0; i < seriesChannels.size(); ++i) {
        m_seriesChannels[i] = seriesChannels[i];
        m_yRanges[i] = i < yRanges.size() ? yRanges[i] : SCALE_RANGE {};
        m_yLinearLower[i] = m_yRanges[i].Lower;
        if (IsLogarithmic(m_yRanges[i]))
            ToLogRange(m_yRanges[i]);
        SetSeriesAreas(static_cast<int>(i), EntryOr(clipRects, i), EntryOr(axisRects, i));
    }
    m_ready = TRUE;
}

void CXyDraw::Release()
{
    m_ready = FALSE;
    m_clipRegion.DeleteObject();
    m_tracePens.Clear();
}

// A plot without width has no X scale: nothing is placed on it.
void CXyDraw::UpdateXScale()
{
    const LONG width = m_plot.right - m_plot.left;
    m_xPerPixel = width > 0 ? PerPixel(std::fabs(m_xRange.Upper - m_xRange.Lower), width) : 0.0;
}

int CXyDraw::ValueToX(double x) const
{
    return ColumnOf(x);
}

int CXyDraw::ValueToY(int series, double y) const
{
    return IsSeries(series) ? RowOf(static_cast<std::size_t>(series), y) : 0;
}

int CXyDraw::RecordToY(CDataMem& store, INT64 record, int series) const
{
    if (!IsSeries(series))
        return 0;
    const auto at = static_cast<std::size_t>(series);
    return RowOf(at, store.GetValue(record, m_seriesChannels[at]));
}

int CXyDraw::ColumnOf(double x) const
{
    return ColumnMapping().PixelOf(x);
}

int CXyDraw::RowOf(std::size_t series, double y) const
{
    return RowMapping(series).PixelOf(y);
}

// A value of 0 or less on a log axis lies at the configured lower limit, or at the left edge when that is
// no positive value either.
XyAxisMapping CXyDraw::ColumnMapping() const
{
    const LONG width = m_plot.right - m_plot.left;
    const double margin = kFarPlots * width;
    XyAxisMapping::Pixels pixels;
    pixels.origin = m_plot.left;
    pixels.low = m_plot.left - margin;
    pixels.high = m_plot.right + margin;
    pixels.noValue = m_plot.right + width;
    pixels.nonPositive = m_plot.left;
    pixels.noScale = m_plot.left;
    return XyAxisMapping(
        XyAxisMapping::Scale { m_xRange.Lower, m_xPerPixel, IsLogarithmic(m_xRange), m_xLinearLower }, pixels);
}

XyAxisMapping CXyDraw::RowMapping(std::size_t series) const
{
    const RECT& axis = m_axisRects[series];
    const double margin = std::fabs(kFarPlots * (m_plot.bottom - m_plot.top));
    XyAxisMapping::Pixels pixels;
    pixels.origin = axis.bottom;
    pixels.downward = true;
    pixels.low = m_plot.top - margin;
    pixels.high = m_plot.bottom + margin;
    const auto held = [&pixels](LONG row) {
        return static_cast<int>(std::clamp(static_cast<double>(row), pixels.low, pixels.high));
    };
    pixels.noValue = held(axis.top - (axis.bottom - axis.top));
    pixels.nonPositive = held(axis.bottom);
    pixels.noScale = held(axis.bottom);
    const SCALE_RANGE& range = m_yRanges[series];
    return XyAxisMapping(
        XyAxisMapping::Scale { range.Lower, m_yPerPixel[series], IsLogarithmic(range), m_yLinearLower[series] },
        pixels);
}

void CXyDraw::SetSeriesAreas(int series, const RECT& clipRect, const RECT& axisRect)
{
    if (!IsSeries(series))
        return;
    const auto at = static_cast<std::size_t>(series);
    m_clipRects[at] = clipRect;
    m_axisRects[at] = axisRect;
    UpdateXScale();
    m_yPerPixel[at] = PerPixel(m_yRanges[at].Upper - m_yRanges[at].Lower, axisRect.bottom - axisRect.top);
}

void CXyDraw::SetSeriesPen(int series, int style, int width, COLORREF color)
{
    if (IsSeries(series))
        m_seriesPens[static_cast<std::size_t>(series)] = Pen { style, width, color };
}

void CXyDraw::SetSeriesVisible(int series, int flag)
{
    if (IsSeries(series))
        m_visible[static_cast<std::size_t>(series)] = flag;
}

void CXyDraw::SetSeriesBold(int series, int flag)
{
    if (IsSeries(series))
        m_emphasis[static_cast<std::size_t>(series)] = flag;
}

void CXyDraw::SetGridStyle(int series, int flag, int style, int width, COLORREF color)
{
    if (!IsSeries(series))
        return;
    m_gridFlags[static_cast<std::size_t>(series)] = flag;
    m_gridPens[static_cast<std::size_t>(series)] = Pen { style, width, color };
}

void CXyDraw::BuildXGrid(double step)
{
    if (step > 0)
        m_xGridStep = step;
    m_xGridColumns.clear();
    if (!(m_xGridStep > 0) || !HasXScale())
        return;
    const double count = std::trunc(std::fabs(m_xRange.Upper - m_xRange.Lower) / m_xGridStep + 0.5);
    if (IsTooDense(count, m_plot.right - m_plot.left))
        return;
    if (IsLogarithmic(m_xRange))
        BuildLogXGrid(count);
    else
        BuildLinearXGrid(count);
}

// Neither end of the axis gets a column.
void CXyDraw::BuildLinearXGrid(double count)
{
    for (double k = 1; k < count; ++k)
        m_xGridColumns.push_back(Truncated(std::fabs(k * m_xGridStep) / m_xPerPixel) + m_plot.left);
}

// Decade i lies i decades right of the left edge, whatever the lower limit: nine minor columns, then its
// major one.
void CXyDraw::BuildLogXGrid(double count)
{
    if (std::fmod(m_xRange.Upper, 1.0) > kWholeDecade)
        ++count;
    for (double i = 0; i < count; ++i) {
        const double decade = std::pow(10.0, i);
        for (int j = 1; j <= 9; ++j)
            m_xGridColumns.push_back(Truncated(std::log10((1 + j) * decade) / m_xPerPixel) + m_plot.left);
        if (i > 0)
            m_xGridColumns.push_back(Truncated(std::fabs(i * m_xGridStep) / m_xPerPixel) + m_plot.left);
    }
}

void CXyDraw::BuildYGrid(int series, double step, double span)
{
    if (!IsSeries(series))
        return;
    const auto at = static_cast<std::size_t>(series);
    m_yGridSteps[at] = step;
    m_yGridSpans[at] = span;
    m_yGridRows[at].clear();
    if (!(std::fabs(step) > 0) || !(std::fabs(span) > 0) || m_axisRects[at].bottom == m_axisRects[at].top)
        return;
    if (IsLogarithmic(m_yRanges[at]))
        BuildLogYGrid(at);
    else
        BuildLinearYGrid(at, step, span);
}

// Both ends of the span get a row.
void CXyDraw::BuildLinearYGrid(std::size_t series, double step, double span)
{
    const RECT& axis = m_axisRects[series];
    const double count = std::trunc(std::fabs(span) / std::fabs(step));
    if (IsTooDense(count, axis.bottom - axis.top))
        return;
    const double unit = span / (axis.bottom - axis.top);
    for (double k = 0; k <= count; ++k)
        m_yGridRows[series].push_back(axis.bottom - Truncated(std::fabs(step) * k / unit));
}

// Decade i lies i decades above the band bottom: its nine minor rows first, then its major one.
void CXyDraw::BuildLogYGrid(std::size_t series)
{
    const RECT& axis = m_axisRects[series];
    const SCALE_RANGE& range = m_yRanges[series];
    const double decades = range.Upper - range.Lower;
    if (!std::isfinite(decades) || decades == 0)
        return;
    double count = std::trunc(decades);
    if (std::fmod(range.Upper, 1.0) > kWholeDecade)
        ++count;
    if (IsTooDense(count, axis.bottom - axis.top))
        return;
    const double unit = decades / (axis.bottom - axis.top);
    for (double i = 0; i <= count; ++i) {
        const double decade = std::pow(10.0, i);
        for (int j = 1; j <= 9; ++j)
            m_yGridRows[series].push_back(axis.bottom - Truncated(std::log10((1 + j) * decade) / unit));
        m_yGridRows[series].push_back(axis.bottom - Truncated(i / unit));
    }
}

void CXyDraw::SetReference(int flag, CDataMem* store)
{
    m_referenceFlag = flag;
    m_referenceStore = store;
}

void CXyDraw::SetReferencePen(int series, int style, int width, COLORREF color)
{
    if (IsSeries(series))
        m_referencePens[static_cast<std::size_t>(series)] = Pen { style, width, color };
}

void CXyDraw::SetBoundaryStyle(int flag, int style, int width, COLORREF color)
{
    m_boundaryFlag = flag;
    m_boundaryPen = Pen { style, width, color };
}

void CXyDraw::SetClipRegion(win::CDC*, const win::CRgn* region)
{
    m_clipRegion.DeleteObject();
    if (region != nullptr && region->GetSafeHandle() != nullptr) {
        m_clipRegion.CreateRectRgn(0, 0, 0, 0);
        m_clipRegion.CopyRgn(region);
    }
}

double CXyDraw::GetYUnitsPerPixel(int series) const
{
    return IsSeries(series) ? m_yPerPixel[static_cast<std::size_t>(series)] : 0.0;
}

CXyDraw::Pen CXyDraw::GetSeriesPen(int series) const
{
    return IsSeries(series) ? m_seriesPens[static_cast<std::size_t>(series)] : Pen {};
}

int CXyDraw::GetSeriesVisible(int series) const
{
    return IsSeries(series) ? m_visible[static_cast<std::size_t>(series)] : 0;
}

const std::vector<int>& CXyDraw::GetYGridRows(int series) const
{
    static const std::vector<int> none;
    return IsSeries(series) ? m_yGridRows[static_cast<std::size_t>(series)] : none;
}

BOOL CXyDraw::GetLastPoint(int series, POINT& point) const
{
    if (!IsSeries(series) || m_last.flags[static_cast<std::size_t>(series)] == 0)
        return FALSE;
    const auto at = static_cast<std::size_t>(series);
    point = POINT { m_last.x[at], m_last.y[at] };
    return TRUE;
}
