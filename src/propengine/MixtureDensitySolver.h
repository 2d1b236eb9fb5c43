#pragma once
// The density of a mixture's phase at (T, p, x): Newton from a guess, else
// Newton from the phase's own estimate (the ideal gas, the saturated
// liquids) checked to stay on the phase's branch, else a scan along the
// isotherm from the dilute gas up (vapour) or from a dense liquid down
// (liquid) to the first crossing of p on a rising branch, so the root is
// never one of the unstable branch.

#include "propengine/DensitySolver.h"
#include "propengine/MixtureModel.h"

namespace propengine {

class MixtureDensitySolver {
public:
    explicit MixtureDensitySolver(const MixtureModel& model) : model_(model) {}

    // Throws PropertyError (no density root) when the phase has none at (T, p).
    double Solve(double T, double p, const Composition& x, Phase phase, double guess = 0) const;

    // The root from the phase's estimate alone; false where that path cannot
    // show its root to be the phase's.
    bool Fast(double T, double p, const Composition& x, Phase phase, double& root) const;
    // The root by the scan alone.
    double Scan(double T, double p, const Composition& x, Phase phase) const;
    // Whether the isotherm's pressure rises with the density everywhere:
    // then it has one root at every pressure, every phase's.
    bool OneRootAt(double T, const Composition& x) const;

private:
    // Newton from one side of the root; what it met on the way.
    struct SidedNewton {
        bool converged = false;
        bool leftFarSide = false;
        double root = 0;
        double lastD = 0, lastP = 0, lastSlope = 0;
        double firstFarD = 0, firstFarP = 0, lowestFarD = 0;
    };
    SidedNewton FromOneSide(double T, double p, const Composition& x, double D, bool vapor, double bound) const;
    static bool ConvexAbove(double p, const SidedNewton& liquid);
    bool OnlyRoot(double T, double p, const Composition& x, const MixtureModel::Reducing& reducing,
        const SidedNewton& fromAbove, double& root) const;
    bool RisesEverywhere(double T, const Composition& x, const MixtureModel::Reducing& reducing) const;
    double LiquidStart(double T, const Composition& x, const MixtureModel::Reducing& reducing) const;
    bool Newton(double T, double p, const Composition& x, double& D) const;
    double InBracket(double T, double p, const Composition& x, double lo, double hi) const;

    const MixtureModel& model_;
};

} // namespace propengine
