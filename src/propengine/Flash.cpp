#include "propengine/Flash.h"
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
    : fluid_(fluid), curve_(curve), saturation_(fluid), densities_(fluid), single_(fluid)
{
}

double Flash::LowT() const { return kLowExtrapolation * fluid_.Data().Tmin; }

double Flash::HighT() const { return kHighExtrapolation * fluid_.Data().Tmax; }

FlashResult Flash::Finish(FlashResult r) const
{
    const FluidData& data = fluid_.Data();
    for (double value : { r.T, r.p, r.D, r.Dl, r.Dv, r.q, r.e, r.h, r.s, r.cv, r.cp, r.w })
        if (!std::isfinite(value))
            throw PropertyError(kRefpropNonFinite, "the state has no finite properties");
    if (r.T < data.Tmin * (1 - 1e-12) || r.T > data.Tmax * (1 + 1e-12) || r.p > data.pmax * (1 + 1e-12)
        || r.D > data.Dmax * (1 + 1e-12))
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
    if (T >= fluid_.Tc())
        return Single(T, D, kSupercriticalQuality);
    return Single(T, D, D > fluid_.Dc() ? kLiquidQuality : kVaporQuality);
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

FlashResult Flash::TwoPhaseByVolume(const SaturationState& sat, double D) const
{
    const double q = (1 / D - 1 / sat.Dl) / (1 / sat.Dv - 1 / sat.Dl);
    FlashResult r = TwoPhase(sat, std::clamp(q, 0.0, 1.0));
    r.D = D;
    return r;
}

FlashResult Flash::TP(double T, double p, bool& undecided) const
{
    RequirePositive(T, p);
    undecided = false;
    if (T >= fluid_.Tc())
        return Single(T, densities_.Solve(T, p, Phase::Liquid), kSupercriticalQuality);
    if (T < fluid_.Data().Tmin) {
        const bool liquid = p > fluid_.AncillaryPressure(T);
        return Single(T, densities_.Solve(T, p, liquid ? Phase::Liquid : Phase::Vapor),
            liquid ? kLiquidQuality : kVaporQuality);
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
    r.Dl = sat.Dl;
    r.Dv = sat.Dv;
    return r;
}

FlashResult Flash::TD(double T, double D) const
{
    RequirePositive(T, D);
    if (T < fluid_.Tc() && T >= fluid_.Data().Tmin) {
        const SaturationState sat = saturation_.AtTemperature(T);
        if (D < sat.Dl && D > sat.Dv)
            return TwoPhaseByVolume(sat, D);
        FlashResult r = Single(T, D, D >= sat.Dl ? kLiquidQuality : kVaporQuality);
        r.Dl = sat.Dl;
        r.Dv = sat.Dv;
        return r;
    }
    return SingleAt(T, D);
}

FlashResult Flash::TQ(double T, double q) const
{
    RequirePositive(T, 1);
    RequireQuality(q);
    return TwoPhase(saturation_.AtTemperature(T), q);
}

FlashResult Flash::PQ(double p, double q) const
{
    RequirePositive(p, 1);
    RequireQuality(q);
    return TwoPhase(saturation_.AtPressure(p), q);
}

bool Flash::InDomeAtTmin(double D) const
{
    const SaturationState& lowest = curve_.Samples().front().state;
    return D > lowest.Dv && D < lowest.Dl;
}

double Flash::SaturationTemperatureOf(double D) const
{
    return InDomeAtTmin(D) ? curve_.AtDensity(D).T : LowT();
}

FlashResult Flash::PD(double p, double D) const
{
    RequirePositive(p, D);
    const double Tsat = SaturationTemperatureOf(D);
    if (p < fluid_.pc() && p >= fluid_.LowestSaturationPressure()) {
        const SaturationState sat = saturation_.AtPressure(p);
        if (D < sat.Dl && D > sat.Dv)
            return TwoPhaseByVolume(sat, D);
        const bool liquid = D >= sat.Dl;
        const double lo = liquid ? std::max(LowT(), Tsat) : sat.T;
        const double hi = liquid ? sat.T : HighT();
        FlashResult r = Single(single_.PressureOnIsochore(D, p, lo, hi), D, liquid ? kLiquidQuality : kVaporQuality);
        r.Dl = sat.Dl;
        r.Dv = sat.Dv;
        return r;
    }
    const double T = single_.PressureOnIsochore(D, p, std::max(LowT(), Tsat), HighT());
    return TD(T, D);
}

FlashResult Flash::PX(double p, Caloric kind, double value) const
{
    RequirePositive(p, 1);
    if (p < fluid_.pc() && p >= fluid_.LowestSaturationPressure()) {
        const SaturationState sat = saturation_.AtPressure(p);
        const ThermoState l = fluid_.State(sat.T, sat.Dl);
        const ThermoState v = fluid_.State(sat.T, sat.Dv);
        const double xl = SinglePhaseSolver::Value(l, kind);
        const double xv = SinglePhaseSolver::Value(v, kind);
        if (value >= xl && value <= xv)
            return TwoPhase(sat, xv > xl ? (value - xl) / (xv - xl) : 0);
        const bool liquid = value < xl;
        double T = sat.T, D = liquid ? sat.Dl : sat.Dv;
        const double lo = liquid ? LowT() : sat.T;
        const double hi = liquid ? sat.T : HighT();
        if (!single_.NewtonPressure(p, kind, value, T, D, lo, hi) || (liquid ? D < sat.Dl : D > sat.Dv)) {
            T = single_.OnIsobar(p, kind, value, lo, hi, liquid);
            D = densities_.Solve(T, p, liquid ? Phase::Liquid : Phase::Vapor);
        }
        FlashResult r = Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
        r.Dl = sat.Dl;
        r.Dv = sat.Dv;
        return r;
    }
    const bool vapor = p < fluid_.pc();
    const double lo = vapor ? fluid_.Data().Tmin : LowT();
    const double T = single_.OnIsobar(p, kind, value, lo, HighT(), !vapor);
    const double D = densities_.Solve(T, p, vapor ? Phase::Vapor : Phase::Liquid);
    return vapor ? Single(T, D, kVaporQuality) : SingleAt(T, D);
}

FlashResult Flash::TX(double T, Caloric kind, double value, Root root) const
{
    RequirePositive(T, 1);
    const bool below = T < fluid_.Tc() && T >= fluid_.Data().Tmin;
    SaturationState sat;
    std::vector<FlashResult> candidates;
    if (below) {
        sat = saturation_.AtTemperature(T);
        const double xl = SinglePhaseSolver::Value(fluid_.State(T, sat.Dl), kind);
        const double xv = SinglePhaseSolver::Value(fluid_.State(T, sat.Dv), kind);
        if (value >= std::min(xl, xv) && value <= std::max(xl, xv))
            candidates.push_back(TwoPhase(sat, xv != xl ? (value - xl) / (xv - xl) : 0));
    }
    // Single-phase roots: sign changes of X(T, D) - value over ln D, on the
    // vapour and liquid branches (one branch above Tc).
    const double Dlow = 1e-10 * fluid_.Dc();
    const double Dhigh = 1.1 * fluid_.Data().Dmax;
    std::vector<std::pair<double, double>> ranges;
    if (below)
        ranges = { { Dlow, sat.Dv }, { sat.Dl, Dhigh } };
    else
        ranges = { { Dlow, Dhigh } };
    auto g = [&](double D) { return SinglePhaseSolver::Value(fluid_.State(T, D), kind) - value; };
    for (const auto& [from, to] : ranges) {
        constexpr int kSteps = 64;
        double a = from, ga = g(a);
        for (int i = 1; i <= kSteps; ++i) {
            const double b = from * std::pow(to / from, static_cast<double>(i) / kSteps);
            const double gb = g(b);
            if ((ga <= 0 && gb > 0) || (ga >= 0 && gb < 0)) {
                double lo = a, hi = b, glo = ga;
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
                const double D = 0.5 * (lo + hi);
                FlashResult r = below ? Single(T, D, D >= sat.Dl ? kLiquidQuality : kVaporQuality) : SingleAt(T, D);
                if (below) {
                    r.Dl = sat.Dl;
                    r.Dv = sat.Dv;
                }
                candidates.push_back(r);
            }
            a = b;
            ga = gb;
        }
    }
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
    const bool vaporSide = below && value > SinglePhaseSolver::Value(fluid_.State(T, sat.Dv), kind);
    return vaporSide ? *std::min_element(candidates.begin(), candidates.end(), denser)
                     : *std::max_element(candidates.begin(), candidates.end(), denser);
}

FlashResult Flash::DX(double D, Caloric kind, double value) const
{
    RequirePositive(D, 1);
    if (InDomeAtTmin(D)) {
        const SaturationRoot edge = curve_.AtDensity(D);
        const double edgeValue = SinglePhaseSolver::Value(fluid_.State(edge.T, D), kind);
        if (value < edgeValue) {
            // Inside the dome: the lever rule's value rises with T along the isochore.
            auto g = [&](double T) {
                return TwoPhaseByVolume(saturation_.AtTemperature(T), D);
            };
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

bool Flash::TwoPhaseHS(double h, double s, FlashResult& result) const
{
    // In the dome h - T s equals the saturated Gibbs energy at T.
    const auto& samples = curve_.Samples();
    auto g = [&](const SaturationState& sat, const ThermoState& l) { return h - sat.T * s - (l.h - sat.T * l.s); };
    for (size_t i = 1; i < samples.size(); ++i) {
        double ga = g(samples[i - 1].state, samples[i - 1].liquid);
        double gb = g(samples[i].state, samples[i].liquid);
        if ((ga < 0) == (gb < 0) && ga != 0 && gb != 0)
            continue;
        double lo = samples[i - 1].state.T, hi = samples[i].state.T;
        for (int k = 0; k < 100 && hi - lo > 1e-14 * hi; ++k) {
            const double middle = 0.5 * (lo + hi);
            const SaturationState sat = saturation_.AtTemperature(middle);
            const double gm = g(sat, fluid_.State(middle, sat.Dl));
            if ((gm < 0) == (ga < 0)) {
                lo = middle;
                ga = gm;
            } else {
                hi = middle;
            }
        }
        const SaturationState sat = saturation_.AtTemperature(0.5 * (lo + hi));
        const ThermoState l = fluid_.State(sat.T, sat.Dl);
        const ThermoState v = fluid_.State(sat.T, sat.Dv);
        const double q = v.h != l.h ? (h - l.h) / (v.h - l.h) : 0;
        if (q >= -1e-9 && q <= 1 + 1e-9) {
            result = TwoPhase(sat, std::clamp(q, 0.0, 1.0));
            return true;
        }
    }
    return false;
}

FlashResult Flash::HS(double h, double s) const
{
    if (!std::isfinite(h) || !std::isfinite(s))
        throw PropertyError(kRefpropInputOutOfRange, "the inputs must be finite");
    FlashResult result;
    if (TwoPhaseHS(h, s, result))
        return result;
    // Single phase: Newton from the grid state nearest in (h, s).
    const double Tmin = fluid_.Data().Tmin, Tmax = fluid_.Data().Tmax;
    const double Dlow = std::max(fluid_.LowestSaturationPressure(), 1e-3) / (fluid_.R() * Tmax);
    struct Start {
        double distance, T, D;
    };
    std::vector<Start> starts;
    for (int i = 0; i <= 12; ++i) {
        const double T = Tmin * std::pow(Tmax / Tmin, i / 12.0);
        for (int j = 0; j <= 16; ++j) {
            const double D = Dlow * std::pow(fluid_.Data().Dmax / Dlow, j / 16.0);
            const ThermoState state = fluid_.State(T, D);
            if (!(state.dpdD > 0 && state.p > 0))
                continue;
            const double dh = (state.h - h) / (fluid_.R() * fluid_.Tc()), ds = (state.s - s) / fluid_.R();
            starts.push_back({ dh * dh + ds * ds, T, D });
        }
    }
    std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.distance < b.distance; });
    for (size_t k = 0; k < std::min<size_t>(starts.size(), 8); ++k) {
        double T = starts[k].T, D = starts[k].D;
        if (!single_.NewtonEnthalpyEntropy(h, s, T, D))
            continue;
        if (T < fluid_.Tc() && T >= Tmin) {
            const SaturationState sat = saturation_.AtTemperature(T);
            if (D < sat.Dl * (1 - 1e-9) && D > sat.Dv * (1 + 1e-9))
                continue;
        }
        return TD(T, D);
    }
    throw PropertyError(kRefpropNoConvergence, "no state has this enthalpy and entropy");
}

} // namespace propengine
