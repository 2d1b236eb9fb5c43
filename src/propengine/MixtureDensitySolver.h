#pragma once
// The density of a mixture's phase at (T, p, x): Newton from a guess, else a
// scan along the isotherm from the dilute gas up (vapour) or from a dense
// liquid down (liquid) to the first crossing of p on a rising branch, so the
// root is never one of the unstable branch.

#include "propengine/DensitySolver.h"
#include "propengine/MixtureModel.h"

namespace propengine {

class MixtureDensitySolver {
public:
    explicit MixtureDensitySolver(const MixtureModel& model) : model_(model) {}

    // Throws PropertyError (no density root) when the phase has none at (T, p).
    double Solve(double T, double p, const Composition& x, Phase phase, double guess = 0) const;

private:
    bool Newton(double T, double p, const Composition& x, double& D) const;
    double InBracket(double T, double p, const Composition& x, double lo, double hi) const;
    double Scan(double T, double p, const Composition& x, Phase phase) const;

    const MixtureModel& model_;
};

} // namespace propengine
