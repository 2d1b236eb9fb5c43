#pragma once
// Extended corresponding states: a fluid's residual viscosity and
// conductivity from a reference fluid's correlations at the conformal state
// T0 = T/f, D0 = D h psi(D/D_reducing), psi = sum a (D/D_reducing)^t (each
// property its own psi part), scaled by
//   F_eta = sqrt(f) h^(-2/3) sqrt(M/M0),  F_lambda = sqrt(f) h^(-2/3) sqrt(M0/M)
// (Klein, McLinden and Laesecke 1997; Huber, Laesecke and Perkins 2003).

#include "propengine/ConductivityCorrelation.h"
#include "propengine/ConformalState.h"
#include "propengine/ViscosityCorrelation.h"

namespace propengine {

class CorrespondingStates {
public:
    // reference: the reference fluid's data, whose own models are composite.
    CorrespondingStates(const PureFluid& target, const FluidData& reference);

    const FluidData& Reference() const { return reference_.Data(); }
    double ResidualViscosity(double T, double D, const ModelPart& psi) const;
    double ResidualConductivity(double T, double D, const ModelPart& psi) const;

private:
    struct Mapped {
        double T0;
        double D0;
        double scale;
    };
    Mapped Map(double T, double D, const ModelPart& psi) const;

    const PureFluid& target_;
    PureFluid reference_;
    ConformalState conformal_;
    ViscosityCorrelation viscosity_;
    ConductivityCorrelation conductivity_;
};

} // namespace propengine
