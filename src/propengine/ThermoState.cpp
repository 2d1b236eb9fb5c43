#include "propengine/ThermoState.h"

#include <cmath>

namespace propengine {

ThermoState StateOf(double T, double D, double R, double molarMass, const HelmholtzDerivatives& o,
    const HelmholtzDerivatives& r)
{
    const double RT = R * T;
    const double tt = o.tt + r.tt;
    const double x = 1 + r.d - r.dt;
    const double y = 1 + 2 * r.d + r.dd;
    ThermoState state;
    state.T = T;
    state.D = D;
    state.p = D * RT * (1 + r.d);
    state.e = RT * (o.t + r.t);
    state.h = RT * (1 + o.t + r.t + r.d);
    state.s = R * (o.t + r.t - o.a - r.a);
    state.g = RT * (1 + o.a + r.a + r.d);
    state.cv = -R * tt;
    state.cp = state.cv + R * x * x / y;
    const double w2 = RT / (molarMass / 1000) * (y - x * x / tt);
    state.w = w2 > 0 ? std::sqrt(w2) : 0;
    state.hjt = -(r.d + r.dd + r.dt) / ((x * x - tt * y) * R * D);
    state.dpdD = RT * y;
    state.dpdT = D * R * x;
    return state;
}

} // namespace propengine
