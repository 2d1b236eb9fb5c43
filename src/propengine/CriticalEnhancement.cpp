#include "propengine/CriticalEnhancement.h"
#include "propengine/ModelParts.h"

#include <cmath>
#include <numbers>

namespace propengine {

namespace {

constexpr double kBoltzmann = 1.380649e-23;
constexpr double kNanometre = 1e-9;
constexpr double kMicro = 1e-6;
constexpr double kPerDm3 = 1e3;  // mol/dm3 -> mol/m3

} // namespace

CriticalEnhancement::CriticalEnhancement(const PureFluid& fluid, const ModelPart& part)
    : fluid_(fluid), qD_(ValueOf(part, "qD")), zeta0_(ValueOf(part, "zeta0")), GAMMA_(ValueOf(part, "GAMMA")),
      gamma_(ValueOf(part, "gamma")), R0_(ValueOf(part, "R0")), Tref_(ValueOf(part, "T_ref")), nu_(ValueOf(part, "nu"))
{
}

double CriticalEnhancement::At(double T, double D, double eta) const
{
    if (!(D > 0) || !(eta > 0))
        return 0;
    const FluidData& data = fluid_.Data();
    const ThermoState state = fluid_.State(T, D);
    double p = 0, slopeRef = 0;
    fluid_.PressureSlope(Tref_, D, p, slopeRef);
    const double chi = data.pc * D / (data.Dc * data.Dc) * (1 / state.dpdD - Tref_ / T / slopeRef);
    if (!(chi > 0) || !std::isfinite(chi) || !(state.cp > 0))
        return 0;
    const double xi = zeta0_ * std::pow(chi / GAMMA_, nu_ / gamma_);
    const double qx = qD_ * xi;
    const double pi = std::numbers::pi;
    const double W = 2 / pi * ((state.cp - state.cv) / state.cp * std::atan(qx) + state.cv / state.cp * qx);
    const double ratio = qx * data.Dc / D;
    const double W0 = 2 / pi * (1 - std::exp(-1 / (1 / qx + ratio * ratio / 3)));
    const double enhancement = D * kPerDm3 * state.cp * R0_ * kBoltzmann * T
        / (6 * pi * eta * kMicro * xi * kNanometre) * (W - W0);
    return std::isfinite(enhancement) ? enhancement : 0;
}

} // namespace propengine
