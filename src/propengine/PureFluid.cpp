#include "propengine/PureFluid.h"
#include "propengine/SaturationSolver.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

Ancillary AncillaryOf(const FluidData& data, const char* name)
{
    const AncillaryData* found = data.FindAncillary(name);
    return found ? Ancillary(*found) : Ancillary();
}

} // namespace

PureFluid::PureFluid(FluidData data)
    : data_(std::move(data))
    , ideal_(data_.alpha0)
    , residual_(data_.alphar)
    , pS_(AncillaryOf(data_, "pS"))
    , pL_(AncillaryOf(data_, "pL"))
    , pV_(AncillaryOf(data_, "pV"))
    , blendPressure_(!data_.FindAncillary("pS"))
    , glides_(data_.pseudoPure && data_.FindAncillary("pL") && data_.FindAncillary("pV"))
    , rhoL_(AncillaryOf(data_, "rhoL"))
    , rhoV_(AncillaryOf(data_, "rhoV"))
{
    FindCriticalPoint();
    pmin_ = glides_ ? std::min(pL_(data_.Tmin), pV_(data_.Tmin)) : SaturationSolver(*this).AtTemperature(data_.Tmin).p;
}

HelmholtzDerivatives PureFluid::Residual(double T, double D) const
{
    return residual_.Evaluate(data_.reducingT / T, D / data_.reducingD);
}

double PureFluid::Pressure(double T, double D) const
{
    return D * R() * T * (1 + Residual(T, D).d);
}

void PureFluid::PressureSlope(double T, double D, double& p, double& dpdD) const
{
    const HelmholtzDerivatives r = Residual(T, D);
    p = D * R() * T * (1 + r.d);
    dpdD = R() * T * (1 + 2 * r.d + r.dd);
}

void PureFluid::PressureGibbs(double T, double D, double& p, double& dpdD, double& g) const
{
    const HelmholtzDerivatives r = Residual(T, D);
    p = D * R() * T * (1 + r.d);
    dpdD = R() * T * (1 + 2 * r.d + r.dd);
    g = r.a + r.d + std::log(D);
}

ThermoState PureFluid::State(double T, double D) const
{
    const double tau = data_.reducingT / T;
    const double delta = D / data_.reducingD;
    return StateOf(T, D, R(), MolarMass(), ideal_.Evaluate(tau, delta), residual_.Evaluate(tau, delta));
}

HelmholtzDerivatives PureFluid::Ideal(double T, double D) const
{
    return ideal_.Evaluate(data_.reducingT / T, D / data_.reducingD);
}

double PureFluid::AncillaryPressure(double T) const
{
    if (!blendPressure_)
        return pS_(T);
    return std::sqrt(pL_(T) * pV_(T));
}

// Newton on (T, D) for dp/dD = 0 and d2p/dD2 = 0, the second derivative by
// central differences; the data's critical point when it does not converge.
void PureFluid::FindCriticalPoint()
{
    Tc_ = data_.Tc;
    Dc_ = data_.Dc;
    pc_ = data_.pc;
    auto slopes = [&](double T, double D, double& first, double& second) {
        const double step = D * 1e-4;
        double p, slopeUp, slopeDown;
        PressureSlope(T, D, p, first);
        PressureSlope(T, D + step, p, slopeUp);
        PressureSlope(T, D - step, p, slopeDown);
        second = (slopeUp - slopeDown) / (2 * step);
    };
    double T = data_.Tc, D = data_.Dc;
    for (int iteration = 0; iteration < 60; ++iteration) {
        double f1, f2, f1T, f2T, f1D, f2D;
        slopes(T, D, f1, f2);
        const double dT = T * 1e-6, dD = D * 1e-6;
        slopes(T + dT, D, f1T, f2T);
        slopes(T, D + dD, f1D, f2D);
        const double a = (f1T - f1) / dT, b = (f1D - f1) / dD, c = (f2T - f2) / dT, d = (f2D - f2) / dD;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0)
            return;
        const double stepT = (f1 * d - b * f2) / det;
        const double stepD = (a * f2 - c * f1) / det;
        T -= stepT;
        D -= stepD;
        if (!(T > 0 && D > 0) || std::abs(T - data_.Tc) > 0.1 * data_.Tc || std::abs(D - data_.Dc) > 0.5 * data_.Dc)
            return;
        if (std::abs(stepT) < 1e-11 * T && std::abs(stepD) < 1e-8 * D) {
            Tc_ = T;
            Dc_ = D;
            pc_ = Pressure(T, D);
            return;
        }
    }
}

} // namespace propengine
