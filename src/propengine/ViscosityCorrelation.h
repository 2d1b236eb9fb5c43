#pragma once
// A fluid's viscosity as the sum of its model's parts, in uPa s:
// eta = eta0 + eta0 B_eta D + d_eta, with
//   Rainwater-Friend B_eta = N_A sigma^3 sum b T*^t
//   modified Batschinski-Hildebrand, tau = T_reduce/T, delta = D/D_reduce:
//     d_eta = sum a delta^d1 tau^t1 exp(gamma delta^l) + F (1/(delta0 - delta) - 1/delta0),
//     F = sum f delta^d2 tau^t2, delta0 = sum g tau^h / sum p tau^q.
// A corresponding-states model has no residual part of its own.

#include "propengine/DiluteViscosity.h"

namespace propengine {

class ViscosityCorrelation {
public:
    explicit ViscosityCorrelation(const FluidData& fluid);

    double Dilute(double T) const { return dilute_.At(T); }
    // The initial-density and higher-order parts; PropertyError 181 for a
    // part the data do not give.
    double Residual(double T, double D) const;
    double At(double T, double D) const { return Dilute(T) + Residual(T, D); }

private:
    double InitialDensity(double T, double D) const;
    double HigherOrder(double T, double D) const;

    const FluidData& fluid_;
    DiluteViscosity dilute_;
    const ModelPart* initial_ = nullptr;
    const ModelPart* higher_ = nullptr;
};

} // namespace propengine
