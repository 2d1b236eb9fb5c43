#pragma once
// The bubble and dew lines of a blend's pseudo-pure equation: the pressures
// from the blend's bubble- and dew-pressure equations, the densities from the
// equation of state at those pressures.

#include "propengine/DensitySolver.h"
#include "propengine/PureFluid.h"

namespace propengine {

// The saturated liquid (on the bubble line) and the saturated vapour (on the
// dew line) that bound the two-phase states at one temperature or one
// pressure.
struct GlideEnds {
    double Tl = 0;
    double pl = 0;
    double Dl = 0;
    double Tv = 0;
    double pv = 0;
    double Dv = 0;
};

class GlideLine {
public:
    explicit GlideLine(const PureFluid& fluid) : fluid_(fluid), densities_(fluid) {}

    // Both ends at T (bubble and dew pressure); the blend's critical point at
    // and above its Tc. Below Tmin the lines are extrapolated.
    GlideEnds AtTemperature(double T) const;
    // Both ends at p (bubble and dew temperature); the critical point at and
    // above pc.
    GlideEnds AtPressure(double p) const;
    double BubbleTemperature(double p) const;
    double DewTemperature(double p) const;
    // The density of the phase at (T, p); where the equation has no root of
    // that phase there, its other root.
    double LiquidDensity(double T, double p) const;
    double VaporDensity(double T, double p) const;

private:
    template <class Line> double Temperature(double p, Line line) const;
    GlideEnds Critical() const;

    const PureFluid& fluid_;
    DensitySolver densities_;
};

} // namespace propengine
