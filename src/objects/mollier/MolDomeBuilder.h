#pragma once
// The critical point and the saturation dome of a Mollier chart: the
// critical point with the limits of the fluid's equation of state (which
// begins the build's progress), and the saturated liquid and vapour from the
// top of the dome, or of the chart, down to the chart's bottom, with the nine
// lines of constant quality.

#include <functional>
#include <string>
#include <utility>

class CMolObj;
class CRefPropObj;
class MolBuildContext;

class MolDomeBuilder {
public:
    MolDomeBuilder(CMolObj& chart, CRefPropObj& service);

    void CriticalPointPH();
    void CriticalPointTS();
    void SaturationPH();
    void SaturationTS();

private:
    // The liquid's and the vapour's X at a level, with the call's code and message.
    using SaturatedPair = std::function<std::pair<double, double>(double y, int& code, std::string& message)>;

    // The critical point and the limits around the critical X the computation adds.
    void CriticalPoint(const std::function<void()>& criticalX);
    void ClearDome();
    // The levels from hi down to lo; the critical point first when hi is the critical level.
    void WalkDown(const MolBuildContext& context, double lo, double hi, double criticalY, double criticalX,
        const SaturatedPair& saturated);
    void AddQualityLines();

    CMolObj& m_chart;
    CRefPropObj& m_service;
};
