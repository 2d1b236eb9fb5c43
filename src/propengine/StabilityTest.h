#pragma once
// The tangent-plane stability test of a mixture's phase at (T, p): a
// vapour-like and a liquid-like trial phase from Wilson's K-factors, each by
// successive substitution to a stationary point of the tangent-plane
// distance; a trial whose fractions sum above 1 shows the feed to split.

#include "propengine/MixtureDensitySolver.h"
#include "propengine/MixtureModel.h"
#include "propengine/PhaseEquilibrium.h"

namespace propengine {

struct Stability {
    bool stable = true;
    // When not stable, the start of the two-phase flash.
    MixtureSaturation start;
};

class StabilityTest {
public:
    StabilityTest(const MixtureModel& model, const PhaseEquilibrium& equilibrium)
        : model_(model), equilibrium_(equilibrium), densities_(model)
    {
    }

    // feedD: the density of the feed's phase of least Gibbs energy.
    Stability Test(double T, double p, const Composition& z, double feedD) const;

private:
    struct Trial {
        bool splits = false;
        Composition w;
        double D = 0;
    };
    Trial Run(double T, double p, const Composition& z, const std::vector<double>& d, const std::vector<double>& K,
        Phase phase) const;

    const MixtureModel& model_;
    const PhaseEquilibrium& equilibrium_;
    MixtureDensitySolver densities_;
};

} // namespace propengine
