#pragma once
// The conformal state of extended corresponding states: the state (T0, D0)
// of a reference fluid whose residual Helmholtz energy and compressibility
// factor equal the target's at (T, D); the shape factors are f = T/T0 and
// h = D0/D. In the dilute gas both equations tend to the second virial
// coefficient and no longer fix two unknowns; where Newton finds no state
// there, the ratios of the critical points serve, the residual part they
// scale being itself of the order of the density.

#include "propengine/PureFluid.h"

namespace propengine {

struct ShapeFactors {
    double f = 1;
    double h = 1;
};

class ConformalState {
public:
    ConformalState(const PureFluid& target, const PureFluid& reference);

    // PropertyError 113 where Newton does not converge above the dilute gas.
    ShapeFactors At(double T, double D) const;

private:
    const PureFluid& target_;
    const PureFluid& reference_;
};

} // namespace propengine
