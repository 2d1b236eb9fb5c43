#include "propengine/MixtureFlash.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

constexpr double kCloseEnough = 1e-14;
constexpr double kAcceptable = 1e-9;
constexpr double kResolution = 1e-12;
constexpr double kLowestPressure = 1e-6;
constexpr double kHighTFactor = 1.5;
constexpr double kHighPFactor = 2;
constexpr int kWalkSteps = 16;
constexpr double kDomeSurely = 0.8; // of the reducing temperature
constexpr int kWalkAttempts = 120;
constexpr double kLongestStep = 1.0 / 16;
// A flash density this close to a given one is the same root.
constexpr double kSameDensity = 1e-6;
// Two density searches this close have ended on the same root: a difference
// in Gibbs energy between them would be rounding.
constexpr double kOneRoot = 1e-9;

void RequirePositive(double value, const char* what)
{
    if (!(value > 0) || !std::isfinite(value))
        throw PropertyError(kRefpropInputOutOfRange, std::string("the ") + what + " must be above 0");
}

void RequireQuality(double q)
{
    if (!(q >= 0 && q <= 1))
        throw PropertyError(kRefpropQuality, "the quality must lie between 0 and 1");
}

double Interpolated(double a, double b, double along) { return a + along * (b - a); }

} // namespace

MixtureFlash::MixtureFlash(const MixtureModel& model)
    : model_(model), equilibrium_(model), densities_(model), stability_(model, equilibrium_)
{
}

void MixtureFlash::Limits(const Composition& z, double& Tmin, double& Tmax, double& pmax) const
{
    Tmin = Tmax = pmax = 0;
    for (size_t i = 0; i < model_.Count(); ++i) {
        const FluidData& data = model_.Component(i).Data();
        Tmin += z[i] * data.Tmin;
        Tmax += z[i] * data.Tmax;
        pmax += z[i] * data.pmax;
    }
}

double MixtureFlash::LowestSearchTemperature() const
{
    double lowest = 0;
    for (size_t i = 0; i < model_.Count(); ++i)
        lowest = std::max(lowest, model_.Component(i).Data().Tmin);
    return lowest;
}

double MixtureFlash::Scale(Caloric kind, const Composition& z) const
{
    const double R = model_.R(z);
    return kind == Caloric::Entropy ? R : R * model_.ReducingOf(z).T;
}

double MixtureFlash::RootBetween(
    const std::function<double(double)>& g, double lo, double hi, double glo, double ghi, const char* what)
{
    const PropertyError none(kRefpropNoConvergence, std::string("no state of the mixture has this ") + what);
    if (!std::isfinite(glo) || !std::isfinite(ghi) || (glo > 0) == (ghi > 0))
        throw none;
    if (glo == 0)
        return lo;
    if (ghi == 0)
        return hi;
    double lastX = NAN, lastG = NAN;
    auto recorded = [&](double x) {
        lastX = x;
        lastG = g(x);
        return lastG;
    };
    const double x = IllinoisRoot(
        recorded, lo, hi, glo, ghi, 200, 1e-15, [](double, double gx) { return std::abs(gx) < kCloseEnough; });
    // The bracket's middle after a failed search is no answer.
    if (x != lastX)
        recorded(x);
    // Accepted near 0, or as near as x's own resolution allows where g is
    // steep (a narrow glide); a jump of g is neither.
    const double resolution = kResolution * std::abs(x) * std::abs((ghi - glo) / (hi - lo));
    if (!(std::abs(lastG) <= std::max(kAcceptable * std::max(std::abs(glo), std::abs(ghi)), resolution)))
        throw PropertyError(kRefpropNoConvergence, std::string("the search for the mixture's state of this ") + what
            + " did not converge");
    return x;
}

double MixtureFlash::RootBetween(const std::function<double(double)>& g, double lo, double hi, const char* what)
{
    return RootBetween(g, lo, hi, g(lo), g(hi), what);
}

double MixtureFlash::RootFrom(
    const std::function<double(double)>& g, double from, double gFrom, double to, const char* what)
{
    auto evaluate = [&](double x, double& gx) {
        try {
            gx = g(x);
            return std::isfinite(gx);
        } catch (const PropertyError&) {
            return false;
        }
    };
    const double distance = to - from;
    double near = from, gNear = gFrom, step = std::ldexp(distance, -kWalkSteps);
    for (int attempt = 0; attempt < kWalkAttempts; ++attempt) {
        const double far = (to - (near + step)) * distance < 0 ? to : near + step;
        double gFar = 0;
        // A failing step is shortened; a good one makes the next twice as long.
        if (!evaluate(far, gFar)) {
            step *= 0.5;
            continue;
        }
        if ((gFar > 0) != (gNear > 0) || gFar == 0)
            return RootBetween(g, near, far, gNear, gFar, what);
        if (far == to)
            break;
        near = far;
        gNear = gFar;
        // Capped so that a root between two far samples is not stepped over.
        step = std::abs(step) * 2 < std::abs(distance) * kLongestStep ? step * 2 : distance * kLongestStep;
    }
    throw PropertyError(kRefpropNoConvergence, std::string("no state of the mixture has this ") + what);
}

MixtureFlashResult MixtureFlash::Finish(MixtureFlashResult result, const Composition& z) const
{
    const FlashResult& r = result.state;
    for (double value : { r.T, r.p, r.D, r.Dl, r.Dv, r.q, r.e, r.h, r.s, r.cv, r.cp, r.w })
        if (!std::isfinite(value))
            throw PropertyError(kRefpropNonFinite, "the state has no finite properties");
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    if (r.T < Tmin * (1 - 1e-9) || r.T > Tmax * (1 + 1e-9) || r.p > pmax * (1 + 1e-9))
        result.state.warning = kRefpropExtrapolated;
    return result;
}

// Liquid or vapour by the composition's reducing state, which stands for
// its critical point here.
MixtureFlashResult MixtureFlash::Single(double T, double D, const Composition& z) const
{
    const ThermoState st = model_.State(T, D, z);
    const MixtureModel::Reducing reducing = model_.ReducingOf(z);
    MixtureFlashResult result { { st.T, st.p, st.D, st.D, st.D, 0, st.e, st.h, st.s, st.cv, st.cp, st.w, 0 }, z, z };
    result.state.q = T >= reducing.T ? kSupercriticalQuality : D * reducing.v > 1 ? kLiquidQuality : kVaporQuality;
    return Finish(result, z);
}

MixtureFlashResult MixtureFlash::TwoPhase(const MixtureSaturation& sat, const Composition& z) const
{
    const ThermoState liquid = model_.State(sat.T, sat.Dl, sat.xl);
    const ThermoState vapor = model_.State(sat.T, sat.Dv, sat.xv);
    const double b = sat.beta;
    MixtureFlashResult result;
    FlashResult& r = result.state;
    r.T = sat.T;
    r.p = sat.p;
    r.D = 1 / (b / sat.Dv + (1 - b) / sat.Dl);
    r.Dl = sat.Dl;
    r.Dv = sat.Dv;
    r.q = b;
    r.e = Interpolated(liquid.e, vapor.e, b);
    r.h = Interpolated(liquid.h, vapor.h, b);
    r.s = Interpolated(liquid.s, vapor.s, b);
    result.xl = sat.xl;
    result.xv = sat.xv;
    return Finish(result, z);
}

MixtureFlashResult MixtureFlash::SingleTP(double T, double p, const Composition& z, Phase phase, double& guess) const
{
    guess = densities_.Solve(T, p, z, phase, guess);
    return Single(T, guess, z);
}

double MixtureFlash::LeastGibbsDensity(double T, double p, const Composition& z) const
{
    // Where the isotherm has one root the vapour's search finds it alone.
    if (densities_.OneRootAt(T, z)) {
        try {
            return densities_.Solve(T, p, z, Phase::Vapor);
        } catch (const PropertyError&) {
        }
    }
    double roots[2] = { 0, 0 };
    for (Phase phase : { Phase::Liquid, Phase::Vapor }) {
        try {
            roots[phase == Phase::Vapor] = densities_.Solve(T, p, z, phase);
        } catch (const PropertyError&) {
        }
    }
    if (!(roots[0] > 0) || !(roots[1] > 0))
        return roots[0] > 0 ? roots[0] : roots[1] > 0 ? roots[1] : densities_.Solve(T, p, z, Phase::Vapor);
    // Where the isotherm has one root both searches end on it.
    if (std::abs(roots[0] - roots[1]) <= kOneRoot * roots[1])
        return roots[1];
    auto gibbs = [&](double D) {
        const PhaseFugacity phase = model_.Fugacity(T, D, z);
        double g = 0;
        for (size_t i = 0; i < z.size(); ++i)
            if (z[i] > 0)
                g += z[i] * (std::log(z[i]) + phase.lnPhi[i]);
        return g;
    };
    return gibbs(roots[0]) <= gibbs(roots[1]) ? roots[0] : roots[1];
}

bool MixtureFlash::DomeAtTemperature(
    double T, const Composition& z, MixtureSaturation& bubble, MixtureSaturation& dew) const
{
    try {
        bubble = equilibrium_.AtTemperature(T, 0, z);
        dew = equilibrium_.AtTemperature(T, 1, z);
        return true;
    } catch (const PropertyError&) {
        return false;
    }
}

bool MixtureFlash::DomeAtPressure(double p, const Composition& z, MixtureSaturation& bubble, MixtureSaturation& dew) const
{
    try {
        bubble = equilibrium_.AtPressure(p, 0, z);
        dew = equilibrium_.AtPressure(p, 1, z);
        return true;
    } catch (const PropertyError&) {
        return false;
    }
}

MixtureSaturation MixtureFlash::Between(double T, double p, const Composition& z, const MixtureSaturation& bubble,
    const MixtureSaturation& dew, double along) const
{
    MixtureSaturation start = bubble;
    for (size_t i = 0; i < z.size(); ++i) {
        start.xl[i] = Interpolated(bubble.xl[i], dew.xl[i], along);
        start.xv[i] = Interpolated(bubble.xv[i], dew.xv[i], along);
    }
    start.Dl = std::exp(Interpolated(std::log(bubble.Dl), std::log(dew.Dl), along));
    start.Dv = std::exp(Interpolated(std::log(bubble.Dv), std::log(dew.Dv), along));
    return equilibrium_.AtTemperaturePressure(T, p, z, start);
}

MixtureFlashResult MixtureFlash::TP(double T, double p, const Composition& z) const
{
    RequirePositive(T, "temperature");
    RequirePositive(p, "pressure");
    const double feed = LeastGibbsDensity(T, p, z);
    const Stability stability = stability_.Test(T, p, z, feed);
    if (stability.stable)
        return Single(T, feed, z);
    const MixtureSaturation split = equilibrium_.AtTemperaturePressure(T, p, z, stability.start);
    if (!(split.beta > 0 && split.beta < 1))
        return Single(T, feed, z);
    return TwoPhase(split, z);
}

MixtureFlashResult MixtureFlash::TPOfPhase(double T, double p, const Composition& z, Phase phase, double guess) const
{
    RequirePositive(T, "temperature");
    RequirePositive(p, "pressure");
    return Single(T, densities_.Solve(T, p, z, phase, guess), z);
}

MixtureFlashResult MixtureFlash::TPUnsplit(double T, double p, const Composition& z) const
{
    RequirePositive(T, "temperature");
    RequirePositive(p, "pressure");
    return Single(T, LeastGibbsDensity(T, p, z), z);
}

MixtureFlashResult MixtureFlash::TQ(double T, double q, const Composition& z) const
{
    RequireQuality(q);
    return TwoPhase(equilibrium_.AtTemperature(T, q, z), z);
}

MixtureFlashResult MixtureFlash::PQ(double p, double q, const Composition& z) const
{
    RequireQuality(q);
    return TwoPhase(equilibrium_.AtPressure(p, q, z), z);
}

bool MixtureFlash::DomeFor(double T, double D, const Composition& z, MixtureSaturation& bubble,
    MixtureSaturation& dew) const
{
    RequirePositive(T, "temperature");
    RequirePositive(D, "density");
    if (DomeAtTemperature(T, z, bubble, dew))
        return true;
    // Well below the critical region the dome exists: a state there
    // without it would be a guess.
    if (T < kDomeSurely * model_.ReducingOf(z).T)
        throw PropertyError(kRefpropSaturationNoConvergence, "the mixture's dome at this temperature was not found");
    return false;
}

bool MixtureFlash::WithinDome(double T, double D, const Composition& z) const
{
    MixtureSaturation bubble, dew;
    try {
        return DomeFor(T, D, z, bubble, dew) && D < bubble.Dl * (1 - kSaturatedMargin)
            && D > dew.Dv * (1 + kSaturatedMargin);
    } catch (const PropertyError& error) {
        if (error.Code() != kRefpropSaturationNoConvergence)
            throw;
    }
    // Where the dome's ends are not found, the stable state at the state's
    // own pressure decides: (T, D) is single-phase when it is that state.
    double p = 0, dpdD = 0;
    model_.PressureSlope(T, D, z, p, dpdD);
    if (!(p > 0) || !(dpdD > 0))
        return true;
    const FlashResult stable = TP(T, p, z).state;
    return (stable.q >= 0 && stable.q <= 1) || std::abs(stable.D - D) > kSameDensity * D;
}

MixtureFlashResult MixtureFlash::TD(double T, double D, const Composition& z) const
{
    MixtureSaturation bubble, dew;
    if (!DomeFor(T, D, z, bubble, dew) || D >= bubble.Dl || D <= dew.Dv)
        return Single(T, D, z);
    const double lnPb = std::log(bubble.p), lnPd = std::log(dew.p);
    MixtureSaturation last;
    auto g = [&](double lnP) {
        last = Between(T, std::exp(lnP), z, bubble, dew, (lnPb - lnP) / (lnPb - lnPd));
        return D * (last.beta / last.Dv + (1 - last.beta) / last.Dl) - 1;
    };
    const double lnP = RootBetween(g, lnPd, lnPb, D / dew.Dv - 1, D / bubble.Dl - 1, "density");
    if (std::exp(lnP) != last.p)
        g(lnP);
    return TwoPhase(last, z);
}

MixtureFlashResult MixtureFlash::PD(double p, double D, const Composition& z) const
{
    RequirePositive(p, "pressure");
    RequirePositive(D, "density");
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    auto pressureGap = [&](double T) {
        double pT, slope;
        model_.PressureSlope(T, D, z, pT, slope);
        return pT / p - 1;
    };
    MixtureSaturation bubble, dew;
    const bool dome = DomeAtPressure(p, z, bubble, dew);
    const double hi = kHighTFactor * Tmax;
    if (!dome)
        return Single(RootFrom(pressureGap, hi, pressureGap(hi), LowestSearchTemperature(), "pressure and density"), D, z);
    if (D >= bubble.Dl)
        return Single(RootFrom(pressureGap, bubble.T, pressureGap(bubble.T), LowestSearchTemperature(), "pressure and density"),
            D, z);
    if (D <= dew.Dv)
        return Single(RootFrom(pressureGap, dew.T, pressureGap(dew.T), kHighTFactor * Tmax, "pressure and density"), D, z);
    MixtureSaturation last;
    auto g = [&](double T) {
        last = Between(T, p, z, bubble, dew, (T - bubble.T) / (dew.T - bubble.T));
        return 1 - D * (last.beta / last.Dv + (1 - last.beta) / last.Dl);
    };
    const double T = RootBetween(g, bubble.T, dew.T, 1 - D / bubble.Dl, 1 - D / dew.Dv, "pressure and density");
    if (T != last.T)
        g(T);
    return TwoPhase(last, z);
}

MixtureFlashResult MixtureFlash::PX(double p, Caloric kind, double value, const Composition& z) const
{
    RequirePositive(p, "pressure");
    MixtureFlashResult single;
    if (SinglePX(p, kind, value, z, single))
        return single;
    return SearchPX(p, kind, value, z);
}

// Along the isobar from the dome's ends: the liquid below the bubble
// temperature, the vapour above the dew temperature and the dome between.
MixtureFlashResult MixtureFlash::SearchPX(double p, Caloric kind, double value, const Composition& z) const
{
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    const double lo = LowestSearchTemperature(), hi = kHighTFactor * Tmax, scale = Scale(kind, z);
    auto gap = [&](const MixtureFlashResult& r) { return (ValueOf(r.state, kind) - value) / scale; };
    MixtureSaturation bubble, dew;
    if (!DomeAtPressure(p, z, bubble, dew)) {
        auto g = [&](double T) { return gap(Single(T, LeastGibbsDensity(T, p, z), z)); };
        const double T = RootFrom(g, hi, g(hi), lo, "pressure and caloric value");
        return Single(T, LeastGibbsDensity(T, p, z), z);
    }
    const double atBubble = gap(Single(bubble.T, bubble.Dl, z));
    const double atDew = gap(Single(dew.T, dew.Dv, z));
    if (atBubble >= 0 || atDew <= 0) {
        const bool liquid = atBubble >= 0;
        const Phase phase = liquid ? Phase::Liquid : Phase::Vapor;
        double guess = liquid ? bubble.Dl : dew.Dv;
        auto g = [&](double T) { return gap(SingleTP(T, p, z, phase, guess)); };
        const double T = liquid ? RootFrom(g, bubble.T, atBubble, lo, "pressure and caloric value")
                                : RootFrom(g, dew.T, atDew, hi, "pressure and caloric value");
        guess = liquid ? bubble.Dl : dew.Dv;
        return SingleTP(T, p, z, phase, guess);
    }
    MixtureSaturation last;
    auto g = [&](double T) {
        last = Between(T, p, z, bubble, dew, (T - bubble.T) / (dew.T - bubble.T));
        return gap(TwoPhase(last, z));
    };
    const double T = RootBetween(g, bubble.T, dew.T, atBubble, atDew, "pressure and caloric value");
    if (T != last.T)
        g(T);
    return TwoPhase(last, z);
}

// Along the isotherm the liquid lies above the bubble pressure, the vapour
// below the dew pressure and the dome between; the root asked for decides
// which is searched first (an enthalpy may be met in more than one).
MixtureFlashResult MixtureFlash::TX(double T, Caloric kind, double value, Root root, const Composition& z) const
{
    RequirePositive(T, "temperature");
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    const double lo = std::log(kLowestPressure), hi = std::log(kHighPFactor * pmax), scale = Scale(kind, z);
    auto gap = [&](const MixtureFlashResult& r) { return (ValueOf(r.state, kind) - value) / scale; };
    MixtureSaturation bubble, dew;
    if (!DomeAtTemperature(T, z, bubble, dew)) {
        auto g = [&](double lnP) { return gap(Single(T, LeastGibbsDensity(T, std::exp(lnP), z), z)); };
        const double p = std::exp(RootFrom(g, hi, g(hi), lo, "temperature and caloric value"));
        return Single(T, LeastGibbsDensity(T, p, z), z);
    }
    const double atBubble = gap(Single(T, bubble.Dl, z));
    const double atDew = gap(Single(T, dew.Dv, z));
    auto branch = [&](Phase phase) {
        const bool vapor = phase == Phase::Vapor;
        double guess = vapor ? dew.Dv : bubble.Dl;
        auto g = [&](double lnP) { return gap(SingleTP(T, std::exp(lnP), z, phase, guess)); };
        const double lnP = vapor ? RootFrom(g, std::log(dew.p), atDew, lo, "temperature and caloric value")
                                 : RootFrom(g, std::log(bubble.p), atBubble, hi, "temperature and caloric value");
        guess = vapor ? dew.Dv : bubble.Dl;
        return SingleTP(T, std::exp(lnP), z, phase, guess);
    };
    const double lnPb = std::log(bubble.p), lnPd = std::log(dew.p);
    auto dome = [&] {
        MixtureSaturation last;
        auto g = [&](double lnP) {
            last = Between(T, std::exp(lnP), z, bubble, dew, (lnPb - lnP) / (lnPb - lnPd));
            return gap(TwoPhase(last, z));
        };
        const double lnP = RootBetween(g, lnPd, lnPb, atDew, atBubble, "temperature and caloric value");
        if (std::exp(lnP) != last.p)
            g(lnP);
        return TwoPhase(last, z);
    };
    const bool inDome = (atDew > 0) != (atBubble > 0);
    if (root == Root::Stable)
        return inDome ? dome() : atDew <= 0 ? branch(Phase::Vapor) : branch(Phase::Liquid);
    const Phase first = root == Root::Denser ? Phase::Liquid : Phase::Vapor;
    try {
        return branch(first);
    } catch (const PropertyError&) {
    }
    if (inDome)
        return dome();
    return branch(first == Phase::Liquid ? Phase::Vapor : Phase::Liquid);
}

MixtureFlashResult MixtureFlash::DX(double D, Caloric kind, double value, const Composition& z) const
{
    RequirePositive(D, "density");
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    const double scale = Scale(kind, z);
    auto g = [&](double T) { return (ValueOf(TD(T, D, z).state, kind) - value) / scale; };
    const double hi = kHighTFactor * Tmax;
    return TD(RootFrom(g, hi, g(hi), LowestSearchTemperature(), "density and caloric value"), D, z);
}

// The entropy falls with the pressure along the isenthalp.
namespace {

constexpr double kSingleStartTemperatures[] = { 0.6, 0.8, 0.95, 1.1, 1.5, 2.2 }; // of the reducing temperature
constexpr double kSingleStartDensities[] = { 2.8, 2.4, 1.8, 1.0, 0.3, 0.05, 0.005 }; // of the reducing density
constexpr int kSingleSteps = 60;
constexpr double kSingleLargestStep = 0.3;
constexpr double kSingleTolerance = 1e-12;
constexpr double kSingleMisfit = 1e-9;

// A caloric value and its derivatives by ln T and ln D, the other held.
struct CaloricSlopes {
    double value, byT, byD;
};

CaloricSlopes CaloricOf(const ThermoState& st, Caloric kind)
{
    switch (kind) {
    case Caloric::Enthalpy:
        return { st.h, st.T * (st.cv + st.dpdT / st.D), st.dpdD - st.T * st.dpdT / st.D };
    case Caloric::Entropy:
        return { st.s, st.cv, -st.dpdT / st.D };
    case Caloric::Energy:
        break;
    }
    return { st.e, st.T * st.cv, (st.p - st.T * st.dpdT) / st.D };
}

} // namespace

// misfit: two scaled misfits of a state and their derivatives by ln T and ln D.
bool MixtureFlash::SingleNewton(const Composition& z, const SingleMisfit& misfit, double& T, double& D) const
{
    const MixtureModel::Reducing reducing = model_.ReducingOf(z);
    double f[2], J[2][2], u = 0, v = 0, nearest = HUGE_VAL;
    for (double t : kSingleStartTemperatures)
        for (double d : kSingleStartDensities) {
            const ThermoState st = model_.State(t * reducing.T, d / reducing.v, z);
            if (!(st.dpdD > 0) || !(st.p > 0))
                continue;
            misfit(st, f, J);
            const double m = std::hypot(f[0], f[1]);
            if (std::isfinite(m) && m < nearest) {
                nearest = m;
                u = std::log(st.T);
                v = std::log(st.D);
            }
        }
    if (!std::isfinite(nearest))
        return false;
    for (int step = 0;; ++step) {
        if (step == kSingleSteps)
            return false;
        const ThermoState st = model_.State(std::exp(u), std::exp(v), z);
        misfit(st, f, J);
        const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        if (!std::isfinite(det) || det == 0)
            return false;
        double du = (f[0] * J[1][1] - J[0][1] * f[1]) / det, dv = (J[0][0] * f[1] - f[0] * J[1][0]) / det;
        const double largest = std::max(std::abs(du), std::abs(dv));
        if (largest > kSingleLargestStep) {
            du *= kSingleLargestStep / largest;
            dv *= kSingleLargestStep / largest;
        }
        u -= du;
        v -= dv;
        if (largest < kSingleTolerance)
            break;
    }
    T = std::exp(u);
    D = std::exp(v);
    const ThermoState st = model_.State(T, D, z);
    misfit(st, f, J);
    return st.dpdD > 0 && st.p > 0 && std::hypot(f[0], f[1]) <= kSingleMisfit;
}

// The state is kept where it lies within the searches' temperatures and is
// the stable one at its own pressure.
bool MixtureFlash::StableSingle(double T, double D, const Composition& z, MixtureFlashResult& found) const
{
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    if (T < LowestSearchTemperature() || T > kHighTFactor * Tmax)
        return false;
    const ThermoState st = model_.State(T, D, z);
    const FlashResult stable = TP(T, st.p, z).state;
    if ((stable.q >= 0 && stable.q <= 1) || std::abs(stable.D - D) > kSameDensity * D)
        return false;
    found = Single(T, D, z);
    return true;
}

bool MixtureFlash::SingleHS(double h, double s, const Composition& z, MixtureFlashResult& found) const
{
    const double R = model_.R(z), hScale = R * model_.ReducingOf(z).T;
    auto misfit = [&](const ThermoState& st, double f[2], double J[2][2]) {
        const CaloricSlopes eh = CaloricOf(st, Caloric::Enthalpy), es = CaloricOf(st, Caloric::Entropy);
        f[0] = (eh.value - h) / hScale;
        f[1] = (es.value - s) / R;
        J[0][0] = eh.byT / hScale;
        J[0][1] = eh.byD / hScale;
        J[1][0] = es.byT / R;
        J[1][1] = es.byD / R;
    };
    double T = 0, D = 0;
    return SingleNewton(z, misfit, T, D) && StableSingle(T, D, z, found);
}

bool MixtureFlash::SinglePX(double p, Caloric kind, double value, const Composition& z, MixtureFlashResult& found) const
{
    const double scale = Scale(kind, z);
    auto misfit = [&](const ThermoState& st, double f[2], double J[2][2]) {
        const CaloricSlopes c = CaloricOf(st, kind);
        f[0] = std::log(st.p / p);
        f[1] = (c.value - value) / scale;
        J[0][0] = st.T * st.dpdT / st.p;
        J[0][1] = st.D * st.dpdD / st.p;
        J[1][0] = c.byT / scale;
        J[1][1] = c.byD / scale;
    };
    double T = 0, D = 0;
    return SingleNewton(z, misfit, T, D) && StableSingle(T, D, z, found);
}

MixtureFlashResult MixtureFlash::HS(double h, double s, const Composition& z) const
{
    MixtureFlashResult single;
    if (SingleHS(h, s, z, single))
        return single;
    double Tmin, Tmax, pmax;
    Limits(z, Tmin, Tmax, pmax);
    const double scale = model_.R(z);
    auto g = [&](double lnP) { return (SearchPX(std::exp(lnP), Caloric::Enthalpy, h, z).state.s - s) / scale; };
    const double hi = std::log(pmax);
    const double lnP = RootFrom(g, hi, g(hi), std::log(kLowestPressure), "enthalpy and entropy");
    return SearchPX(std::exp(lnP), Caloric::Enthalpy, h, z);
}

double MixtureFlash::ValueOf(const FlashResult& r, Caloric kind)
{
    return kind == Caloric::Enthalpy ? r.h : kind == Caloric::Entropy ? r.s : r.e;
}

} // namespace propengine
