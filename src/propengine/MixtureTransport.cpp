#include "propengine/MixtureTransport.h"

namespace propengine {

MixtureTransport::MixtureTransport(const MixtureModel& model, const std::vector<const FluidData*>& references)
    : model_(model)
{
    for (size_t i = 0; i < model.Count(); ++i)
        components_.push_back(std::make_unique<FluidTransport>(model.Component(i), references[i]));
}

MixtureTransport::~MixtureTransport() = default;

TransportValues MixtureTransport::At(double T, double D, const Composition& x) const
{
    const MixtureModel::Reducing reducing = model_.ReducingOf(x);
    const double tau = reducing.T / T;
    const double delta = D * reducing.v;
    TransportValues mixture;
    bool noViscosity = false, noConductivity = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        const FluidData& data = model_.Component(i).Data();
        const TransportValues one = components_[i]->At(data.reducingT / tau, delta * data.reducingD);
        mixture.eta += x[i] * one.eta;
        mixture.tcx += x[i] * one.tcx;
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
        mixture.tcx = 0;
    return mixture;
}

} // namespace propengine
