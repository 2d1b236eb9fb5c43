#include "propengine/MixtureTransport.h"

#include <cmath>

namespace propengine {

MixtureTransport::MixtureTransport(const MixtureModel& model, const std::vector<const FluidData*>& references)
    : model_(model)
{
    for (size_t i = 0; i < model.Count(); ++i)
        components_.push_back(std::make_unique<FluidTransport>(model.Component(i), references[i]));
}

MixtureTransport::~MixtureTransport() = default;

// The components' critical points are their equations' reducing states.
MixtureTransport::OneFluid MixtureTransport::CriticalOf(const Composition& x) const
{
    double V = 0, TV = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        for (size_t j = 0; j < components_.size(); ++j) {
            const double weight = x[i] * x[j];
            if (weight == 0)
                continue;
            const FluidData& a = model_.Component(i).Data();
            const FluidData& b = model_.Component(j).Data();
            const double Vij = std::pow(std::cbrt(1 / a.reducingD) + std::cbrt(1 / b.reducingD), 3) / 8;
            V += weight * Vij;
            TV += weight * std::sqrt(a.reducingT * b.reducingT) * Vij;
        }
    }
    return OneFluid { TV / V, V };
}

TransportValues MixtureTransport::At(double T, double D, const Composition& x) const
{
    const OneFluid critical = CriticalOf(x);
    const double M = model_.MolarMass(x);
    TransportValues mixture;
    bool noViscosity = false, noConductivity = false;
    for (size_t k = 0; k < components_.size(); ++k) {
        if (x[k] == 0)
            continue;
        const FluidData& data = model_.Component(k).Data();
        const double f = critical.T / data.reducingT;
        const double h = data.reducingD * critical.V;
        const TransportValues one = components_[k]->At(T / f, D * h);
        const double scale = std::sqrt(f) * std::pow(h, -2.0 / 3);
        const double mass = std::sqrt(M / model_.Component(k).MolarMass());
        const double internal = one.tcxInternal == 0 ? 0 : components_[k]->InternalConductivity(T);
        mixture.eta += x[k] * one.eta * scale * mass;
        mixture.tcx += x[k] * ((one.tcx - one.tcxInternal) * scale / mass + internal);
        mixture.tcxInternal += x[k] * internal;
        // An output a component cannot give is 0 beside its error.
        if (one.code > 0) {
            noViscosity = noViscosity || one.eta == 0;
            noConductivity = noConductivity || one.tcx == 0;
        }
        if (one.code != 0 && mixture.code <= 0 && (one.code > 0 || mixture.code == 0)) {
            mixture.code = one.code;
            mixture.text = one.text;
        }
    }
    if (noViscosity)
        mixture.eta = 0;
    if (noConductivity)
        mixture.tcx = mixture.tcxInternal = 0;
    return mixture;
}

} // namespace propengine
