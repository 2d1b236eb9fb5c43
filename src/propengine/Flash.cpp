#include "propengine/Flash.h"

#include "propengine/GlideFlash.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace propengine {

namespace {

// Below Tmin and above Tmax the equation is extrapolated this far.
constexpr double kLowExtrapolation = 0.9;
constexpr double kHighExtrapolation = 1.5;
constexpr double kUndecided = 1e-6;
constexpr double kNearCriticalK = 0.5;
// The dilute end of the isotherm searches, relative to Dc.
constexpr double kLowestDensity = 1e-16;
// The interpolated saturation line decides a pressure flash's side of the
// dome below this fraction of pc, for values this share of the latent
// change beyond the saturated ones.
constexpr double kClearOfCritical = 0.9;
constexpr double kDomeMargin = 0.05;
constexpr double kNewtonAbovePc = 10;
// A density this close to a saturated one is that saturated state.
constexpr double kOnSaturation = 1e-9;

bool InsideDome(double D, const SaturationState& sat)
{
    return D < sat.Dl * (1 + kOnSaturation) && D > sat.Dv * (1 - kOnSaturation);
}

// Whether value lies between the saturated values, or within rounding of
// one; next to the critical point the saturation itself rounds more.
bool Between(double value, double xl, double xv, double scale, bool nearCritical = false)
{
    const double slack = (nearCritical ? 1e-7 : 1e-10) * std::max({ std::abs(xl), std::abs(xv), scale });
    return value >= std::min(xl, xv) - slack && value <= std::max(xl, xv) + slack;
}

double QualityOf(double value, double xl, double xv)
{
    return xv != xl ? std::clamp((value - xl) / (xv - xl), 0.0, 1.0) : 0;
}

void RequirePositive(double a, double b)
{
    if (!(a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b)))
        throw PropertyError(kRefpropInputOutOfRange, "the inputs must be positive and finite");
}

void RequireQuality(double q)
{
    if (!(q >= 0 && q <= 1))
        throw PropertyError(kRefpropQuality, "the quality must lie between 0 and 1");
}

} // namespace

Flash::Flash(const PureFluid& fluid, const SaturationCurve& curve)
    : fluid_(fluid)
    , curve_(curve)
    , saturation_(fluid)
    , densities_(fluid)
    , single_(fluid)
    , glide_(fluid.Glides() ? std::make_unique<GlideFlash>(fluid, *this, curve) : nullptr)
{
}

Flash::~Flash() = default;

double Flash::LowT() const
{
    return kLowExtrapolation * fluid_.Data().Tmin;
}

double Flash::HighT() const
{
    return kHighExtrapolation * fluid_.Data().Tmax;
}

double Flash::Scale(Caloric kind, double T) const
{
    return kind == Caloric::Entropy ? fluid_.R() : fluid_.R() * T;
}

FlashResult Flash::Finish(FlashResult r) const
{
    const FluidData& data = fluid_.Data();
    for (double value : { r.T, r.p, r.D, r.Dl, r.Dv, r.q, r.e, r.h, r.s, r.cv, r.cp, r.w })
        if (!std::isfinite(value))
            throw PropertyError(kRefpropNonFinite, "the state has no finite properties");
    // The limits are Tmin..Tmax and pmax; Dmax is only derived from them.
    if (r.T < data.Tmin * (1 - 1e-9) || r.T > data.Tmax * (1 + 1e-9) || r.p > data.pmax * (1 + 1e-9))
        r.warning = kRefpropExtrapolated;
    return r;
}

FlashResult Flash::Single(double T, double D, double q) const
{
    const ThermoState s = fluid_.State(T, D);
    FlashResult r;
    r.T = T;
    r.p = s.p;
    r.D = D;
    r.Dl = D;
    r.Dv = D;
    r.q = q;
    r.e = s.e;
    r.h = s.h;
    r.s = s.s;
    r.cv = s.cv;
    r.cp = s.cp;
    r.w = s.w;
    return Finish(r);
}

// The quality a single state of (T, D) gets.
FlashResult Flash::SingleAt(double T, double D) const
{
    if (T >= fluid_.DomeTc())
        return Single(T, D, kSupercriticalQuality);
    return Single(T, D, D > fluid_.DomeDc() ? kLiquidQuality : kVaporQuality);
}

FlashResult Flash::TwoPhase(const SaturationState& sat, double q) const
{
    const ThermoState l = fluid_.State(sat.T, sat.Dl);
    const ThermoState v = fluid_.State(sat.T, sat.Dv);
    FlashResult r;
    r.T = sat.T;
    r.p = sat.p;
    r.D = 1 / ((1 - q) / sat.Dl + q / sat.Dv);
    r.Dl = sat.Dl;
    r.Dv = sat.Dv;
    r.q = q;
    r.e = l.e + q * (v.e - l.e);
    r.h = l.h + q * (v.h - l.h);
    r.s = l.s + q * (v.s - l.s);
    return Finish(r);
}

// At the critical point the two phases are one state: any quality gives it, where the volume's share would
// divide by zero.
FlashResult Flash::TwoPhaseByVolume(const SaturationState& sat, double D) const
{
    FlashResult r = TwoPhase(sat, QualityOf(1 / D, 1 / sat.Dl, 1 / sat.Dv));
    r.D = D;
    return r;
}

FlashResult Flash::TP(double T, double p, bool& undecided) const
{
    if (glide_)
        return glide_->TP(T, p, undecided);
    RequirePositive(T, p);
    undecided = false;
    if (T >= fluid_.Tc())
        return Single(T, densities_.Solve(T, p, Phase::Liquid), kSupercriticalQuality);
    if (T < fluid_.Data().Tmin) {
        const bool liquid = p > fluid_.AncillaryPressure(T);
        return Single(
            T, densities_.Solve(T, p, liquid ? Phase::Liquid : Phase::Vapor), liquid ? kLiquidQuality : kVaporQuality);
    }
    const SaturationState sat = saturation_.AtTemperature(T);
    FlashResult r;
    if (std::abs(p / sat.p - 1) <= kUndecided) {
        undecided = true;
        r = Single(T, densities_.Solve(T, p, Phase::Liquid, sat.Dl), kLiquidQuality);
    } else if (p > sat.p) {
        r = Single(T, densities_.Solve(T, p, Phase::Liquid, sat.Dl), kLiquidQuality);
    } else {
        r = Single(T, densities_.Solve(T, p, Phase::Vapor, std::min(sat.Dv, p / (fluid_.R() * T))), kVaporQuality);
    }
    return r;
}

FlashResult Flash::TD(double T, double D) const
{
    if (glide_)
        return glide_->TD(T, D);
    RequirePositive(T, D);
    if (T < fluid_.Tc() && T >= fluid_.Data().Tmin) {
        const SaturationState sat = saturation_.AtTemperature(T);
        if (InsideDome(D, sat))
            return TwoPhaseByVolume(sat, D);
        return Single(T, D, D >= sat.Dl ? kLiquidQuality : kVaporQuality);
    }
    return SingleAt(T, D);
}

bool Flash::WithinDome(double T, double D) const
{
    if (glide_)
        return glide_->WithinDome(T, D);
    RequirePositive(T, D);
    if (!(T < fluid_.Tc() && T >= fluid_.Data().Tmin))
        return false;
    const SaturationState sat = saturation_.AtTemperature(T);
    return D < sat.Dl * (1 - kSaturatedMargin) && D > sat.Dv * (1 + kSaturatedMargin);
}

FlashResult Flash::TQ(double T, double q) const
{
    if (glide_)
        return glide_->TQ(T, q);
    RequirePositive(T, 1);
    RequireQuality(q);
    return TwoPhase(saturation_.AtTemperature(T), q);
}

FlashResult Flash::PQ(double p, double q) const
{
    if (glide_)
        return glide_->PQ(p, q);
    RequirePositive(p, 1);
    RequireQuality(q);
    return TwoPhase(saturation_.AtPressure(p), q);
}

bool Flash::InDomeAtTmin(double D) const
{
    const SaturationState& lowest = curve_.Samples().front().state;
    return D > lowest.Dv && D < lowest.Dl;
}

// An isochore inside the saturated densities is two-phase below its
// saturation temperature T_D, single-phase above: p decides which.
FlashResult Flash::PD(double p, double D) const
{
    if (glide_)
        return glide_->PD(p, D);
    RequirePositive(p, D);
    double lo = fluid_.Data().Tmin;
    if (InDomeAtTmin(D)) {
        const SaturationRoot edge = curve_.AtDensity(D);
        if (p <= edge.p * (1 + kOnSaturation))
            return TwoPhaseByVolume(saturation_.AtPressure(p), D);
        lo = edge.T;
    }
    return TD(single_.PressureOnIsochore(D, p, lo, HighT()), D);
}

// A state well away from the dome, by the interpolated saturation line,
// goes straight to Newton from the saturated state on its side.
bool Flash::ClearOfDome(double p, Caloric kind, double value, FlashResult& result) const
{
    SaturationCurve::Sample estimate;
    if (!(p < kClearOfCritical * fluid_.pc()) || !curve_.Estimate(p, estimate))
        return false;
    const double xl = SinglePhaseSolver::Value(estimate.liquid, kind);
    const double xv = SinglePhaseSolver::Value(estimate.vapor, kind);
    const double margin = kDomeMargin * std::abs(xv - xl);
    const bool liquid = value < xl - margin;
    if (!liquid && !(value > xv + margin))
        return false;
    double T = estimate.state.T, D = liquid ? estimate.state.Dl : estimate.state.Dv;
    const double lo = liquid ? LowT() : estimate.state.T * 0.98;
    const double hi = liquid ? estimate.state.T * 1.02 : HighT();
    if (!single_.NewtonPressure(p, kind, value, T, D, lo, hi))
        return false;
    if (liquid ? D < estimate.state.Dl * 0.99 : D > estimate.state.Dv * 1.01)
        return false;
    result = Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
    return true;
}

FlashResult Flash::PX(double p, Caloric kind, double value) const
{
    if (glide_)
        return glide_->PX(p, kind, value);
    RequirePositive(p, 1);
    FlashResult clear;
    if (ClearOfDome(p, kind, value, clear))
        return clear;
    if (p < fluid_.pc() && p >= fluid_.LowestSaturationPressure()) {
        SaturationCurve::Sample estimate;
        const SaturationState sat
            = curve_.Estimate(p, estimate) ? saturation_.AtPressure(p, &estimate.state) : saturation_.AtPressure(p);
        const ThermoState l = fluid_.State(sat.T, sat.Dl);
        const ThermoState v = fluid_.State(sat.T, sat.Dv);
        const double xl = SinglePhaseSolver::Value(l, kind);
        const double xv = SinglePhaseSolver::Value(v, kind);
        if (Between(value, xl, xv, Scale(kind, sat.T), fluid_.Tc() - sat.T < kNearCriticalK))
            return TwoPhase(sat, QualityOf(value, xl, xv));
        const bool liquid = value < xl;
        double T = sat.T, D = liquid ? sat.Dl : sat.Dv;
        const double lo = liquid ? LowT() : sat.T;
        const double hi = liquid ? sat.T : HighT();
        if (!single_.NewtonPressure(p, kind, value, T, D, lo, hi) || (liquid ? D < sat.Dl : D > sat.Dv)) {
            T = single_.OnIsobar(p, kind, value, liquid ? fluid_.Data().Tmin : lo, hi, liquid);
            D = densities_.Solve(T, p, liquid ? Phase::Liquid : Phase::Vapor);
        }
        return Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
    }
    // Above pc (or below the lowest saturation pressure, vapour only):
    // Newton from the critical isotherm, a search along the isobar from Tmin
    // else. Far above pc (GPa) an equation's isobar may fold near Tmin (cp < 0)
    // and meet the value twice: there only the search, for its lowest root.
    const bool vapor = p < fluid_.pc();
    const double Tstart = vapor ? fluid_.Data().Tmin : fluid_.Tc();
    double T = Tstart, D = densities_.Solve(Tstart, p, vapor ? Phase::Vapor : Phase::Liquid);
    if (p > kNewtonAbovePc * fluid_.pc()
        || !single_.NewtonPressure(p, kind, value, T, D, fluid_.Data().Tmin, HighT())) {
        T = single_.OnIsobar(p, kind, value, fluid_.Data().Tmin, HighT(), !vapor);
        D = densities_.Solve(T, p, vapor ? Phase::Vapor : Phase::Liquid);
    }
    return vapor ? Single(T, D, kVaporQuality) : SingleAt(T, D);
}

// Sign changes of X(T, D) - value over a grid in ln D, and pairs of roots
// hidden between grid points next to an extremum.
void Flash::ScanIsotherm(double T, Caloric kind, double value, double from, double to, std::vector<double>& roots) const
{
    auto g = [&](double D) { return SinglePhaseSolver::Value(fluid_.State(T, D), kind) - value; };
    auto bisect = [&](double lo, double hi, double glo) {
        for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
            const double middle = 0.5 * (lo + hi);
            const double gm = g(middle);
            if ((gm < 0) == (glo < 0)) {
                lo = middle;
                glo = gm;
            } else {
                hi = middle;
            }
        }
        roots.push_back(0.5 * (lo + hi));
    };
    constexpr int kSteps = 64;
    std::vector<double> D(kSteps + 1), G(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        D[i] = from * std::pow(to / from, static_cast<double>(i) / kSteps);
        G[i] = g(D[i]);
    }
    for (int i = 1; i <= kSteps; ++i) {
        if ((G[i - 1] <= 0 && G[i] > 0) || (G[i - 1] >= 0 && G[i] < 0))
            bisect(D[i - 1], D[i], G[i - 1]);
        if (i == kSteps || (G[i] - G[i - 1]) * (G[i + 1] - G[i]) >= 0 || (G[i - 1] < 0) != (G[i + 1] < 0))
            continue;
        // An extremum near D[i] with one sign about it: golden section for
        // the extremum, two roots where it crosses.
        const bool minimum = G[i] < G[i - 1];
        double a = D[i - 1], b = D[i + 1];
        for (int k = 0; k < 60; ++k) {
            const double c = b - 0.618033988749895 * (b - a), d = a + 0.618033988749895 * (b - a);
            if ((g(c) < g(d)) == minimum)
                b = d;
            else
                a = c;
        }
        const double extremum = 0.5 * (a + b);
        const double ge = g(extremum);
        if ((ge < 0) != (G[i] < 0) && ge != 0) {
            bisect(D[i - 1], extremum, G[i - 1]);
            bisect(extremum, D[i + 1], ge);
        }
    }
}

FlashResult Flash::TS(double T, double s) const
{
    const double Dlow = kLowestDensity * fluid_.Dc();
    const double Dhigh = 1.1 * fluid_.Data().Dmax;
    if (T < fluid_.Tc() && T >= fluid_.Data().Tmin) {
        const SaturationState sat = saturation_.AtTemperature(T);
        const double sl = fluid_.State(T, sat.Dl).s, sv = fluid_.State(T, sat.Dv).s;
        if (Between(s, sl, sv, fluid_.R()))
            return TwoPhase(sat, QualityOf(s, sl, sv));
        const bool liquid = s < sl;
        const double D
            = liquid ? single_.EntropyOnIsotherm(T, s, sat.Dl, Dhigh) : single_.EntropyOnIsotherm(T, s, Dlow, sat.Dv);
        return Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
    }
    return SingleAt(T, single_.EntropyOnIsotherm(T, s, Dlow, Dhigh));
}

FlashResult Flash::TX(double T, Caloric kind, double value, Root root) const
{
    if (glide_)
        return glide_->TX(T, kind, value, root);
    RequirePositive(T, 1);
    // Entropy falls with density along an isotherm: one root, but for
    // water's below its density maximum, where the root flags choose.
    if (kind == Caloric::Entropy && root == Root::Stable)
        return TS(T, value);
    const bool below = T < fluid_.Tc() && T >= fluid_.Data().Tmin;
    SaturationState sat;
    std::vector<FlashResult> candidates;
    if (below) {
        sat = saturation_.AtTemperature(T);
        const double xl = SinglePhaseSolver::Value(fluid_.State(T, sat.Dl), kind);
        const double xv = SinglePhaseSolver::Value(fluid_.State(T, sat.Dv), kind);
        if (Between(value, xl, xv, Scale(kind, T)))
            candidates.push_back(TwoPhase(sat, QualityOf(value, xl, xv)));
    }
    // Single-phase roots on the vapour and liquid branches (one above Tc).
    const double Dlow = kLowestDensity * fluid_.Dc();
    const double Dhigh = 1.1 * fluid_.Data().Dmax;
    std::vector<double> roots;
    if (below) {
        ScanIsotherm(T, kind, value, Dlow, sat.Dv, roots);
        ScanIsotherm(T, kind, value, sat.Dl, Dhigh, roots);
    } else {
        ScanIsotherm(T, kind, value, Dlow, Dhigh, roots);
    }
    for (double D : roots) {
        candidates.push_back(below ? Single(T, D, D >= sat.Dl ? kLiquidQuality : kVaporQuality) : SingleAt(T, D));
    }
    const bool vaporSide = below && value > SinglePhaseSolver::Value(fluid_.State(T, sat.Dv), kind);
    return ChooseRoot(std::move(candidates), root, vaporSide);
}

FlashResult Flash::ChooseRoot(std::vector<FlashResult> candidates, Root root, bool vaporSide) const
{
    // Roots above the equation's pressure limit only where there is no other.
    const double pmax = fluid_.Data().pmax * (1 + 1e-9);
    if (std::any_of(candidates.begin(), candidates.end(), [&](const FlashResult& r) { return r.p <= pmax; }))
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(), [&](const FlashResult& r) { return r.p > pmax; }),
            candidates.end());
    if (candidates.empty())
        throw PropertyError(kRefpropNoConvergence, "no state of this temperature has that value");
    auto denser = [](const FlashResult& x, const FlashResult& y) { return x.D < y.D; };
    if (root == Root::Denser)
        return *std::max_element(candidates.begin(), candidates.end(), denser);
    if (root == Root::Lighter)
        return *std::min_element(candidates.begin(), candidates.end(), denser);
    for (const auto& candidate : candidates)
        if (candidate.q >= 0 && candidate.q <= 1)
            return candidate;
    // No two-phase state: the root next to the dome on the side of the value.
    return vaporSide ? *std::min_element(candidates.begin(), candidates.end(), denser)
                     : *std::max_element(candidates.begin(), candidates.end(), denser);
}

FlashResult Flash::DX(double D, Caloric kind, double value) const
{
    if (glide_)
        return glide_->DX(D, kind, value);
    RequirePositive(D, 1);
    if (InDomeAtTmin(D)) {
        const SaturationRoot edge = curve_.AtDensity(D);
        const double edgeValue = SinglePhaseSolver::Value(fluid_.State(edge.T, D), kind);
        if (value < edgeValue) {
            // Inside the dome: the lever rule's value rises with T along the isochore.
            auto g = [&](double T) { return TwoPhaseByVolume(saturation_.AtTemperature(T), D); };
            double lo = fluid_.Data().Tmin, hi = edge.T;
            auto valueOf = [&](const FlashResult& r) {
                return kind == Caloric::Enthalpy ? r.h : kind == Caloric::Entropy ? r.s : r.e;
            };
            if (valueOf(g(lo)) > value)
                throw PropertyError(kRefpropNoConvergence, "below the lowest state of this density");
            FlashResult r;
            for (int k = 0; k < 100 && hi - lo > 1e-14 * hi; ++k) {
                const double middle = 0.5 * (lo + hi);
                r = g(middle);
                if (valueOf(r) < value)
                    lo = middle;
                else
                    hi = middle;
            }
            return g(0.5 * (lo + hi));
        }
        return TD(single_.OnIsochore(D, kind, value, edge.T, HighT()), D);
    }
    return TD(single_.OnIsochore(D, kind, value, LowT(), HighT()), D);
}

// Along an isentrope h rises with T (dh = v dp, and p rises with T), in the
// dome too: a search in T over the states of (T, s).
FlashResult Flash::HS(double h, double s) const
{
    if (!std::isfinite(h) || !std::isfinite(s))
        throw PropertyError(kRefpropInputOutOfRange, "the inputs must be finite");
    auto f = [&](double T, FlashResult& state) {
        try {
            state = glide_ ? glide_->TS(T, s) : TS(T, s);
            return state.h - h;
        } catch (const PropertyError&) {
            return std::nan("");
        }
    };
    // Below Tmin the isotherms have no single entropy root to lean on.
    constexpr int kSteps = 32;
    const double lo = fluid_.Data().Tmin, hi = HighT();
    FlashResult state;
    double previousT = 0, previous = std::nan("");
    for (int i = 0; i <= kSteps; ++i) {
        const double T = lo * std::pow(hi / lo, static_cast<double>(i) / kSteps);
        const double value = f(T, state);
        if (value == 0)
            return state;
        if (std::isfinite(previous) && std::isfinite(value) && (previous < 0) != (value < 0)) {
            const auto enthalpyOff = [&](double x) { return f(x, state); };
            const auto closeEnough
                = [&](double x, double gx) { return std::abs(gx) <= 1e-15 * std::max(std::abs(h), fluid_.R() * x); };
            f(IllinoisRoot(enthalpyOff, previousT, T, previous, value, 200, 1e-15, closeEnough), state);
            return state;
        }
        previousT = T;
        previous = value;
    }
    throw PropertyError(kRefpropNoConvergence, "no state has this enthalpy and entropy");
}

} // namespace propengine
