#pragma once
// Vapour-liquid equilibrium of a pure fluid (or a blend's pseudo-pure
// equation): equal pressure and equal Gibbs energy in both phases.

#include "propengine/DensitySolver.h"
#include "propengine/GlideLine.h"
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
    explicit SaturationSolver(const PureFluid& fluid) : fluid_(fluid), densities_(fluid), glide_(fluid) {}

    // Throws PropertyError below Tmin, above Tc or without convergence.
    // A blend's pseudo-pure equation answers the two branches of its dome at
    // T: p the bubble pressure, Dl the bubble liquid's and Dv the dew
    // vapour's density.
    SaturationState AtTemperature(double T) const;
    // Throws PropertyError below p(Tmin), above pc or without convergence;
    // Newton starts from start where one is given, else from the ancillaries.
    // A blend's pseudo-pure equation answers its bubble line.
    SaturationState AtPressure(double p, const SaturationState* start = nullptr) const;
    // The state on a blend's bubble (kph 1) or dew line (kph 2): T and p of
    // that line, Dl and Dv the equation's liquid and vapour there (as a
    // mixture's bubble liquid and incipient vapour). A pure fluid has one line
    // for both.
    SaturationState LineAtTemperature(double T, int kph) const;
    SaturationState LineAtPressure(double p, int kph) const;

private:
    bool NewtonAtTemperature(double T, double& Dl, double& Dv) const;
    SaturationState BisectAtTemperature(double T) const;
    bool NewtonAtPressure(double p, SaturationState& state, bool ancillaryDensities) const;
    double AncillaryTemperature(double p) const;
    void RequireTemperatureInDome(double T) const;
    void RequirePressureInDome(double p) const;

    const PureFluid& fluid_;
    DensitySolver densities_;
    GlideLine glide_;
};

} // namespace propengine
