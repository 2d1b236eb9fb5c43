#include "propengine/PhaseEquilibrium.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

constexpr int kSubstitutions = 8;
constexpr int kNewtonIterations = 60;
constexpr double kConverged = 1e-13;
constexpr double kAccepted = 1e-10;
constexpr double kChordNorm = 1e-4;
constexpr double kChordGain = 8;
// A Newton that does not cut its misfit tenfold in this many iterations
// has stalled (a start beyond its reach) and gives up.
constexpr int kProgressSpan = 10;
constexpr double kProgressGain = 10;
// Both phases alike (ln K and ln Dl/Dv): the trivial solution; near it, the
// critical region where Newton fails.
constexpr double kTrivialLnK = 1e-4;
constexpr double kCriticalRegion = 0.05;
constexpr double kWilson = 5.373;
// A round of substitution that moves ln K and the free variable's balance by
// less than this starts from inside Newton's reach: the rounds left are skipped.
constexpr double kSettledChange = 1e-3;
// Where the ideal start fails, the anchors tried below the given value (a
// share of T, or of p), the march's first step (a share of the distance
// left), its growth after a good step and the failed steps it gives up after.
constexpr double kAnchorDistances[] = { 0.03, 0.08, 0.2 };
constexpr double kMarchFirstStep = 0.25;
constexpr double kMarchGrowth = 1.5;
constexpr int kMarchFailures = 4;
// The critical point extrapolated from the last two points is trusted to
// this share of its distance (the split's square bends near the end).
constexpr double kMarchEndReach = 1.5;
// A start's temperature and pressure this close (relative) to the point's
// are its own.
constexpr double kSameCondition = 1e-14;

// Gaussian elimination with partial pivoting; false when singular.
bool SolveLinear(std::vector<double>& a, std::vector<double>& b, size_t n)
{
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t row = col + 1; row < n; ++row)
            if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col]))
                pivot = row;
        if (!(std::abs(a[pivot * n + col]) > 0))
            return false;
        if (pivot != col) {
            for (size_t k = 0; k < n; ++k)
                std::swap(a[col * n + k], a[pivot * n + k]);
            std::swap(b[col], b[pivot]);
        }
        for (size_t row = col + 1; row < n; ++row) {
            const double factor = a[row * n + col] / a[col * n + col];
            for (size_t k = col; k < n; ++k)
                a[row * n + k] -= factor * a[col * n + k];
            b[row] -= factor * b[col];
        }
    }
    for (size_t col = n; col-- > 0;) {
        for (size_t k = col + 1; k < n; ++k)
            b[col] -= a[col * n + k] * b[k];
        b[col] /= a[col * n + col];
    }
    return true;
}

std::vector<double> KFactors(const MixtureSaturation& state)
{
    std::vector<double> K(state.xl.size());
    for (size_t i = 0; i < K.size(); ++i)
        K[i] = state.xl[i] > 0 && state.xv[i] > 0 ? state.xv[i] / state.xl[i] : 1;
    return K;
}

} // namespace

double RachfordRice(const Composition& z, const std::vector<double>& K)
{
    double Kmin = INFINITY, Kmax = 0;
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i] > 0) {
            Kmin = std::min(Kmin, K[i]);
            Kmax = std::max(Kmax, K[i]);
        }
    if (Kmax <= 1)
        return -1;
    if (Kmin >= 1)
        return 2;
    auto g = [&](double beta) {
        double sum = 0;
        for (size_t i = 0; i < z.size(); ++i)
            sum += z[i] * (K[i] - 1) / (1 + beta * (K[i] - 1));
        return sum;
    };
    // g falls between the asymptotes 1/(1 - Kmax) and 1/(1 - Kmin).
    double lo = 1 / (1 - Kmax), hi = 1 / (1 - Kmin);
    const double margin = 1e-12 * (hi - lo);
    lo += margin;
    hi -= margin;
    return IllinoisRoot(g, lo, hi, g(lo), g(hi), 200, 1e-15, [](double, double gx) { return std::abs(gx) < 1e-15; });
}

double PhaseEquilibrium::IdealVaporPressure(size_t component, double T) const
{
    const PureFluid& fluid = model_.Component(component);
    if (T < fluid.Tc())
        return fluid.AncillaryPressure(std::max(T, fluid.Data().Tmin)) * (T < fluid.Data().Tmin
            ? std::exp(kWilson * (1 + fluid.Data().acentric) * fluid.Tc() * (1 / fluid.Data().Tmin - 1 / T)) : 1);
    return fluid.pc() * std::exp(kWilson * (1 + fluid.Data().acentric) * (1 - fluid.Tc() / T));
}

void PhaseEquilibrium::PhaseCompositions(const Composition& z, double beta, const std::vector<double>& K,
    Composition& xl, Composition& xv, double& sumL, double& sumV) const
{
    const size_t n = z.size();
    xl.resize(n);
    xv.resize(n);
    sumL = sumV = 0;
    for (size_t i = 0; i < n; ++i) {
        xl[i] = z[i] / (1 + beta * (K[i] - 1));
        xv[i] = K[i] * xl[i];
        sumL += xl[i];
        sumV += xv[i];
    }
    for (size_t i = 0; i < n; ++i) {
        xl[i] /= sumL;
        xv[i] /= sumV;
    }
}

void PhaseEquilibrium::Densities(MixtureSaturation& state) const
{
    try {
        state.Dl = densities_.Solve(state.T, state.p, state.xl, Phase::Liquid, state.Dl);
    } catch (const PropertyError&) {
        state.Dl = 2.5 / model_.ReducingOf(state.xl).v;
    }
    try {
        state.Dv = densities_.Solve(state.T, state.p, state.xv, Phase::Vapor, state.Dv);
    } catch (const PropertyError&) {
        state.Dv = state.p / (model_.R(state.xv) * state.T);
    }
}

MixtureSaturation PhaseEquilibrium::IdealStart(Free free, double T, double p, double beta, const Composition& z) const
{
    const size_t n = z.size();
    auto idealPressure = [&](double t) {
        double bubble = 0, dew = 0;
        for (size_t i = 0; i < n; ++i) {
            const double ps = IdealVaporPressure(i, t);
            bubble += z[i] * ps;
            dew += z[i] / ps;
        }
        return std::pow(bubble, 1 - beta) * std::pow(1 / dew, beta);
    };
    if (free == Free::Pressure) {
        p = idealPressure(T);
    } else if (free == Free::Temperature) {
        double lo = INFINITY, hi = 0;
        for (size_t i = 0; i < n; ++i) {
            lo = std::min(lo, 0.5 * model_.Component(i).Data().Tmin);
            hi = std::max(hi, 3 * model_.Component(i).Tc());
        }
        auto g = [&](double t) { return std::log(idealPressure(t) / p); };
        T = IllinoisRoot(g, lo, hi, g(lo), g(hi), 200, 1e-12, [](double, double gx) { return std::abs(gx) < 1e-10; });
    }
    std::vector<double> K(n);
    for (size_t i = 0; i < n; ++i)
        K[i] = IdealVaporPressure(i, T) / p;
    MixtureSaturation state;
    state.T = T;
    state.p = p;
    state.beta = free == Free::Fraction ? std::clamp(RachfordRice(z, K), 0.0, 1.0) : beta;
    double sumL, sumV;
    PhaseCompositions(z, state.beta, K, state.xl, state.xv, sumL, sumV);
    Densities(state);
    return state;
}

double PhaseEquilibrium::VaporPressureSlope(const Composition& z) const
{
    double slope = 0;
    for (size_t i = 0; i < z.size(); ++i)
        slope += z[i] * kWilson * (1 + model_.Component(i).Data().acentric) * model_.Component(i).Tc();
    return slope;
}

// A few rounds of K = phi_l / phi_v with the free variable moved so that the
// phases' fractions sum alike; a phase without a density ends them early.
bool PhaseEquilibrium::Substitute(Free free, const Composition& z, MixtureSaturation& state, double settled) const
{
    const double slope = VaporPressureSlope(z);
    for (int round = 0; round < kSubstitutions; ++round) {
        const PhaseFugacity liquid = model_.Fugacity(state.T, state.Dl, state.xl);
        const PhaseFugacity vapor = model_.Fugacity(state.T, state.Dv, state.xv);
        const std::vector<double> before = KFactors(state);
        std::vector<double> K(z.size());
        double change = 0;
        for (size_t i = 0; i < z.size(); ++i) {
            K[i] = std::exp(liquid.lnPhi[i] - vapor.lnPhi[i]);
            if (z[i] > 0)
                change = std::max(change, std::abs(std::log(K[i] / before[i])));
        }
        if (free == Free::Fraction)
            state.beta = std::clamp(RachfordRice(z, K), 0.0, 1.0);
        double sumL, sumV;
        MixtureSaturation next = state;
        PhaseCompositions(z, state.beta, K, next.xl, next.xv, sumL, sumV);
        if (!std::isfinite(sumL + sumV) || !(sumL > 0 && sumV > 0))
            return false;
        if (free != Free::Fraction)
            change = std::max(change, std::abs(std::log(sumV / sumL)));
        if (change < settled)
            return true;
        if (free == Free::Pressure)
            next.p = state.p * sumV / sumL;
        else if (free == Free::Temperature)
            next.T = 1 / (1 / state.T + std::log(sumV / sumL) / slope);
        try {
            next.Dl = densities_.Solve(next.T, next.p, next.xl, Phase::Liquid, state.Dl);
            next.Dv = densities_.Solve(next.T, next.p, next.xv, Phase::Vapor, state.Dv);
        } catch (const PropertyError&) {
            return false;
        }
        state = next;
    }
    return false;
}

// From a start near the solution (near: a neighbouring one) Newton is
// tried once the substitution has settled; where it fails, or finds the trivial
// solution, the full rounds of substitution start again from the start.
// A saturation point only: at a given (T, p) the vapour fraction moves the
// phases' compositions as well, and the full rounds there converge faster.
void PhaseEquilibrium::SubstituteAndSolve(Free free, const Composition& z, MixtureSaturation& state, bool near) const
{
    MixtureSaturation early = state;
    if (near && Substitute(free, z, early, kSettledChange) && Newton(free, z, early) && !NearTrivial(z, early)) {
        state = early;
        return;
    }
    Substitute(free, z, state, 0);
    Solve(free, z, state);
}

double PhaseEquilibrium::LargestSplit(const Composition& z, const MixtureSaturation& state)
{
    const std::vector<double> K = KFactors(state);
    double largest = std::abs(std::log(state.Dl / state.Dv));
    for (size_t i = 0; i < z.size(); ++i)
        if (z[i] > 0)
            largest = std::max(largest, std::abs(std::log(K[i])));
    return largest;
}

bool PhaseEquilibrium::NearTrivial(const Composition& z, const MixtureSaturation& state)
{
    return !(LargestSplit(z, state) > kTrivialLnK);
}

bool PhaseEquilibrium::Newton(Free free, const Composition& z, MixtureSaturation& state) const
{
    EquilibriumEquations equations(model_, z, free);
    const size_t n = z.size(), m = equations.Size();
    std::vector<double> u = equations.Unknowns(state);
    MixtureSaturation trial = state;
    std::vector<double> E, J(m * m), kept(m * m), step;
    double norm = equations.Residuals(u, trial, E);
    // Close to the root the last Jacobian is kept (the chord method) while
    // each full step cuts the misfit by kChordGain; one that does not gets a
    // fresh Jacobian.
    bool chord = false;
    double checkpoint = norm;
    for (int iteration = 0; iteration < kNewtonIterations && norm > kConverged; ++iteration) {
        if (iteration > 0 && iteration % kProgressSpan == 0) {
            if (norm > kAccepted && norm * kProgressGain > checkpoint)
                break;
            checkpoint = norm;
        }
        if (!chord)
            equations.Jacobian(u, trial, kept);
        J = kept;
        step = E;
        for (double& value : step)
            value = -value;
        if (!SolveLinear(J, step, m))
            return false;
        double scale = 1;
        scale = std::min(scale, (free == Free::Fraction ? 0.5 : 0.3) / std::max(std::abs(step[0]), 1e-300));
        for (size_t k = 1; k < m; ++k)
            scale = std::min(scale, (k <= n ? 1.0 : 0.5) / std::max(std::abs(step[k]), 1e-300));
        bool accepted = false, atRounding = false;
        const double before = norm, fullScale = scale;
        // Once below kAccepted, or on a kept Jacobian, a step that does not
        // help at once ends the halvings.
        const int halvings = chord || norm <= kAccepted ? 1 : 12;
        for (int halving = 0; halving < halvings && !accepted; ++halving, scale *= 0.5) {
            std::vector<double> next = u;
            for (size_t k = 0; k < m; ++k)
                next[k] += scale * step[k];
            MixtureSaturation candidate = trial;
            std::vector<double> En;
            const double nextNorm = equations.Residuals(next, candidate, En);
            if (nextNorm < norm || (nextNorm < kAccepted && halving == 0)) {
                // A full step below kAccepted that no longer lowers the
                // misfit has reached the rounding of the residuals.
                atRounding = nextNorm >= norm;
                u = next;
                trial = candidate;
                E = En;
                norm = nextNorm;
                accepted = true;
            }
        }
        if (atRounding || (!accepted && (!chord || norm <= kAccepted)))
            break;
        chord = accepted && fullScale == 1 && norm < kChordNorm && norm * kChordGain <= before;
    }
    if (!(norm <= kAccepted))
        return false;
    state = trial;
    return true;
}

void PhaseEquilibrium::Solve(Free free, const Composition& z, MixtureSaturation& state) const
{
    const bool converged = Newton(free, z, state);
    const double largest = LargestSplit(z, state);
    if (converged && largest > kTrivialLnK)
        return;
    if (largest < kCriticalRegion || converged)
        throw PropertyError(kRefpropCriticalRegion, "the mixture's phase equilibrium lies in its critical region");
    throw PropertyError(kRefpropSaturationNoConvergence, "the mixture's phase equilibrium did not converge");
}

MixtureSaturation PhaseEquilibrium::AtTemperature(
    double T, double beta, const Composition& z, const MixtureSaturation* start) const
{
    if (!(T > 0) || !std::isfinite(T))
        throw PropertyError(kRefpropInputOutOfRange, "the temperature must be above 0 K");
    return Saturation(Free::Pressure, T, beta, z, start);
}

MixtureSaturation PhaseEquilibrium::AtPressure(
    double p, double beta, const Composition& z, const MixtureSaturation* start) const
{
    if (!(p > 0) || !std::isfinite(p))
        throw PropertyError(kRefpropInputOutOfRange, "the pressure must be above 0");
    return Saturation(Free::Temperature, std::log(p), beta, z, start);
}

// The given variable of a saturation point: T where the pressure is free,
// ln p where the temperature is.
double PhaseEquilibrium::Given(Free free, const MixtureSaturation& state)
{
    return free == Free::Pressure ? state.T : std::log(state.p);
}

MixtureSaturation PhaseEquilibrium::Saturation(
    Free free, double given, double beta, const Composition& z, const MixtureSaturation* start) const
{
    try {
        return start ? FromStart(free, given, beta, z, *start) : Confirmed(free, given, beta, z);
    } catch (const PropertyError& failed) {
        if (!WithinComponentsCritical(free, given))
            throw;
        MixtureSaturation anchor;
        if (start && start->beta == beta)
            anchor = *start;
        else if (start || !Anchor(free, given, beta, z, anchor))
            throw;
        return March(free, given, z, anchor, failed);
    }
}

// Close to the trivial solution the misfits fall with the square of the
// phases' split, so a point found from the ideal start there may be a
// rounding of the trivial one (both phases one state, the pressure off)
// rather than the dome's: the point followed from the anchor below decides
// where it reaches the given value.
MixtureSaturation PhaseEquilibrium::Confirmed(Free free, double given, double beta, const Composition& z) const
{
    const MixtureSaturation ideal = FromIdeal(free, given, beta, z);
    MixtureSaturation anchor;
    if (LargestSplit(z, ideal) >= kCriticalRegion || !WithinComponentsCritical(free, given)
        || !Anchor(free, given, beta, z, anchor))
        return ideal;
    try {
        return March(free, given, z, anchor,
            PropertyError(kRefpropCriticalRegion, "the mixture's phase equilibrium lies in its critical region"));
    } catch (const PropertyError&) {
        return ideal;
    }
}

MixtureSaturation PhaseEquilibrium::FromIdeal(Free free, double given, double beta, const Composition& z) const
{
    MixtureSaturation state = free == Free::Pressure ? IdealStart(free, given, 0, beta, z)
                                                     : IdealStart(free, 0, std::exp(given), beta, z);
    SubstituteAndSolve(free, z, state, false);
    return state;
}

// The start's pressure (or temperature) moved along the components' vapour
// pressures to the given value.
MixtureSaturation PhaseEquilibrium::FromStart(
    Free free, double given, double beta, const Composition& z, const MixtureSaturation& start) const
{
    MixtureSaturation state = start;
    if (free == Free::Pressure) {
        double ratio = 0, weight = 0;
        for (size_t i = 0; i < z.size(); ++i) {
            ratio += z[i] * std::log(IdealVaporPressure(i, given) / IdealVaporPressure(i, start.T));
            weight += z[i];
        }
        state.p *= std::exp(ratio / weight);
        state.T = given;
    } else {
        state.T = 1 / (1 / start.T - (given - std::log(start.p)) / VaporPressureSlope(z));
        state.p = std::exp(given);
    }
    state.beta = beta;
    // At the start's own temperature and pressure (to rounding) its
    // densities and K-factors stand: a round of substitution would give its
    // K-factors back, so Newton starts at once.
    if (std::abs(state.T - start.T) > kSameCondition * start.T || std::abs(state.p - start.p) > kSameCondition * start.p) {
        Densities(state);
    } else {
        MixtureSaturation direct = state;
        if (Newton(free, z, direct) && !NearTrivial(z, direct))
            return direct;
    }
    SubstituteAndSolve(free, z, state, true);
    return state;
}

// Above every component's critical temperature (or pressure) the dome of
// the mixture has ended: no point is searched for there.
bool PhaseEquilibrium::WithinComponentsCritical(Free free, double given) const
{
    double highest = 0;
    for (size_t i = 0; i < model_.Count(); ++i) {
        const PureFluid& fluid = model_.Component(i);
        highest = std::max(highest, free == Free::Pressure ? fluid.Tc() : std::log(fluid.pc()));
    }
    return given < highest;
}

// A point from the ideal start a little below the given value, where the
// phases differ enough for the start to lie within Newton's reach.
bool PhaseEquilibrium::Anchor(Free free, double given, double beta, const Composition& z, MixtureSaturation& anchor) const
{
    for (double below : kAnchorDistances) {
        const double at = free == Free::Pressure ? given * (1 - below) : given + std::log(1 - below);
        try {
            anchor = FromIdeal(free, at, beta, z);
            return true;
        } catch (const PropertyError&) {
        }
    }
    return false;
}

// Near the critical region the ideal start lies beyond Newton's reach
// (both phases nearly alike, one of them without a density of its own):
// the point is followed there from the anchor, each step started from the
// one before, a failed step halved. The square of the phases' split falls
// nearly linearly in the given variable towards the critical point: where
// the last two points put that end short of the given value, it is not
// reached.
MixtureSaturation PhaseEquilibrium::March(
    Free free, double given, const Composition& z, MixtureSaturation last, const PropertyError& failed) const
{
    double step = (given - Given(free, last)) * kMarchFirstStep;
    if (step == 0)
        throw failed;
    double previousAt = NAN, previousSplit = NAN;
    for (int failures = 0; failures <= kMarchFailures;) {
        const double from = Given(free, last);
        // A step is never longer than the distance left.
        if (std::abs(step) > std::abs(given - from))
            step = given - from;
        const bool landing = step == given - from;
        const double at = landing ? given : from + step;
        try {
            const MixtureSaturation next = FromStart(free, at, last.beta, z, last);
            if (landing)
                return next;
            previousAt = from;
            previousSplit = LargestSplit(z, last);
            last = next;
            step *= kMarchGrowth;
        } catch (const PropertyError&) {
            step *= 0.5;
            ++failures;
            continue;
        }
        const double split = LargestSplit(z, last), nowAt = Given(free, last);
        const double falling = previousSplit * previousSplit - split * split;
        if (falling > 0 && std::abs(given - nowAt) > kMarchEndReach * split * split / falling * std::abs(nowAt - previousAt))
            throw PropertyError(kRefpropCriticalRegion, "the mixture's phase equilibrium lies in its critical region");
    }
    throw failed;
}

MixtureSaturation PhaseEquilibrium::AtTemperaturePressure(
    double T, double p, const Composition& z, MixtureSaturation start) const
{
    start.T = T;
    start.p = p;
    start.beta = std::clamp(RachfordRice(z, KFactors(start)), 0.0, 1.0);
    double sumL, sumV;
    PhaseCompositions(z, start.beta, KFactors(start), start.xl, start.xv, sumL, sumV);
    Densities(start);
    Substitute(Free::Fraction, z, start, 0);
    Solve(Free::Fraction, z, start);
    return start;
}

} // namespace propengine
