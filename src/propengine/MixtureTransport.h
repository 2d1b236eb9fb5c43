#pragma once
// A mixture's viscosity and conductivity by one-fluid corresponding states
// (Ely and Hanley; McLinden, Klein and Perkins 2000): the mixture is a fluid
// of its own molar mass M(x) whose critical point follows the van der Waals
// rules of the components'
//   V_x = sum x_i x_j (V_i^(1/3) + V_j^(1/3))^3 / 8,
//   T_x V_x = sum x_i x_j sqrt(T_i T_j) V_ij.
// Each component k serves as a reference: its own models at the conformal
// state T / f, D h (f = T_x / T_k, h = V_x / V_k), scaled by
//   F_eta = sqrt(f) h^(-2/3) sqrt(M(x) / M_k),
//   F_lambda = sqrt(f) h^(-2/3) sqrt(M_k / M(x))
// (the conductivity less its internal part, which belongs to the molecule
// and mixes by mole fraction at T), the references weighted by mole fraction.
// A component alone gives its own models back.

#include "propengine/FluidTransport.h"
#include "propengine/MixtureModel.h"

#include <memory>
#include <vector>

namespace propengine {

class MixtureTransport {
public:
    // references: for each component, its reference fluid's data or null.
    MixtureTransport(const MixtureModel& model, const std::vector<const FluidData*>& references);
    ~MixtureTransport();

    TransportValues At(double T, double D, const Composition& x) const;

private:
    struct OneFluid {
        double T = 0;
        double V = 0;
    };
    OneFluid CriticalOf(const Composition& x) const;

    const MixtureModel& model_;
    std::vector<std::unique_ptr<FluidTransport>> components_;
};

} // namespace propengine
