#pragma once
// How far beyond its limits an equation is still extrapolated: down to half
// the triple-point temperature, up to twice Tmax and ten times pmax. Past
// that its numbers mean nothing, and no routine answers them.

#include "propengine/FluidData.h"

namespace propengine {

class EquationMargins {
public:
    EquationMargins(double Ttriple, double Tmax, double pmax) : Ttriple_(Ttriple), Tmax_(Tmax), pmax_(pmax) {}
    // The triple point's temperature, or Tmin where the data give none.
    static EquationMargins Of(const FluidData& data);

    // PropertyError kRefpropFarOutside past the margins (p <= 0: not checked).
    void RequireTemperature(double T) const;
    void RequirePressure(double p) const;

private:
    double Ttriple_;
    double Tmax_;
    double pmax_;
};

} // namespace propengine
