#pragma once
// The lines that cross the saturation dome horizontally: the isotherms of
// the p-h chart and the isobars of the T-s chart. Below its critical value
// a line has an upper branch (the liquid of an isotherm, the vapour of an
// isobar) walked up from its saturated state, and a lower branch walked down
// to the chart's bottom from the other saturated state and put in front, so
// that the polyline runs bottom to top across the dome; above it the line is
// one walk from the bottom to the top. Each line is sampled at whole pixels
// of the Y axis.

class CMolObj;
class CRefPropObj;
class MolBuildContext;
struct MolLine;

class MolCrossingLines {
public:
    MolCrossingLines(CMolObj& chart, CRefPropObj& service);

    // Also the ends of each isotherm's two-phase part.
    void IsothermsPH();
    void IsobarsTS();

private:
    struct Rules;
    struct Point {
        double x;
        double y;
    };

    void Build(const Rules& rules);
    void Line(MolBuildContext& context, const Rules& rules, int index, double value);
    // false: the line ends here.
    bool TwoPhase(
        MolBuildContext& context, const Rules& rules, int index, double value, double lo, double hi, const MolLine& line);
    bool AboveCritical(
        MolBuildContext& context, const Rules& rules, int index, double value, double lo, double hi, const MolLine& line);
    void AddCrossing(const Rules& rules, const Point& point);

    CMolObj& m_chart;
    CRefPropObj& m_service;
};
