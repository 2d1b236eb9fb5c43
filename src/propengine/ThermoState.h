#pragma once
// The properties of one single-phase state (T, D), in the library's units.

#include "propengine/HelmholtzDerivatives.h"

namespace propengine {

struct ThermoState {
    double T = 0;
    double D = 0;
    double p = 0;
    double e = 0;
    double h = 0;
    double s = 0;
    double g = 0;
    double cv = 0;
    double cp = 0;
    double w = 0;
    double hjt = 0;
    double dpdD = 0;
    double dpdT = 0;
};

// The state of a fluid or mixture from its ideal and residual Helmholtz
// energies (scaled derivatives), gas constant and molar mass (g/mol).
ThermoState StateOf(double T, double D, double R, double molarMass, const HelmholtzDerivatives& o,
    const HelmholtzDerivatives& r);

} // namespace propengine
