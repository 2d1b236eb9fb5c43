#pragma once
// The density of a state given by temperature and pressure: Newton in D
// inside a bracket on which the pressure rises with the density, so the
// result is never negative, never a root of the unstable branch.

#include "propengine/PureFluid.h"

namespace propengine {

enum class Phase { Liquid, Vapor };

class DensitySolver {
public:
    explicit DensitySolver(const PureFluid& fluid) : fluid_(fluid) {}

    // The root of the phase asked for; above Tc both phases are the one
    // supercritical root. Throws PropertyError when there is none.
    double Solve(double T, double p, Phase phase) const;
    double Solve(double T, double p, Phase phase, double guess) const;

    // Newton with bisection in [lo, hi], where p(lo) <= p <= p(hi).
    double SolveInBracket(double T, double p, double lo, double hi, double guess) const;

    // The liquid root above the liquid spinodal, in a bracket grown from it.
    double LiquidAbove(double T, double p, double spinodal) const;

    // The density of the spinodal (dp/dD = 0) between lo and hi, below Tc.
    double Spinodal(double T, double lo, double hi) const;

private:
    double Start(double T, double p, Phase phase) const;
    double Newton(double T, double p, Phase phase, double D) const;
    bool Bracket(double T, double p, Phase phase, double guess, double& lo, double& hi) const;

    const PureFluid& fluid_;
};

} // namespace propengine
