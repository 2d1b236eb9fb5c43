#include "propengine/MixtureDensitySolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

constexpr double kDensityTolerance = 1e-13;
constexpr double kDenseLiquid = 4.5; // a reduced density above every liquid of the data
constexpr double kVaporStep = 1.1;
constexpr double kLiquidStep = 0.97;

} // namespace

double MixtureDensitySolver::Solve(double T, double p, const Composition& x, Phase phase, double guess) const
{
    double D = guess;
    if (!(guess > 0 && Newton(T, p, x, D)))
        D = Scan(T, p, x, phase);
    // A scan's step may cross the unstable branch: a root there is none.
    double pD, slope;
    model_.PressureSlope(T, D, x, pD, slope);
    if (!(slope > 0))
        throw PropertyError(kRefpropNoDensityRoot, "no stable density of the mixture at this temperature and pressure");
    return D;
}

// Only from a guess on the phase's own branch: a step that meets a falling
// pressure gives up, so the scan decides.
bool MixtureDensitySolver::Newton(double T, double p, const Composition& x, double& D) const
{
    for (int iteration = 0; iteration < 30; ++iteration) {
        double pD, slope;
        model_.PressureSlope(T, D, x, pD, slope);
        if (!(slope > 0) || !std::isfinite(pD))
            return false;
        const double step = (pD - p) / slope;
        const double next = std::clamp(D - step, 0.5 * D, 2 * D);
        if (std::abs(next - D) <= kDensityTolerance * D) {
            D = next;
            return true;
        }
        D = next;
    }
    return false;
}

double MixtureDensitySolver::InBracket(double T, double p, const Composition& x, double lo, double hi) const
{
    double D = 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 200; ++iteration) {
        double pD, slope;
        model_.PressureSlope(T, D, x, pD, slope);
        if (pD > p)
            hi = D;
        else
            lo = D;
        double next = D - (pD - p) / slope;
        if (!(slope > 0) || !(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - D) <= kDensityTolerance * D || hi - lo <= kDensityTolerance * hi)
            return next;
        D = next;
    }
    return D;
}

double MixtureDensitySolver::Scan(double T, double p, const Composition& x, Phase phase) const
{
    const double R = model_.R(x);
    const MixtureModel::Reducing reducing = model_.ReducingOf(x);
    if (phase == Phase::Vapor) {
        // Below the reducing temperature a vapour is less dense than the
        // reducing density: beyond it the equations may rise again in a
        // region of no phase at all.
        const double densest = T < reducing.T ? 1 / reducing.v : INFINITY;
        double previous = 0, previousP = 0, D = 0.5 * p / (R * T);
        for (int step = 0; step < 400; ++step) {
            double pD, slope;
            model_.PressureSlope(T, D, x, pD, slope);
            if (!(slope > 0) || !std::isfinite(pD) || pD < previousP || previous > densest)
                break;
            previousP = pD;
            if (pD >= p) {
                const double root = InBracket(T, p, x, previous, D);
                if (root > densest)
                    break;
                return root;
            }
            previous = D;
            D *= kVaporStep;
        }
        throw PropertyError(kRefpropNoDensityRoot, "no vapour density of the mixture at this temperature and pressure");
    }
    const double Dr = 1 / reducing.v;
    double D = kDenseLiquid * Dr, pD, slope;
    model_.PressureSlope(T, D, x, pD, slope);
    for (int grow = 0; grow < 20 && pD < p && slope > 0; ++grow) {
        D *= 1.1;
        model_.PressureSlope(T, D, x, pD, slope);
    }
    double previous = D;
    for (int step = 0; step < 300 && slope > 0 && std::isfinite(pD); ++step) {
        if (pD <= p)
            return InBracket(T, p, x, D, previous);
        previous = D;
        D *= kLiquidStep;
        model_.PressureSlope(T, D, x, pD, slope);
    }
    throw PropertyError(kRefpropNoDensityRoot, "no liquid density of the mixture at this temperature and pressure");
}

} // namespace propengine
