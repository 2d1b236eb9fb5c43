#include "propengine/GlideFlash.h"
#include "propengine/Flash.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace propengine {

namespace {

constexpr double kGlideOnSaturation = 1e-9;
constexpr double kGlideLowestDensity = 1e-16;
constexpr double kGlideNewtonAbovePc = 10;

double GlideQuality(double value, double xl, double xv)
{
    return xv != xl ? std::clamp((value - xl) / (xv - xl), 0.0, 1.0) : 0;
}

double GlideValue(const FlashResult& r, Caloric kind)
{
    return kind == Caloric::Enthalpy ? r.h : kind == Caloric::Entropy ? r.s : r.e;
}

void RequireGlideInputs(double a, double b)
{
    if (!(a > 0 && b > 0 && std::isfinite(a) && std::isfinite(b)))
        throw PropertyError(kRefpropInputOutOfRange, "the inputs must be positive and finite");
}

void RequireGlideQuality(double q)
{
    if (!(q >= 0 && q <= 1))
        throw PropertyError(kRefpropQuality, "the quality must lie between 0 and 1");
}

} // namespace

GlideFlash::GlideFlash(const PureFluid& fluid, const Flash& flash, const SaturationCurve& curve)
    : fluid_(fluid)
    , flash_(flash)
    , curve_(curve)
    , line_(fluid)
    , single_(fluid)
{
}

bool GlideFlash::InDome(double T) const
{
    return T >= fluid_.Data().Tmin && T < fluid_.DomeTc();
}

bool GlideFlash::Between(double value, double xl, double xv, double scale) const
{
    const double slack = 1e-10 * std::max({ std::abs(xl), std::abs(xv), scale });
    return value >= std::min(xl, xv) - slack && value <= std::max(xl, xv) + slack;
}

FlashResult GlideFlash::TwoPhase(const GlideEnds& ends, double q) const
{
    const ThermoState l = fluid_.State(ends.Tl, ends.Dl);
    const ThermoState v = fluid_.State(ends.Tv, ends.Dv);
    FlashResult r;
    r.T = ends.Tl + q * (ends.Tv - ends.Tl);
    r.p = ends.pl;
    r.D = 1 / ((1 - q) / ends.Dl + q / ends.Dv);
    r.Dl = ends.Dl;
    r.Dv = ends.Dv;
    r.q = q;
    r.e = l.e + q * (v.e - l.e);
    r.h = l.h + q * (v.h - l.h);
    r.s = l.s + q * (v.s - l.s);
    return flash_.Finish(r);
}

// (1 - q) T_bubble(p) + q T_dew(p) rises with p: regula falsi in ln p.
double GlideFlash::PressureAt(double T, double q) const
{
    const double pl = fluid_.BubblePressure(T), pv = fluid_.DewPressure(T);
    if (q <= 0 || !(pl > pv))
        return pl;
    if (q >= 1)
        return pv;
    auto g = [&](double lnp) {
        const double p = std::exp(lnp);
        return (1 - q) * line_.BubbleTemperature(p) + q * line_.DewTemperature(p) - T;
    };
    const double a = std::log(pv), b = std::log(pl);
    const auto close = [T](double, double gx) { return std::abs(gx) <= 1e-13 * T; };
    return std::exp(IllinoisRoot(g, a, b, g(a), g(b), 100, 1e-15, close));
}

FlashResult GlideFlash::TwoPhaseOf(double T, const std::function<double(const FlashResult&)>& property,
    double value, double xl, double xv) const
{
    // A value within rounding beyond an end is that end.
    if (xl == xv || (xl - value > 0) == (xv - value > 0))
        return TQ(T, std::abs(xl - value) <= std::abs(xv - value) ? 0 : 1);
    auto g = [&](double q) { return property(TQ(T, std::clamp(q, 0.0, 1.0))) - value; };
    const double scale = std::abs(xv - xl);
    const auto close = [scale](double, double gx) { return std::abs(gx) <= 1e-14 * scale; };
    return TQ(T, std::clamp(IllinoisRoot(g, 0.0, 1.0, xl - value, xv - value, 200, 1e-16, close), 0.0, 1.0));
}

FlashResult GlideFlash::TQ(double T, double q) const
{
    RequireGlideInputs(T, 1);
    RequireGlideQuality(q);
    if (T < fluid_.Data().Tmin * (1 - 1e-12))
        throw PropertyError(kRefpropBelowTmin, "temperature " + ErrorNumber(T)
                + " K is below the lowest saturation temperature " + ErrorNumber(fluid_.Data().Tmin) + " K");
    if (T > fluid_.DomeTc() * (1 + 1e-12))
        throw PropertyError(kRefpropAboveTc,
            "temperature " + ErrorNumber(T) + " K is above the critical temperature " + ErrorNumber(fluid_.DomeTc()) + " K");
    FlashResult r = TwoPhase(line_.AtPressure(PressureAt(T, q)), q);
    r.T = T;
    return r;
}

FlashResult GlideFlash::PQ(double p, double q) const
{
    RequireGlideInputs(p, 1);
    RequireGlideQuality(q);
    if (p > fluid_.DomePc() * (1 + 1e-12))
        throw PropertyError(kRefpropAbovePc,
            "pressure " + ErrorNumber(p) + " kPa is above the critical pressure " + ErrorNumber(fluid_.DomePc()) + " kPa");
    if (p < fluid_.LowestSaturationPressure() * (1 - 1e-12))
        throw PropertyError(kRefpropBelowPmin, "pressure " + ErrorNumber(p) + " kPa is below the saturation pressure at Tmin, "
                + ErrorNumber(fluid_.LowestSaturationPressure()) + " kPa");
    return TwoPhase(line_.AtPressure(p), q);
}

FlashResult GlideFlash::TP(double T, double p, bool& undecided) const
{
    RequireGlideInputs(T, p);
    undecided = false;
    if (T >= fluid_.DomeTc())
        return flash_.Single(T, line_.LiquidDensity(T, p), kSupercriticalQuality);
    if (p >= fluid_.DomePc() || T <= line_.BubbleTemperature(p))
        return flash_.Single(T, line_.LiquidDensity(T, p), kLiquidQuality);
    if (T >= line_.DewTemperature(p))
        return flash_.Single(T, line_.VaporDensity(T, p), kVaporQuality);
    const GlideEnds ends = line_.AtPressure(p);
    FlashResult r = TwoPhase(ends, GlideQuality(T, ends.Tl, ends.Tv));
    r.T = T;
    return r;
}

FlashResult GlideFlash::TD(double T, double D) const
{
    RequireGlideInputs(T, D);
    if (!InDome(T))
        return flash_.SingleAt(T, D);
    const GlideEnds ends = line_.AtTemperature(T);
    if (D < ends.Dl * (1 + kGlideOnSaturation) && D > ends.Dv * (1 - kGlideOnSaturation)) {
        FlashResult r = TwoPhaseOf(T, [](const FlashResult& state) { return 1 / state.D; }, 1 / D, 1 / ends.Dl, 1 / ends.Dv);
        r.D = D;
        return r;
    }
    return flash_.Single(T, D, D >= ends.Dl ? kLiquidQuality : kVaporQuality);
}

bool GlideFlash::WithinDome(double T, double D) const
{
    RequireGlideInputs(T, D);
    if (!InDome(T))
        return false;
    const GlideEnds ends = line_.AtTemperature(T);
    return D < ends.Dl * (1 - kSaturatedMargin) && D > ends.Dv * (1 + kSaturatedMargin);
}

FlashResult GlideFlash::TS(double T, double s) const
{
    const double Dlow = kGlideLowestDensity * fluid_.Dc();
    const double Dhigh = 1.1 * fluid_.Data().Dmax;
    if (!InDome(T))
        return flash_.SingleAt(T, single_.EntropyOnIsotherm(T, s, Dlow, Dhigh));
    const GlideEnds ends = line_.AtTemperature(T);
    const double sl = fluid_.State(T, ends.Dl).s, sv = fluid_.State(T, ends.Dv).s;
    if (Between(s, sl, sv, fluid_.R()))
        return TwoPhaseOf(T, [](const FlashResult& state) { return state.s; }, s, sl, sv);
    const bool liquid = s < sl;
    const double D = liquid ? single_.EntropyOnIsotherm(T, s, ends.Dl, Dhigh) : single_.EntropyOnIsotherm(T, s, Dlow, ends.Dv);
    return flash_.Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
}

FlashResult GlideFlash::TX(double T, Caloric kind, double value, Root root) const
{
    RequireGlideInputs(T, 1);
    if (kind == Caloric::Entropy && root == Root::Stable)
        return TS(T, value);
    const bool below = InDome(T);
    GlideEnds ends;
    double xv = 0;
    std::vector<FlashResult> candidates;
    if (below) {
        ends = line_.AtTemperature(T);
        const double xl = SinglePhaseSolver::Value(fluid_.State(T, ends.Dl), kind);
        xv = SinglePhaseSolver::Value(fluid_.State(T, ends.Dv), kind);
        const double scale = kind == Caloric::Entropy ? fluid_.R() : fluid_.R() * T;
        if (Between(value, xl, xv, scale))
            candidates.push_back(
                TwoPhaseOf(T, [kind](const FlashResult& state) { return GlideValue(state, kind); }, value, xl, xv));
    }
    const double Dlow = kGlideLowestDensity * fluid_.Dc();
    const double Dhigh = 1.1 * fluid_.Data().Dmax;
    std::vector<double> roots;
    if (below) {
        flash_.ScanIsotherm(T, kind, value, Dlow, ends.Dv, roots);
        flash_.ScanIsotherm(T, kind, value, ends.Dl, Dhigh, roots);
    } else {
        flash_.ScanIsotherm(T, kind, value, Dlow, Dhigh, roots);
    }
    for (double D : roots)
        candidates.push_back(
            below ? flash_.Single(T, D, D >= ends.Dl ? kLiquidQuality : kVaporQuality) : flash_.SingleAt(T, D));
    return flash_.ChooseRoot(std::move(candidates), root, below && value > xv);
}

FlashResult GlideFlash::PX(double p, Caloric kind, double value) const
{
    RequireGlideInputs(p, 1);
    const double Tmin = fluid_.Data().Tmin;
    if (p <= fluid_.DomePc() && p >= fluid_.LowestSaturationPressure()) {
        const GlideEnds ends = line_.AtPressure(p);
        const double xl = SinglePhaseSolver::Value(fluid_.State(ends.Tl, ends.Dl), kind);
        const double xv = SinglePhaseSolver::Value(fluid_.State(ends.Tv, ends.Dv), kind);
        const double scale = kind == Caloric::Entropy ? fluid_.R() : fluid_.R() * ends.Tv;
        if (Between(value, xl, xv, scale))
            return TwoPhase(ends, GlideQuality(value, xl, xv));
        const bool liquid = value < xl;
        double T = liquid ? ends.Tl : ends.Tv, D = liquid ? ends.Dl : ends.Dv;
        const double lo = liquid ? flash_.LowT() : ends.Tv;
        const double hi = liquid ? ends.Tl : flash_.HighT();
        if (!single_.NewtonPressure(p, kind, value, T, D, lo, hi)
            || (liquid ? D < ends.Dl * (1 - kGlideOnSaturation) : D > ends.Dv * (1 + kGlideOnSaturation))) {
            T = single_.OnIsobar(p, kind, value, liquid ? Tmin : lo, hi, liquid);
            D = liquid ? line_.LiquidDensity(T, p) : line_.VaporDensity(T, p);
        }
        return flash_.Single(T, D, liquid ? kLiquidQuality : kVaporQuality);
    }
    // Above pc, or below the lowest dew pressure (vapour only).
    const bool vapor = p < fluid_.DomePc();
    const double Tstart = vapor ? Tmin : fluid_.DomeTc();
    double T = Tstart, D = vapor ? line_.VaporDensity(Tstart, p) : line_.LiquidDensity(Tstart, p);
    if (p > kGlideNewtonAbovePc * fluid_.DomePc() || !single_.NewtonPressure(p, kind, value, T, D, Tmin, flash_.HighT())) {
        T = single_.OnIsobar(p, kind, value, Tmin, flash_.HighT(), !vapor);
        D = vapor ? line_.VaporDensity(T, p) : line_.LiquidDensity(T, p);
    }
    return vapor ? flash_.Single(T, D, kVaporQuality) : flash_.SingleAt(T, D);
}

// An isochore inside the saturated densities at Tmin is two-phase below
// the temperature where it meets its branch of the dome, single-phase above:
// p decides which.
FlashResult GlideFlash::PD(double p, double D) const
{
    RequireGlideInputs(p, D);
    double lo = fluid_.Data().Tmin;
    const SaturationState& lowest = curve_.Samples().front().state;
    if (D > lowest.Dv && D < lowest.Dl) {
        const SaturationRoot edge = curve_.AtDensity(D);
        if (p <= edge.p * (1 + kGlideOnSaturation) && p <= fluid_.DomePc()) {
            const GlideEnds ends = line_.AtPressure(p);
            FlashResult r = TwoPhase(ends, GlideQuality(1 / D, 1 / ends.Dl, 1 / ends.Dv));
            r.D = D;
            return r;
        }
        lo = edge.T;
    }
    return TD(single_.PressureOnIsochore(D, p, lo, flash_.HighT()), D);
}

// Along an isochore e, h and s rise with T, inside the dome too: regula
// falsi in T over the states of (T, D).
FlashResult GlideFlash::DX(double D, Caloric kind, double value) const
{
    RequireGlideInputs(D, 1);
    if (!std::isfinite(value))
        throw PropertyError(kRefpropInputOutOfRange, "the inputs must be finite");
    auto g = [&](double T) {
        try {
            return GlideValue(TD(T, D), kind) - value;
        } catch (const PropertyError&) {
            return std::nan("");
        }
    };
    const double Tmin = fluid_.Data().Tmin;
    const bool domeAtTmin = WithinDome(Tmin, D);
    const double lo = domeAtTmin ? Tmin : flash_.LowT(), hi = flash_.HighT();
    const double glo = g(lo), ghi = g(hi);
    if (!(glo <= 0 && ghi >= 0))
        throw PropertyError(kRefpropNoConvergence, "no state of this density has that value");
    const double scale = kind == Caloric::Entropy ? fluid_.R() : fluid_.R() * fluid_.DomeTc();
    const auto close = [scale](double, double gx) { return std::abs(gx) <= 1e-13 * scale; };
    return TD(glo == 0 ? lo : ghi == 0 ? hi : IllinoisRoot(g, lo, hi, glo, ghi, 200, 1e-15, close), D);
}

} // namespace propengine
