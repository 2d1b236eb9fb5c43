#include "propengine/DensitySolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

double DensitySolver::Start(double T, double p, Phase phase) const
{
    const double ideal = p / (fluid_.R() * T);
    if (T >= fluid_.Tc())
        return std::min(ideal, 3 * fluid_.Dc());
    if (phase == Phase::Vapor)
        return std::min(ideal, fluid_.AncillaryVaporDensity(T));
    return fluid_.AncillaryLiquidDensity(T);
}

double DensitySolver::Solve(double T, double p, Phase phase) const
{
    return Solve(T, p, phase, Start(T, p, phase));
}

double DensitySolver::Solve(double T, double p, Phase phase, double guess) const
{
    if (!(T > 0 && p > 0 && std::isfinite(T) && std::isfinite(p)))
        throw PropertyError(kRefpropInputOutOfRange, "temperature and pressure must be positive");
    if (const double D = Newton(T, p, phase, guess); D > 0)
        return D;
    double lo, hi;
    if (!Bracket(T, p, phase, guess, lo, hi))
        throw PropertyError(kRefpropNoDensityRoot, phase == Phase::Liquid ? "no liquid density at this temperature and pressure"
                                                                    : "no vapor density at this temperature and pressure");
    return SolveInBracket(T, p, lo, hi, std::clamp(guess, lo, hi));
}

// Plain Newton from the start value, 0 when it strays: a step to a negative
// density, a falling pressure, a root on the other phase's side of Dc.
double DensitySolver::Newton(double T, double p, Phase phase, double D) const
{
    const bool below = T < fluid_.Tc();
    for (int iteration = 0; iteration < 30; ++iteration) {
        double pressure, slope;
        fluid_.PressureSlope(T, D, pressure, slope);
        if (!(slope > 0) || !std::isfinite(pressure))
            return 0;
        const double step = (pressure - p) / slope;
        const double next = D - step;
        if (!(next > 0))
            return 0;
        if (std::abs(step) <= 1e-13 * D) {
            const bool side = !below || (phase == Phase::Vapor ? next < fluid_.Dc() : next > fluid_.Dc());
            return side ? next : 0;
        }
        D = next;
    }
    return 0;
}

// Vapour below Tc: from the dilute gas up to the vapour spinodal. Liquid
// below Tc: from the liquid spinodal up to a density where p exceeds the
// target. Above Tc the pressure rises everywhere.
bool DensitySolver::Bracket(double T, double p, Phase phase, double guess, double& lo, double& hi) const
{
    const double Dc = fluid_.Dc();
    double pressure, slope;
    if (T < fluid_.Tc() && phase == Phase::Vapor) {
        lo = 0;
        hi = Spinodal(T, 0, Dc);
        return fluid_.Pressure(T, hi) >= p;
    }
    lo = T < fluid_.Tc() ? Spinodal(T, Dc, std::max(guess, 1.5 * Dc)) : 0;
    if (lo > 0 && fluid_.Pressure(T, lo) > p)
        return false;
    hi = std::max({ guess, lo, Dc }) * 1.05;
    for (int grow = 0; grow < 200; ++grow) {
        fluid_.PressureSlope(T, hi, pressure, slope);
        if (pressure >= p && slope > 0)
            return true;
        lo = pressure < p && slope > 0 ? hi : lo;
        hi *= 1.1;
    }
    return false;
}

double DensitySolver::Spinodal(double T, double lo, double hi) const
{
    // The slope is positive at the low end of a vapour bracket and at the
    // high end of a liquid one; bisect to its sign change.
    double pressure, slope;
    const bool vapor = lo == 0;
    if (vapor)
        lo = 1e-12 * hi;
    fluid_.PressureSlope(T, vapor ? hi : lo, pressure, slope);
    if (slope > 0)
        return vapor ? hi : lo;
    if (!vapor) {
        for (int grow = 0; grow < 100; ++grow) {
            fluid_.PressureSlope(T, hi, pressure, slope);
            if (slope > 0)
                break;
            hi *= 1.1;
        }
    }
    for (int iteration = 0; iteration < 100 && hi - lo > 1e-15 * hi; ++iteration) {
        const double middle = 0.5 * (lo + hi);
        fluid_.PressureSlope(T, middle, pressure, slope);
        if ((slope > 0) == vapor)
            lo = middle;
        else
            hi = middle;
    }
    return vapor ? lo : hi;
}

double DensitySolver::LiquidAbove(double T, double p, double spinodal) const
{
    double lo = spinodal, hi = spinodal;
    for (int grow = 0; grow < 400; ++grow) {
        hi *= 1.01;
        if (fluid_.Pressure(T, hi) >= p)
            return SolveInBracket(T, p, lo, hi, 0.5 * (lo + hi));
        lo = hi;
    }
    throw PropertyError(kRefpropNoDensityRoot, "no liquid density at this temperature and pressure");
}

double DensitySolver::SolveInBracket(double T, double p, double lo, double hi, double guess) const
{
    double D = guess > lo && guess < hi ? guess : 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 200; ++iteration) {
        double pressure, slope;
        fluid_.PressureSlope(T, D, pressure, slope);
        const double f = pressure - p;
        if (f == 0)
            return D;
        if (f < 0)
            lo = D;
        else
            hi = D;
        double next = slope > 0 ? D - f / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - D) <= 1e-14 * D || hi - lo <= 1e-15 * hi)
            return next;
        D = next;
    }
    throw PropertyError(kRefpropNoConvergence, "the density iteration did not converge");
}

} // namespace propengine
