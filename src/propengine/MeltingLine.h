#pragma once
// A fluid's melting line: its parts in order, each over its own temperature
// range (T_min and T_max in either order), p in kPa:
//   Simon               p = p_0 + a ((T/T_0)^c - 1)
//   polynomial_in_Tr    p = p_0 (1 + sum a ((T/T_0)^t - 1))
//   polynomial_in_Theta p = p_0 (1 + sum a (T/T_0 - 1)^t)
// Where ranges overlap (water's ices) the first part that holds T answers,
// the lowest-pressure branch.

#include "propengine/FluidData.h"

#include <vector>

namespace propengine {

class MeltingLine {
public:
    explicit MeltingLine(std::vector<ModelPart> parts);

    bool Present() const { return !parts_.empty(); }
    // PropertyError outside every part's range or without a line.
    double Pressure(double T) const;
    // The temperature of the part whose pressures hold p, by Newton on T
    // kept inside the part's range.
    double Temperature(double p) const;

private:
    struct Part {
        const ModelPart* data;
        double Tlow;
        double Thigh;
    };
    static double PressureOf(const ModelPart& part, double T, double& slope);
    void RequireLine() const;

    std::vector<ModelPart> parts_;
    std::vector<Part> ranges_;
};

} // namespace propengine
