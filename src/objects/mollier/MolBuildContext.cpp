#include "objects/mollier/MolBuildContext.h"

#include "core/RectGeometry.h"
#include "objects/mollier/CMolObj.h"
#include "win/kernel/TickCount.h"

#include <array>

namespace {

// By computation, for qualities 0, 1 and 2; any other quality samples as 0.
constexpr std::array<std::array<int, 3>, 7> kDistances { {
    { 20, 8, 2 },
    { 30, 10, 2 },
    { 15, 10, 5 },
    { 30, 15, 3 },
    { 30, 20, 5 },
    { 30, 20, 10 },
    { 60, 30, 10 },
} };

int DistanceOf(MolWalk walk, int quality)
{
    const auto& row = kDistances[static_cast<std::size_t>(walk)];
    return quality >= 1 && quality <= 2 ? row[static_cast<std::size_t>(quality)] : row[0];
}

} // namespace

bool MolTolerates(MolTolerance tolerance, int code)
{
    switch (tolerance) {
    case MolTolerance::SetA:
        return code == 0 || code == 1 || code == 2 || code == -1 || code == -4 || code == -5;
    case MolTolerance::SetB:
        return code == 0 || code == -1 || code == -4 || code == -5;
    case MolTolerance::Extrapolated:
        return code == 0 || code == -1;
    case MolTolerance::None:
        break;
    }
    return code == 0;
}

MolBuildContext::MolBuildContext(CMolObj& chart, CRefPropObj& service, MolWalk walk)
    : m_chart(chart)
    , m_service(service)
    , m_distance(DistanceOf(walk, chart.Quality))
{
}

int MolBuildContext::Pos(int axis, double value) const
{
    return m_chart.ValueToPixel(axis, value);
}

double MolBuildContext::Val(int axis, int position) const
{
    return m_chart.PixelToValue(axis, position);
}

bool MolBuildContext::HasPlot() const
{
    return RectGeometry::Width(m_chart.PlotRect) > 0 && RectGeometry::Height(m_chart.PlotRect) > 0;
}

MolIsoRange MolBuildContext::Family(int kind) const
{
    const MolLineStyle& style = m_chart.Lines[static_cast<std::size_t>(kind)];
    const MolIsoRange range(style.From, style.To, style.Step);
    range.LogLimit(m_chart.GetLineKindName(m_chart.Diagram, kind).c_str());
    return range;
}

void MolBuildContext::ForEachLine(const MolIsoRange& range, const std::function<void(int index, double value)>& line)
{
    if (!HasPlot()) {
        m_chart.StepProgress(range.Count(), 1);
        return;
    }
    for (int index = 0; index < range.Count(); ++index) {
        m_chart.StepProgress(1, 0);
        m_lineStart = win::GetTickCount64();
        line(index, range.Value(index));
        m_chart.StepProgress(0, 1);
    }
}

long MolBuildContext::LineMilliseconds() const
{
    return static_cast<long>(win::GetTickCount64() - m_lineStart);
}
