#pragma once
// A fluid's sublimation line, one part over T_min..T_max, p in kPa:
//   exponential_in_Tr     ln(p/p_0) = (T_0/T) sum a theta^t, theta = T/T_0
//   exponential_in_Theta  ln(p/p_0) = (T_0/T) sum a theta^t, theta = 1 - T/T_0
// (the forms of the water release and of the CO2 equation of state).

#include "propengine/FluidData.h"

#include <vector>

namespace propengine {

class SublimationLine {
public:
    explicit SublimationLine(std::vector<ModelPart> parts);

    bool Present() const { return !parts_.empty(); }
    // PropertyError outside T_min..T_max or without a line.
    double Pressure(double T) const;
    // The temperature of p, by Newton on ln p kept inside the range.
    double Temperature(double p) const;

private:
    double LogPressure(double T, double& slope) const;
    void RequireLine() const;

    std::vector<ModelPart> parts_;
    double Tlow_ = 0;
    double Thigh_ = 0;
};

} // namespace propengine
