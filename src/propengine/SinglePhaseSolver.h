#pragma once
// Single-phase states from two properties: Newton in (T, D) with a line
// search, and one-dimensional searches in T along an isobar or an isochore.

#include "propengine/FlashResult.h"
#include "propengine/PureFluid.h"

namespace propengine {

class SinglePhaseSolver {
public:
    explicit SinglePhaseSolver(const PureFluid& fluid) : fluid_(fluid) {}

    static double Value(const ThermoState& state, Caloric kind);

    // p(T, D) = p and X(T, D) = value from (T, D); false when it does not
    // converge or leaves T in [Tlo, Thi].
    bool NewtonPressure(double p, Caloric kind, double value, double& T, double& D, double Tlo, double Thi) const;

    // T in [lo, hi] on the isobar p (densities of the phase given) with X = value.
    double OnIsobar(double p, Caloric kind, double value, double lo, double hi, bool liquid) const;
    // T in [lo, hi] on the isochore D with X = value.
    double OnIsochore(double D, Caloric kind, double value, double lo, double hi) const;
    // D in [lo, hi] on the isotherm T with s(T, D) = s (s falls with D).
    double EntropyOnIsotherm(double T, double s, double lo, double hi) const;
    // T in [lo, hi] on the isochore D with p(T, D) = p.
    double PressureOnIsochore(double D, double p, double lo, double hi) const;

private:
    const PureFluid& fluid_;
};

} // namespace propengine
