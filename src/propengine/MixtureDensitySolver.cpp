#include "propengine/MixtureDensitySolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace propengine {

namespace {

constexpr double kDensityTolerance = 1e-13;
constexpr double kDenseLiquid = 4.5; // a reduced density above every liquid of the data
constexpr double kVaporStep = 1.1;
constexpr double kLiquidStep = 0.97;
constexpr int kFastIterations = 40;
constexpr int kLiquidStartGrowth = 20;
constexpr double kLiquidStartStep = 1.1;
// The saturated-liquid estimate stands for the liquid's density only well
// below the component's critical temperature.
constexpr double kLiquidEstimateTc = 0.98;
constexpr double kSupercriticalLiquidStart = 2.5; // of the reducing density
// Rounding allowed in the tangent and chord comparisons of the branch checks;
// a liquid's pressure is a small difference of large terms, so a chord over
// less than kShortestChord of the density tells nothing of the curvature.
constexpr double kChordRounding = 1e-9;
constexpr double kShortestChord = 1e-4;
// Below this share of the reducing temperature every isotherm has its loop.
constexpr double kLoopSurely = 0.9;
// Densities (of the reducing density) where a loop's falling part would show,
// and the least slope, of RT, that counts as rising.
constexpr double kRisingSamples[] = { 0.2, 0.4, 0.6, 0.8, 1.0, 1.25, 1.5, 2.0 };
constexpr size_t kRisingOrder[] = { 4, 3, 5, 2, 6, 1, 7, 0 };
constexpr double kRisingMargin = 1e-3;

} // namespace

double MixtureDensitySolver::Solve(double T, double p, const Composition& x, Phase phase, double guess) const
{
    double D = guess;
    // Newton's last step, on a rising pressure, moved the density by rounding.
    if (guess > 0 && Newton(T, p, x, D))
        return D;
    if (!Fast(T, p, x, phase, D))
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

// The vapour's pressure is concave in the density below its spinodal, the
// liquid's convex above its own: Newton started on the phase's branch stays,
// once an iterate lies on the far side of the root (the vapour's below, the
// liquid's above), on that side and closes in on the root monotonically. An
// iterate that leaves that side, a pressure that falls with the density or a
// root whose tangent contradicts the branch's curvature shows a start off
// the branch: then false, and the scan decides.
bool MixtureDensitySolver::Fast(double T, double p, const Composition& x, Phase phase, double& root) const
{
    if (!(T > 0 && p > 0 && std::isfinite(T) && std::isfinite(p)))
        return false;
    const MixtureModel::Reducing reducing = model_.ReducingOf(x);
    const bool subcritical = T < reducing.T;
    const double Dr = 1 / reducing.v;
    if (phase == Phase::Vapor) {
        const SidedNewton vapor = FromOneSide(T, p, x, p / (model_.R(x) * T), true, subcritical ? Dr : INFINITY);
        root = vapor.root;
        if (vapor.converged && vapor.lastP / vapor.lastD >= vapor.lastSlope * (1 - kChordRounding))
            return true;
        if (subcritical || !RisesEverywhere(T, x, reducing))
            return false;
        const SidedNewton fromAbove = FromOneSide(T, p, x, LiquidStart(T, x, reducing), false, 0);
        root = fromAbove.root;
        return fromAbove.converged;
    }
    const SidedNewton liquid = FromOneSide(T, p, x, LiquidStart(T, x, reducing), false, subcritical ? Dr : 0);
    root = liquid.root;
    // Below the reducing temperature the liquid root lies above Dr, every
    // vapour root below it.
    if (liquid.converged && (subcritical || ConvexAbove(p, liquid)))
        return true;
    return OnlyRoot(T, p, x, reducing, liquid, root);
}

bool MixtureDensitySolver::OneRootAt(double T, const Composition& x) const
{
    return RisesEverywhere(T, x, model_.ReducingOf(x));
}

// Where the isotherm rises everywhere its one root is every phase's: the
// root from whichever side converged (the vapour's from the dilute gas
// within its bound).
bool MixtureDensitySolver::OnlyRoot(double T, double p, const Composition& x, const MixtureModel::Reducing& reducing,
    const SidedNewton& fromAbove, double& root) const
{
    if (!RisesEverywhere(T, x, reducing))
        return false;
    if (fromAbove.converged) {
        root = fromAbove.root;
        return true;
    }
    const SidedNewton fromBelow = FromOneSide(T, p, x, p / (model_.R(x) * T), true, INFINITY);
    root = fromBelow.root;
    return fromBelow.converged;
}

// Sampled about the reducing density, where the isotherm flattens first as
// the temperature falls towards the critical point (the likeliest samples
// first), and the least slope checked again at the vertex of the parabola
// through the least sample and its neighbours.
bool MixtureDensitySolver::RisesEverywhere(double T, const Composition& x, const MixtureModel::Reducing& reducing) const
{
    if (T < kLoopSurely * reducing.T)
        return false;
    const double Dr = 1 / reducing.v, RT = model_.R(x) * T;
    auto slopeAt = [&](double share) {
        double pD, slope;
        model_.PressureSlope(T, share * Dr, x, pD, slope);
        return std::isfinite(pD) ? slope : -INFINITY;
    };
    constexpr size_t count = std::size(kRisingSamples);
    double slopes[count];
    for (size_t i : kRisingOrder) {
        slopes[i] = slopeAt(kRisingSamples[i]);
        if (!(slopes[i] > kRisingMargin * RT))
            return false;
    }
    const size_t least = std::clamp<size_t>(std::min_element(slopes, slopes + count) - slopes, 1, count - 2);
    const double a = kRisingSamples[least - 1], b = kRisingSamples[least], c = kRisingSamples[least + 1];
    const double fa = slopes[least - 1], fb = slopes[least], fc = slopes[least + 1];
    const double denominator = (b - a) * (fb - fc) - (b - c) * (fb - fa);
    if (denominator == 0)
        return true;
    const double vertex = b - 0.5 * ((b - a) * (b - a) * (fb - fc) - (b - c) * (b - c) * (fb - fa)) / denominator;
    return !(vertex > a && vertex < c) || slopeAt(vertex) > kRisingMargin * RT;
}

// Convex above the root: the chord to the far-side start lies above the
// tangent at the root. A chord too short to tell from rounding shows nothing.
bool MixtureDensitySolver::ConvexAbove(double p, const SidedNewton& liquid)
{
    if (!(liquid.firstFarD > liquid.root * (1 + kShortestChord)))
        return false;
    return (liquid.firstFarP - p) / (liquid.firstFarD - liquid.root) >= liquid.lastSlope * (1 - kChordRounding);
}

// far side: below the root for the vapour, above it for the liquid; every
// iterate stays on the vapour's side of the bound (below it for the vapour,
// above for the liquid).
MixtureDensitySolver::SidedNewton MixtureDensitySolver::FromOneSide(
    double T, double p, const Composition& x, double D, bool vapor, double bound) const
{
    SidedNewton result;
    bool onFarSide = false;
    for (int iteration = 0; iteration < kFastIterations; ++iteration) {
        if (!(D > 0) || !std::isfinite(D) || (vapor ? D > bound : D < bound))
            return result;
        double pD, slope;
        model_.PressureSlope(T, D, x, pD, slope);
        if (!(slope > 0) || !std::isfinite(pD))
            return result;
        result.lastD = D;
        result.lastP = pD;
        result.lastSlope = slope;
        const double step = (pD - p) / slope;
        if (std::abs(step) <= kDensityTolerance * D) {
            result.root = D - step;
            result.converged = true;
            return result;
        }
        const bool farSide = vapor ? pD < p : pD > p;
        if (onFarSide && !farSide) {
            result.leftFarSide = true;
            return result;
        }
        if (farSide) {
            if (!onFarSide) {
                result.firstFarD = D;
                result.firstFarP = pD;
            }
            result.lowestFarD = D;
            onFarSide = true;
        }
        D -= step;
    }
    return result;
}

// The saturated liquids' volumes mixed by mole fraction (Amagat), where every
// present component lies well below its critical temperature; a dense start
// otherwise. Moved up to a rising pressure, where the liquid branch lies.
double MixtureDensitySolver::LiquidStart(double T, const Composition& x, const MixtureModel::Reducing& reducing) const
{
    double volume = 0;
    for (size_t i = 0; i < model_.Count() && volume >= 0; ++i) {
        if (x[i] <= 0)
            continue;
        const PureFluid& component = model_.Component(i);
        const double Dsat = T < kLiquidEstimateTc * component.Tc() ? component.AncillaryLiquidDensity(T) : NAN;
        volume = Dsat > 0 ? volume + x[i] / Dsat : -1;
    }
    double D = volume > 0 ? 1 / volume : kSupercriticalLiquidStart / reducing.v;
    for (int grow = 0; grow < kLiquidStartGrowth; ++grow) {
        double pD, slope;
        model_.PressureSlope(T, D, x, pD, slope);
        if (slope > 0 && std::isfinite(pD))
            return D;
        D *= kLiquidStartStep;
    }
    return NAN;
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
