#pragma once
// The lines of constant density of the T-s chart: each walked up the
// temperature axis from its saturated state (or the chart's bottom) to the
// fluid's highest temperature.

class CMolObj;
class CRefPropObj;
class MolBuildContext;

class MolIsoDensityTsLines {
public:
    MolIsoDensityTsLines(CMolObj& chart, CRefPropObj& service);

    void IsoDensityTS();

private:
    void Line(const MolBuildContext& context, int index, double density);

    CMolObj& m_chart;
    CRefPropObj& m_service;
};
