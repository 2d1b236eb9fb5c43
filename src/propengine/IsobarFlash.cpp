#include "propengine/IsobarFlash.h"
#include "propengine/PropertyError.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

constexpr int kIsobarNewtonSteps = 40;
constexpr double kIsobarLargestStep = 0.1; // of the temperature
constexpr double kIsobarConverged = 1e-12; // of the value's scale
constexpr double kIsobarAccepted = 1e-9;
constexpr double kIsobarResolution = 1e-12;
constexpr int kDomeSteps = 60;
constexpr double kSameRoot = 1e-9; // of the density
constexpr double kInsideScreen = 0.02; // of the lines' difference in value at the pressure
constexpr double kDomeWidth = 1e-14;

} // namespace

IsobarFlash::IsobarFlash(const MixtureFlash& flash, const KeptDome& dome, const Composition& z)
    : flash_(flash), dome_(dome), z_(z), densities_(flash.Model()),
      reducingDensity_(1 / flash.Model().ReducingOf(z).v)
{
}

double IsobarFlash::ValueOf(const FlashResult& state, Caloric kind)
{
    return kind == Caloric::Enthalpy ? state.h : kind == Caloric::Entropy ? state.s : state.e;
}

double IsobarFlash::Scale(Caloric kind) const
{
    const double R = flash_.Model().R(z_);
    return kind == Caloric::Entropy ? R : R * flash_.Model().ReducingOf(z_).T;
}

// Along an isobar dh/dT is cp and ds/dT is cp / T, both positive; the
// internal energy has no such slope and is left to the full flash.
bool IsobarFlash::PX(double p, Caloric kind, double value, MixtureFlashResult& found) const
{
    if (kind == Caloric::Energy || !(p > 0) || !std::isfinite(p) || !std::isfinite(value))
        return false;
    try {
        return ClearOfLines(p, kind, value, found) || AboveLines(p, kind, value, found)
            || FromSaturation(p, kind, value, found);
    } catch (const PropertyError&) {
        return false;
    }
}

bool IsobarFlash::ClearOfLines(double p, Caloric kind, double value, MixtureFlashResult& found) const
{
    const MixtureSaturationLine& bubble = dome_.Bubble();
    const MixtureSaturationLine& dew = dome_.Dew();
    const double Tb = bubble.InterpolatedTemperature(p);
    if (value < bubble.InterpolatedCaloric(Tb, kind))
        return Branch(p, kind, value, Phase::Liquid, Tb, bubble.InterpolatedDensity(Tb), found)
            && OnBranch(Phase::Liquid, found) && dome_.Side(found.state.T, p) == SideOfDome::Liquid;
    const double Td = dew.InterpolatedTemperature(p);
    if (value > dew.InterpolatedCaloric(Td, kind)) {
        if (!Branch(p, kind, value, Phase::Vapor, Td, dew.InterpolatedDensity(Td), found)
            || !OnBranch(Phase::Vapor, found))
            return false;
        const SideOfDome side = dome_.Side(found.state.T, p);
        return side == SideOfDome::Vapor || (side == SideOfDome::AboveDome && LeastGibbs(p, found));
    }
    // Well inside the lines' values at p the state is two-phase: the search
    // starts from the samples nearest the ends.
    const double vb = bubble.InterpolatedCaloric(Tb, kind), vd = dew.InterpolatedCaloric(Td, kind);
    const double margin = kInsideScreen * (vd - vb);
    const MixtureSaturation* bubbleStart = bubble.NearestSample(p);
    const MixtureSaturation* dewStart = dew.NearestSample(p);
    if (!(value > vb + margin && value < vd - margin) || !bubbleStart || !dewStart)
        return false;
    return InDome(p, kind, value, { *bubbleStart, *dewStart, vb, vd, Tb, Td }, found);
}

bool IsobarFlash::AboveLines(double p, Caloric kind, double value, MixtureFlashResult& found) const
{
    const MixtureSaturation* top = dome_.Bubble().HighestSample();
    if (!top || !(p > top->p) || !Branch(p, kind, value, Phase::Liquid, top->T, top->Dl, found))
        return false;
    const SideOfDome side = dome_.Side(found.state.T, p);
    if (side == SideOfDome::Liquid)
        return OnBranch(Phase::Liquid, found);
    return side == SideOfDome::AboveDome && LeastGibbs(p, found);
}

// Above the dome the root of least Gibbs energy is the state, as the TP
// flash has it there.
bool IsobarFlash::LeastGibbs(double p, const MixtureFlashResult& found) const
{
    const double unsplit = flash_.TPUnsplit(found.state.T, p, z_).state.D;
    return std::abs(unsplit - found.state.D) <= kSameRoot * found.state.D;
}

bool IsobarFlash::FromSaturation(double p, Caloric kind, double value, MixtureFlashResult& found) const
{
    const MixtureSaturation bubble = dome_.Bubble().AtPressure(p);
    const MixtureSaturation dew = dome_.Dew().AtPressure(p);
    if (ValueOf(flash_.Single(bubble.T, bubble.Dl, z_).state, kind) >= value)
        return Branch(p, kind, value, Phase::Liquid, bubble.T, bubble.Dl, found) && OnBranch(Phase::Liquid, found)
            && found.state.T <= bubble.T;
    if (ValueOf(flash_.Single(dew.T, dew.Dv, z_).state, kind) <= value)
        return Branch(p, kind, value, Phase::Vapor, dew.T, dew.Dv, found) && OnBranch(Phase::Vapor, found)
            && found.state.T >= dew.T;
    return InDome(p, kind, value,
        { bubble, dew, ValueOf(flash_.Single(bubble.T, bubble.Dl, z_).state, kind),
            ValueOf(flash_.Single(dew.T, dew.Dv, z_).state, kind), bubble.T, dew.T },
        found);
}

bool IsobarFlash::OnBranch(Phase phase, const MixtureFlashResult& state) const
{
    return (phase == Phase::Liquid) == (state.state.D > reducingDensity_);
}

// Each step's density starts from the one before moved along the isobar,
// on the phase's branch.
bool IsobarFlash::Branch(
    double p, Caloric kind, double value, Phase phase, double T, double D, MixtureFlashResult& found) const
{
    if (!(T > 0) || !(D > 0))
        return false;
    const double scale = Scale(kind);
    try {
        for (int step = 0; step < kIsobarNewtonSteps; ++step) {
            D = densities_.Solve(T, p, z_, phase, D);
            const ThermoState st = flash_.Model().State(T, D, z_);
            const double misfit = (kind == Caloric::Enthalpy ? st.h : st.s) - value;
            const double slope = kind == Caloric::Enthalpy ? st.cp : st.cp / T;
            if (!(slope > 0) || !std::isfinite(misfit))
                return false;
            if (std::abs(misfit) <= kIsobarConverged * scale) {
                found = flash_.Single(T, D, z_);
                return true;
            }
            const double change = std::clamp(misfit / slope, -kIsobarLargestStep * T, kIsobarLargestStep * T);
            T -= change;
            // The next density search starts from the isobar's tangent.
            const double guess = D + change * st.dpdT / st.dpdD;
            D = guess > 0 ? guess : D;
        }
    } catch (const PropertyError&) {
    }
    return false;
}

// The two-phase state between the dome's ends at vapour fraction beta, each
// phase's composition, density and the state's temperature and pressure
// taken between theirs: the start of the first search.
MixtureSaturation IsobarFlash::BlendedStart(const MixtureSaturation& bubble, const MixtureSaturation& dew, double beta)
{
    MixtureSaturation start = bubble;
    auto between = [beta](double a, double b) { return a + beta * (b - a); };
    for (size_t i = 0; i < start.xl.size(); ++i) {
        start.xl[i] = between(bubble.xl[i], dew.xl[i]);
        start.xv[i] = between(bubble.xv[i], dew.xv[i]);
    }
    start.T = between(bubble.T, dew.T);
    start.p = std::exp(between(std::log(bubble.p), std::log(dew.p)));
    start.Dl = std::exp(between(std::log(bubble.Dl), std::log(dew.Dl)));
    start.Dv = std::exp(between(std::log(bubble.Dv), std::log(dew.Dv)));
    start.beta = beta;
    return start;
}

// The secant on the vapour fraction from the lever rule's estimate between
// the ends, kept inside the bracket of the last values of either sign: the
// value rises with the fraction along the isobar nearly in proportion, and
// each two-phase state at (p, fraction) starts from the one before.
bool IsobarFlash::InDome(double p, Caloric kind, double value, const DomeEnds& ends, MixtureFlashResult& found) const
{
    const double glide = ends.Tdew - ends.Tbubble;
    if (!(glide > 0))
        return false;
    const double scale = Scale(kind);
    double a = 0, b = 1;
    double ga = (ends.atBubble - value) / scale;
    double gb = (ends.atDew - value) / scale;
    double beta = -ga / (gb - ga), previous = NAN, gPrevious = NAN;
    MixtureSaturation last = BlendedStart(ends.bubble, ends.dew, std::clamp(beta, 0.0, 1.0));
    auto misfit = [&](double fraction) {
        last = flash_.Equilibrium().AtPressure(p, fraction, z_, &last);
        return (ValueOf(flash_.TwoPhase(last, z_).state, kind) - value) / scale;
    };
    // Accepted as the full flash accepts its root: near 0 against the ends'
    // misfits, or as near as the temperature's own resolution allows.
    const double accepted = std::max(kIsobarAccepted * std::max(std::abs(ga), std::abs(gb)),
        kIsobarResolution * ends.Tdew * std::abs(gb - ga) / glide);
    for (int step = 0; step < kDomeSteps; ++step) {
        const double g = misfit(beta);
        if (!std::isfinite(g))
            return false;
        if (std::abs(g) <= kIsobarConverged || b - a <= kDomeWidth)
            break;
        ((g < 0) == (ga < 0) ? a : b) = beta;
        ((g < 0) == (ga < 0) ? ga : gb) = g;
        double next = std::isfinite(previous) && g != gPrevious ? beta - g * (beta - previous) / (g - gPrevious) : NAN;
        if (!(next > a && next < b))
            next = a - ga * (b - a) / (gb - ga);
        previous = beta;
        gPrevious = g;
        beta = next;
    }
    const MixtureFlashResult result = flash_.TwoPhase(last, z_);
    if (!(std::abs(ValueOf(result.state, kind) - value) <= accepted * scale))
        return false;
    found = result;
    return true;
}

} // namespace propengine
