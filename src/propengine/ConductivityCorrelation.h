#pragma once
// A fluid's thermal conductivity as the sum of its model's parts, in
// W/(m K): lambda = lambda0 + lambda_r + lambda_c, with
//   ratio_of_polynomials  lambda0 = sum A Tr^n / sum B Tr^m, Tr = T/T_reducing
//   eta0_and_poly         lambda0 = A_0 eta0 + sum_(i>=1) A_i tau^t_i, tau = T_r/T (eta0 in uPa s)
//   polynomial            lambda_r = sum B tau^t delta^d, tau = T_reducing/T, delta = D M/rhomass_reducing
//   polynomial_and_exponential  lambda_r = sum A tau^t delta^d exp(-gamma delta^l), the equation's reducing state
// (the critical enhancement is CriticalEnhancement's).

#include "propengine/PureFluid.h"

namespace propengine {

class ConductivityCorrelation {
public:
    explicit ConductivityCorrelation(const PureFluid& fluid);

    // eta0: the dilute-gas viscosity at T; PropertyError 181 for a part the
    // data do not give.
    double Dilute(double T, double eta0) const;
    double Residual(double T, double D) const;
    bool NeedsDiluteViscosity() const;

private:
    const PureFluid& fluid_;
    const ModelPart* dilute_;
    const ModelPart* residual_;
};

} // namespace propengine
