#include "propengine/SaturationCurve.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"
#include "propengine/SinglePhaseSolver.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace propengine {

namespace {

constexpr int kSamples = 96;

// The saturation curve's roots in T, to the last digits of the bracket.
template <typename G> double Illinois(G g, double a, double b, double ga, double gb)
{
    return IllinoisRoot(g, a, b, ga, gb, 100, 1e-14, [](double, double) { return false; });
}

} // namespace

SaturationCurve::SaturationCurve(const PureFluid& fluid)
    : fluid_(fluid)
    , solver_(fluid)
{
    const double Tmin = fluid.Data().Tmin;
    const double Tc = fluid.DomeTc();
    // Denser towards Tc, where the branches turn fastest.
    for (int i = 0; i <= kSamples; ++i) {
        const double u = 1 - static_cast<double>(i) / kSamples;
        const double T = i == kSamples ? Tc : Tmin + (Tc - Tmin) * (1 - u * u);
        Sample sample;
        sample.state = solver_.AtTemperature(T);
        sample.liquid = fluid.State(T, sample.state.Dl);
        sample.vapor = fluid.State(T, sample.state.Dv);
        samples_.push_back(sample);
    }
}

bool SaturationCurve::Estimate(double p, Sample& estimate) const
{
    if (!(p >= samples_.front().state.p && p < samples_.back().state.p))
        return false;
    const auto above = std::upper_bound(
        samples_.begin(), samples_.end(), p, [](double value, const Sample& sample) { return value < sample.state.p; });
    const Sample& b = *above;
    const Sample& a = *(above - 1);
    const double w = std::log(p / a.state.p) / std::log(b.state.p / a.state.p);
    auto mix = [w](double x, double y) { return x + w * (y - x); };
    estimate.state = { mix(a.state.T, b.state.T), p, mix(a.state.Dl, b.state.Dl), mix(a.state.Dv, b.state.Dv) };
    for (const auto& [from, to, into] :
        { std::tuple { &a.liquid, &b.liquid, &estimate.liquid }, std::tuple { &a.vapor, &b.vapor, &estimate.vapor } }) {
        *into = *from;
        into->T = mix(from->T, to->T);
        into->D = mix(from->D, to->D);
        into->e = mix(from->e, to->e);
        into->h = mix(from->h, to->h);
        into->s = mix(from->s, to->s);
    }
    return true;
}

SaturationRoot SaturationCurve::AtDensity(double D) const
{
    const Sample& lowest = samples_.front();
    if (!(D >= lowest.state.Dv && D <= lowest.state.Dl))
        throw PropertyError(kRefpropNoSaturationRoot, "density outside the saturated densities at Tmin");
    const double Dc = fluid_.DomeDc();
    if (D == Dc)
        return { 1, fluid_.DomeTc(), fluid_.DomePc(), D };
    const bool liquid = D > Dc;
    auto g = [&](double T) {
        const SaturationState s = solver_.AtTemperature(T);
        return liquid ? D - s.Dl : s.Dv - D;
    };
    // Dl falls and Dv rises towards Tc: g rises through the sample where it changes sign.
    for (size_t i = 1; i < samples_.size(); ++i) {
        const double a = liquid ? D - samples_[i - 1].state.Dl : samples_[i - 1].state.Dv - D;
        const double b = liquid ? D - samples_[i].state.Dl : samples_[i].state.Dv - D;
        if (a <= 0 && b >= 0) {
            const double T = a == 0 ? samples_[i - 1].state.T
                : b == 0            ? samples_[i].state.T
                                    : Illinois(g, samples_[i - 1].state.T, samples_[i].state.T, a, b);
            return { liquid ? 1 : 2, T, BranchPressure(solver_.AtTemperature(T), liquid), D };
        }
    }
    throw PropertyError(kRefpropNoSaturationRoot, "no saturated state of this density");
}

// A blend's vapour branch is its dew line, at its own pressure.
double SaturationCurve::BranchPressure(const SaturationState& state, bool liquid) const
{
    if (liquid || !fluid_.Glides() || state.T >= fluid_.DomeTc())
        return state.p;
    return fluid_.DewPressure(state.T);
}

double SaturationCurve::BranchValue(double T, Caloric kind, bool liquid, SaturationState& state) const
{
    state = solver_.AtTemperature(T);
    return SinglePhaseSolver::Value(fluid_.State(T, liquid ? state.Dl : state.Dv), kind);
}

SaturationRoot SaturationCurve::Refine(Caloric kind, double value, bool liquid, double lo, double hi) const
{
    SaturationState state;
    auto g = [&](double T) { return BranchValue(T, kind, liquid, state) - value; };
    const double glo = g(lo), ghi = g(hi);
    const double T = glo == 0 ? lo : ghi == 0 ? hi : Illinois(g, lo, hi, glo, ghi);
    BranchValue(T, kind, liquid, state);
    return { liquid ? 1 : 2, T, BranchPressure(state, liquid), liquid ? state.Dl : state.Dv };
}

std::vector<SaturationRoot> SaturationCurve::AtCaloric(Caloric kind, double value, int phase) const
{
    std::vector<SaturationRoot> roots;
    for (const bool liquid : { true, false }) {
        if ((phase == 1 && !liquid) || (phase == 2 && liquid))
            continue;
        for (size_t i = 1; i < samples_.size(); ++i) {
            const auto& a = liquid ? samples_[i - 1].liquid : samples_[i - 1].vapor;
            const auto& b = liquid ? samples_[i].liquid : samples_[i].vapor;
            const double ga = SinglePhaseSolver::Value(a, kind) - value;
            const double gb = SinglePhaseSolver::Value(b, kind) - value;
            const bool last = i + 1 == samples_.size();
            // The critical point ends both branches: its root counts once.
            if ((ga < 0 && gb >= 0) || (ga > 0 && gb <= 0) || (ga == 0 && i == 1)) {
                if (gb == 0 && last && !liquid && phase == 0 && !roots.empty() && roots.back().T == b.T)
                    continue;
                roots.push_back(Refine(kind, value, liquid, a.T, b.T));
            }
        }
    }
    std::sort(roots.begin(), roots.end(), [](const auto& x, const auto& y) { return x.T < y.T; });
    return roots;
}

} // namespace propengine
