#pragma once
// Vapour-liquid equilibrium of a mixture of overall composition z at vapour
// fraction beta (molar): the bubble point (beta 0), the dew point (beta 1)
// and the two-phase states between. Ideal-solution K-factors from the
// components' vapour pressures start successive substitution, then Newton
// on (the free variable, ln K, ln Dl, ln Dv). Near the critical region,
// where that start fails or ends with both phases nearly alike, the point is
// followed there from one found a little below.

#include "propengine/EquilibriumEquations.h"
#include "propengine/MixtureDensitySolver.h"
#include "propengine/MixtureModel.h"
#include "propengine/PropertyError.h"

namespace propengine {

class PhaseEquilibrium {
public:
    explicit PhaseEquilibrium(const MixtureModel& model) : model_(model), densities_(model) {}

    // The pressure at T (and beta); throws PropertyError 141 without
    // convergence, 142 in the critical region (both phases alike).
    MixtureSaturation AtTemperature(double T, double beta, const Composition& z,
        const MixtureSaturation* start = nullptr) const;
    // The temperature at p (and beta).
    MixtureSaturation AtPressure(double p, double beta, const Composition& z,
        const MixtureSaturation* start = nullptr) const;
    // The vapour fraction at (T, p) from start's K-factors and densities.
    MixtureSaturation AtTemperaturePressure(double T, double p, const Composition& z, MixtureSaturation start) const;

    // A component's vapour pressure: its ancillary below its critical
    // temperature, Wilson's correlation above.
    double IdealVaporPressure(size_t component, double T) const;

private:
    using Free = EquilibriumFree;

    MixtureSaturation Saturation(
        Free free, double given, double beta, const Composition& z, const MixtureSaturation* start) const;
    MixtureSaturation Confirmed(Free free, double given, double beta, const Composition& z) const;
    MixtureSaturation FromIdeal(Free free, double given, double beta, const Composition& z) const;
    MixtureSaturation FromStart(
        Free free, double given, double beta, const Composition& z, const MixtureSaturation& start) const;
    bool WithinComponentsCritical(Free free, double given) const;
    bool Anchor(Free free, double given, double beta, const Composition& z, MixtureSaturation& anchor) const;
    MixtureSaturation March(
        Free free, double given, const Composition& z, MixtureSaturation last, const PropertyError& failed) const;
    static double Given(Free free, const MixtureSaturation& state);
    MixtureSaturation IdealStart(Free free, double T, double p, double beta, const Composition& z) const;
    // Rounds of substitution; true where one moved the state by less than
    // settled (0: all rounds).
    bool Substitute(Free free, const Composition& z, MixtureSaturation& state, double settled) const;
    void SubstituteAndSolve(Free free, const Composition& z, MixtureSaturation& state, bool near) const;
    void Solve(Free free, const Composition& z, MixtureSaturation& state) const;
    // The largest |ln K| of the present components and |ln Dl/Dv|.
    static double LargestSplit(const Composition& z, const MixtureSaturation& state);
    static bool NearTrivial(const Composition& z, const MixtureSaturation& state);
    bool Newton(Free free, const Composition& z, MixtureSaturation& state) const;
    void PhaseCompositions(const Composition& z, double beta, const std::vector<double>& K, Composition& xl,
        Composition& xv, double& sumL, double& sumV) const;
    void Densities(MixtureSaturation& state) const;
    // -d ln p / d(1/T) of the components' vapour pressures (Wilson), weighted by z.
    double VaporPressureSlope(const Composition& z) const;

    const MixtureModel& model_;
    MixtureDensitySolver densities_;
};

// The vapour fraction of the Rachford-Rice equation sum z (K - 1) / (1 + beta (K - 1)) = 0,
// unbounded: below 0 or above 1 the feed is a single phase.
double RachfordRice(const Composition& z, const std::vector<double>& K);

} // namespace propengine
