#include "propengine/SaturationSolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace propengine {

namespace {

// The last stretch below Tc, where both phases differ too little for Newton.
constexpr double kNearCritical = 1e-4;


} // namespace

void SaturationSolver::RequireTemperatureInDome(double T) const
{
    const double Tc = fluid_.DomeTc();
    if (!(T >= fluid_.Data().Tmin * (1 - 1e-12)))
        throw PropertyError(kRefpropBelowTmin,
            "temperature " + ErrorNumber(T) + " K is below the lowest saturation temperature " + ErrorNumber(fluid_.Data().Tmin) + " K");
    if (T > Tc * (1 + 1e-12))
        throw PropertyError(kRefpropAboveTc, "temperature " + ErrorNumber(T) + " K is above the critical temperature " + ErrorNumber(Tc) + " K");
}

void SaturationSolver::RequirePressureInDome(double p) const
{
    const double pc = fluid_.DomePc();
    if (!(p > 0) || !std::isfinite(p))
        throw PropertyError(kRefpropInputOutOfRange, "pressure must be positive");
    if (p > pc * (1 + 1e-12))
        throw PropertyError(kRefpropAbovePc, "pressure " + ErrorNumber(p) + " kPa is above the critical pressure " + ErrorNumber(pc) + " kPa");
    const double pmin = fluid_.LowestSaturationPressure();
    if (p < pmin * (1 - 1e-12))
        throw PropertyError(kRefpropBelowPmin,
            "pressure " + ErrorNumber(p) + " kPa is below the saturation pressure at Tmin, " + ErrorNumber(pmin) + " kPa");
}

SaturationState SaturationSolver::LineAtTemperature(double T, int kph) const
{
    if (!fluid_.Glides())
        return AtTemperature(T);
    RequireTemperatureInDome(T);
    if (T >= fluid_.DomeTc() * (1 - 1e-12)) {
        const GlideEnds top = glide_.AtTemperature(T);
        return { top.Tl, top.pl, top.Dl, top.Dv };
    }
    const double p = kph == 2 ? fluid_.DewPressure(T) : fluid_.BubblePressure(T);
    return { T, p, glide_.LiquidDensity(T, p), glide_.VaporDensity(T, p) };
}

SaturationState SaturationSolver::LineAtPressure(double p, int kph) const
{
    if (!fluid_.Glides())
        return AtPressure(p);
    RequirePressureInDome(p);
    if (p >= fluid_.DomePc() * (1 - 1e-12)) {
        const GlideEnds top = glide_.AtPressure(p);
        return { top.Tl, top.pl, top.Dl, top.Dv };
    }
    const double T = kph == 2 ? glide_.DewTemperature(p) : glide_.BubbleTemperature(p);
    return { T, p, glide_.LiquidDensity(T, p), glide_.VaporDensity(T, p) };
}

SaturationState SaturationSolver::AtTemperature(double T) const
{
    RequireTemperatureInDome(T);
    if (fluid_.Glides()) {
        const GlideEnds ends = glide_.AtTemperature(T);
        return { T, ends.pl, ends.Dl, ends.Dv };
    }
    const double Tc = fluid_.Tc();
    if (T >= Tc * (1 - 1e-12))
        return { T, fluid_.pc(), fluid_.Dc(), fluid_.Dc() };
    double Dl = fluid_.AncillaryLiquidDensity(T);
    double Dv = fluid_.AncillaryVaporDensity(T);
    if (T < Tc * (1 - kNearCritical)) {
        if (NewtonAtTemperature(T, Dl, Dv))
            return { T, fluid_.Pressure(T, Dv), Dl, Dv };
        // Where the density ancillaries are poor: the densities of both
        // phases at the ancillary pressure.
        try {
            const double p = fluid_.AncillaryPressure(T);
            Dl = densities_.Solve(T, p, Phase::Liquid);
            Dv = densities_.Solve(T, p, Phase::Vapor);
            if (NewtonAtTemperature(T, Dl, Dv))
                return { T, fluid_.Pressure(T, Dv), Dl, Dv };
        } catch (const PropertyError&) {
        }
    }
    return BisectAtTemperature(T);
}

// Newton on (Dl, Dv) for p(Dl) = p(Dv) and g(Dl) = g(Dv), the step halved
// while it would leave 0 < Dv < Dl.
bool SaturationSolver::NewtonAtTemperature(double T, double& Dl, double& Dv) const
{
    if (!(Dl > Dv && Dv > 0))
        return false;
    const double RT = fluid_.R() * T;
    double lastStep = 1;
    for (int iteration = 0; iteration < 40; ++iteration) {
        double pl, sl, gl, pv, sv, gv;
        fluid_.PressureGibbs(T, Dl, pl, sl, gl);
        fluid_.PressureGibbs(T, Dv, pv, sv, gv);
        const double f1 = (pl - pv) / RT;
        const double f2 = gl - gv;
        const double a = sl / RT, b = -sv / RT, c = sl / (RT * Dl), d = -sv / (RT * Dv);
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0 || !std::isfinite(f1 + f2))
            return false;
        double stepL = (f1 * d - b * f2) / det;
        double stepV = (a * f2 - c * f1) / det;
        while (!(Dl - stepL > Dv - stepV && Dv - stepV > 0)) {
            stepL *= 0.5;
            stepV *= 0.5;
            if (std::abs(stepV) < 1e-300)
                return false;
        }
        Dl -= stepL;
        Dv -= stepV;
        // Done at the step size the rounding of the liquid pressure allows:
        // when the steps stop shrinking.
        const double step = std::max(std::abs(stepL) / Dl, std::abs(stepV) / Dv);
        if (step <= 1e-13 || (step < 1e-8 && step > 0.25 * lastStep))
            return sl > 0 && sv > 0 && Dl > Dv * (1 + 1e-9);
        lastStep = step;
    }
    return false;
}

// Between the spinodal pressures each phase has one density; the Gibbs
// energy difference changes sign once there, at the saturation pressure.
SaturationState SaturationSolver::BisectAtTemperature(double T) const
{
    const double Dc = fluid_.Dc();
    const double vaporSpinodal = densities_.Spinodal(T, 0, Dc);
    const double liquidSpinodal = densities_.Spinodal(T, Dc, 1.5 * Dc);
    double lo = std::max(fluid_.Pressure(T, liquidSpinodal), 1e-300);
    double hi = fluid_.Pressure(T, vaporSpinodal);
    // So close to Tc that both spinodals meet within rounding: the critical
    // state at this temperature is the limit.
    if (!(hi > lo))
        return { T, fluid_.Pressure(T, Dc), Dc, Dc };
    SaturationState state { T, 0, 0, 0 };
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double p = 0.5 * (lo + hi);
        const double Dl = densities_.LiquidAbove(T, p, liquidSpinodal);
        const double Dv = densities_.SolveInBracket(T, p, 0, vaporSpinodal, 0.5 * vaporSpinodal);
        double pl, sl, gl, pv, sv, gv;
        fluid_.PressureGibbs(T, Dl, pl, sl, gl);
        fluid_.PressureGibbs(T, Dv, pv, sv, gv);
        state = { T, p, Dl, Dv };
        // g(liquid) < g(vapour): the liquid is stable, p lies above psat.
        if (gl < gv)
            hi = p;
        else
            lo = p;
        if (hi - lo <= 1e-15 * hi)
            return state;
    }
    return state;
}

SaturationState SaturationSolver::AtPressure(double p, const SaturationState* start) const
{
    if (fluid_.Glides())
        return LineAtPressure(p, 1);
    RequirePressureInDome(p);
    const double pc = fluid_.pc();
    if (p >= pc * (1 - 1e-12))
        return { fluid_.Tc(), pc, fluid_.Dc(), fluid_.Dc() };
    SaturationState state;
    if (start)
        state = *start;
    else
        state.T = std::clamp(AncillaryTemperature(p), fluid_.Data().Tmin, fluid_.Tc() * (1 - 1e-6));
    if (state.T < fluid_.Tc() * (1 - kNearCritical) && NewtonAtPressure(p, state, !start))
        return state;
    // Newton on T over the saturation at T, bisection where it strays.
    double lo = fluid_.Data().Tmin, hi = fluid_.Tc();
    double T = state.T;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const SaturationState at = AtTemperature(T);
        if (at.p < p)
            lo = T;
        else
            hi = T;
        if (std::abs(at.p - p) <= 1e-13 * p || hi - lo <= 1e-14 * hi)
            return { T, p, at.Dl, at.Dv };
        const ThermoState liquid = fluid_.State(T, at.Dl);
        const ThermoState vapor = fluid_.State(T, at.Dv);
        const double slope = (vapor.s - liquid.s) / (1 / at.Dv - 1 / at.Dl);
        double next = T - (at.p - p) / slope;
        // Every other step a bisection: the bracket shrinks even where the
        // pressures near Tc carry rounding the Newton steps would chase.
        if (!(next > lo && next < hi) || iteration % 2 == 1)
            next = 0.5 * (lo + hi);
        T = next;
    }
    throw PropertyError(kRefpropSaturationNoConvergence, "saturation at " + ErrorNumber(p) + " kPa did not converge");
}

// Newton on (T, Dl, Dv) for p(T, Dl) = p, p(T, Dv) = p, g(T, Dl) = g(T, Dv).
bool SaturationSolver::NewtonAtPressure(double p, SaturationState& state, bool ancillaryDensities) const
{
    double T = state.T;
    double Dl = ancillaryDensities ? fluid_.AncillaryLiquidDensity(T) : state.Dl;
    double Dv = ancillaryDensities ? fluid_.AncillaryVaporDensity(T) : state.Dv;
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (!(Dl > Dv && Dv > 0 && T > 0))
            return false;
        const ThermoState l = fluid_.State(T, Dl);
        const ThermoState v = fluid_.State(T, Dv);
        const double f[3] = { (l.p - p) / p, (v.p - p) / p, (l.g - v.g) / (fluid_.R() * T) };
        // Rows: derivatives by T, Dl, Dv; dg/dT|D = -s + (dp/dT)/D, dg/dD|T = (dp/dD)/D.
        const double RT = fluid_.R() * T;
        const double J[3][3] = {
            { l.dpdT / p, l.dpdD / p, 0 },
            { v.dpdT / p, 0, v.dpdD / p },
            { (-l.s + l.dpdT / Dl + v.s - v.dpdT / Dv) / RT, l.dpdD / (Dl * RT), -v.dpdD / (Dv * RT) },
        };
        const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1])
            - J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) + J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
        if (!std::isfinite(det) || det == 0)
            return false;
        auto solve = [&](int column) {
            double m[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    m[r][c] = c == column ? f[r] : J[r][c];
            return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                       + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
                / det;
        };
        double dT = solve(0), dL = solve(1), dV = solve(2);
        while (!(Dl - dL > Dv - dV && Dv - dV > 0 && T - dT > 0)) {
            dT *= 0.5;
            dL *= 0.5;
            dV *= 0.5;
            if (std::abs(dT) < 1e-300)
                return false;
        }
        T -= dT;
        Dl -= dL;
        Dv -= dV;
        if (std::abs(dT) <= 1e-14 * T && std::abs(dL) <= 1e-13 * Dl && std::abs(dV) <= 1e-13 * Dv) {
            if (!(T >= fluid_.Data().Tmin * (1 - 1e-12) && T < fluid_.Tc() && Dl > Dv * (1 + 1e-9)))
                return false;
            state = { T, p, Dl, Dv };
            return true;
        }
    }
    return false;
}

// The ancillary pressure solved for T by regula falsi (Illinois) on ln p
// against 1/T, on which it is nearly a straight line.
double SaturationSolver::AncillaryTemperature(double p) const
{
    const double target = std::log(p);
    auto f = [&](double x) { return std::log(fluid_.AncillaryPressure(1 / x)) - target; };
    double a = 1 / fluid_.Data().Tmin, b = 1 / fluid_.Tc();
    double fa = f(a), fb = f(b);
    if (!(fa < 0 && fb > 0))
        return fa >= 0 ? 1 / a : 1 / b;
    int side = 0;
    for (int iteration = 0; iteration < 60; ++iteration) {
        const double x = (a * fb - b * fa) / (fb - fa);
        const double fx = f(x);
        if (std::abs(fx) < 1e-12 || std::abs(a - b) < 1e-14 * a)
            return 1 / x;
        if ((fx < 0) == (fa < 0)) {
            a = x;
            fa = fx;
            if (side == -1)
                fb *= 0.5;
            side = -1;
        } else {
            b = x;
            fb = fx;
            if (side == 1)
                fa *= 0.5;
            side = 1;
        }
    }
    return 0.5 * (1 / a + 1 / b);
}

} // namespace propengine
