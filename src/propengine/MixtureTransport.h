#pragma once
// A mixture's viscosity and conductivity: each component's at the
// mixture's reduced state, T_i = T Tr_i / Tr(x) and D_i = D Dr_i / Dr(x)
// (Tr_i, Dr_i the component's reducing state, Tr(x), Dr(x) the mixing
// rules'), combined by mole fraction.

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
    const MixtureModel& model_;
    std::vector<std::unique_ptr<FluidTransport>> components_;
};

} // namespace propengine
