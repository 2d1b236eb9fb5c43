#pragma once
// What each line computation of a Mollier chart works with: the chart (its
// settings, axes, progress and stores), the property service, the sampling
// distance of the chart's quality, and the round of one line of a family:
// its progress steps and its time.

#include "objects/mollier/MolIsoRange.h"
#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>

class CMolObj;
class CRefPropObj;

// The computations by their sampling distances.
enum class MolWalk { SaturationPH, SaturationTS, IsoTP, IsentropePH, IsoVolPH, IsenthalpTS, IsoVolTS };

// The result codes a property call may answer and still count.
enum class MolTolerance {
    // 0, 1, 2, -1, -4 and -5.
    SetA,
    // 0, -1, -4 and -5.
    SetB,
    // 0 and -1.
    Extrapolated,
    // 0 alone.
    None,
};
bool MolTolerates(MolTolerance tolerance, int code);

// Axes of the chart's positions.
constexpr int kMolAxisY = 0;
constexpr int kMolAxisX = 1;

// The lowest pressure (MPa) a computation takes as a bound.
constexpr double kMolLowestPressure = 1e-6;

class MolBuildContext {
public:
    MolBuildContext(CMolObj& chart, CRefPropObj& service, MolWalk walk);

    CMolObj& Chart() const { return m_chart; }
    CRefPropObj& Service() const { return m_service; }
    // Pixels between two samples.
    int Distance() const { return m_distance; }
    int Pos(int axis, double value) const;
    double Val(int axis, int position) const;
    // Whether the plot has pixels in both directions; without, no line is computed.
    bool HasPlot() const;

    // The lines of a family (a MolLineKind) by the chart's settings, with a
    // log line when the settings give fewer than they ask for.
    MolIsoRange Family(int kind) const;
    // Runs line(k, value) for each line of the family: its progress counted
    // when it starts and refreshed when it ends, and its time taken from its
    // start. Without plot no line runs, each counted as skipped.
    void ForEachLine(const MolIsoRange& range, const std::function<void(int index, double value)>& line);
    // Milliseconds since the line began.
    long LineMilliseconds() const;

private:
    CMolObj& m_chart;
    CRefPropObj& m_service;
    int m_distance;
    UINT64 m_lineStart = 0;
};
