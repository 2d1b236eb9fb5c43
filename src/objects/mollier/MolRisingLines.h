#pragma once
// The isentropes and the lines of constant density of the p-h chart: each
// walked up the pressure axis from where it meets the saturation line (or,
// when that is not known, from the chart's bottom, then leaving out the
// points inside the dome) to the fluid's highest pressure, and ended where
// it leaves the chart on the right.

class CMolObj;
class CRefPropObj;
class MolBuildContext;

class MolRisingLines {
public:
    MolRisingLines(CMolObj& chart, CRefPropObj& service);

    void IsentropesPH();
    void IsoDensityPH();

private:
    struct Rules;

    void Build(const Rules& rules);
    void Line(const MolBuildContext& context, const Rules& rules, int index, double value);

    CMolObj& m_chart;
    CRefPropObj& m_service;
};
