#pragma once
// Vapour-liquid equilibrium of a pure fluid (or a blend's pseudo-pure
// equation): equal pressure and equal Gibbs energy in both phases.

#include "propengine/DensitySolver.h"
#include "propengine/PureFluid.h"

namespace propengine {

struct SaturationState {
    double T = 0;
    double p = 0;
    double Dl = 0;
    double Dv = 0;
};

class SaturationSolver {
public:
    explicit SaturationSolver(const PureFluid& fluid) : fluid_(fluid), densities_(fluid) {}

    // Throws PropertyError below Tmin, above Tc or without convergence.
    SaturationState AtTemperature(double T) const;
    // Throws PropertyError below p(Tmin), above pc or without convergence;
    // Newton starts from start where one is given, else from the ancillaries.
    SaturationState AtPressure(double p, const SaturationState* start = nullptr) const;

private:
    bool NewtonAtTemperature(double T, double& Dl, double& Dv) const;
    SaturationState BisectAtTemperature(double T) const;
    bool NewtonAtPressure(double p, SaturationState& state, bool ancillaryDensities) const;
    double AncillaryTemperature(double p) const;

    const PureFluid& fluid_;
    DensitySolver densities_;
};

} // namespace propengine
