#include "propengine/MixtureSaturationLine.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/MixtureCritical.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

namespace {

constexpr int kSamples = 80;
constexpr double kLowestFraction = 0.2; // of the span from the lowest to the reducing temperature

} // namespace

MixtureSaturationLine::MixtureSaturationLine(const MixtureFlash& flash, const Composition& z, int kph)
    : flash_(flash), z_(z), kph_(kph)
{
    if (kph != 1 && kph != 2)
        throw PropertyError(kRefpropInputOutOfRange, "a mixture's saturation needs kph 1 (bubble) or 2 (dew)");
    const double beta = kph == 1 ? 0 : 1;
    const double low = flash.LowestSearchTemperature();
    const double high = flash.Model().ReducingOf(z).T * 1.05;
    samples_.reserve(kSamples + 1);
    const MixtureSaturation* start = nullptr;
    for (int i = 0; i <= kSamples; ++i) {
        const double T = low + (high - low) * i / kSamples;
        try {
            MixtureSaturation sat = flash.Equilibrium().AtTemperature(T, beta, z, start);
            samples_.push_back({ sat, flash.Single(T, PhaseDensity(sat), z) });
            start = &samples_.back().sat;
        } catch (const PropertyError&) {
            if (!samples_.empty() && i > kSamples * kLowestFraction)
                break;
        }
    }
    if (samples_.size() < 2)
        throw PropertyError(kRefpropNoSaturationRoot, "the mixture's saturation line could not be followed");
    if (kph == 2)
        highest_ = SearchHighestTemperature();
}

// The dew line's highest temperature (the cricondentherm) by a golden-section
// search in ln p between the line's last sample, which the following by
// temperature reached below it, and the critical pressure, beyond which the
// dew line has no point; each dew point is started from the one before. NaN
// where the search's best is not above the last sample.
double MixtureSaturationLine::SearchHighestTemperature() const
{
    constexpr int kSteps = 30;
    constexpr double kGoldenShare = 0.6180339887498949;
    const MixtureSaturation& end = samples_.back().sat;
    const MixtureCriticalPoint critical = MixtureCritical(flash_.Model()).Find(z_);
    if (!critical.found || !(critical.p > end.p))
        return std::nan("");
    MixtureSaturation last = end;
    auto dewT = [&](double lnP) -> double {
        try {
            last = flash_.Equilibrium().AtPressure(std::exp(lnP), 1, z_, &last);
            return last.T;
        } catch (const PropertyError&) {
            return -INFINITY;
        }
    };
    double lo = std::log(end.p), hi = std::log(critical.p);
    double a = hi - kGoldenShare * (hi - lo), b = lo + kGoldenShare * (hi - lo);
    double Ta = dewT(a), Tb = dewT(b);
    for (int step = 0; step < kSteps; ++step) {
        if (Ta > Tb) {
            hi = b;
            b = a;
            Tb = Ta;
            a = hi - kGoldenShare * (hi - lo);
            Ta = dewT(a);
        } else {
            lo = a;
            a = b;
            Ta = Tb;
            b = lo + kGoldenShare * (hi - lo);
            Tb = dewT(b);
        }
    }
    const double best = std::max(Ta, Tb);
    return std::isfinite(best) && best > end.T ? best : std::nan("");
}

double MixtureSaturationLine::PhaseDensity(const MixtureSaturation& sat) const
{
    return kph_ == 1 ? sat.Dl : sat.Dv;
}

MixtureSaturationLine::Sample MixtureSaturationLine::At(double T, const MixtureSaturation& start) const
{
    const MixtureSaturation sat = flash_.Equilibrium().AtTemperature(T, kph_ == 1 ? 0 : 1, z_, &start);
    return { sat, flash_.Single(T, PhaseDensity(sat), z_) };
}

SaturationRoot MixtureSaturationLine::Root(const Sample& sample) const
{
    return { kph_, sample.sat.T, sample.sat.p, PhaseDensity(sample.sat) };
}

template <class Value>
std::vector<SaturationRoot> MixtureSaturationLine::Roots(Value value, double target) const
{
    std::vector<SaturationRoot> roots;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Sample& a = samples_[i];
        const Sample& b = samples_[i + 1];
        const double ga = value(a) - target, gb = value(b) - target;
        if (ga == 0)
            roots.push_back(Root(a));
        if ((ga > 0) == (gb > 0) || ga == 0)
            continue;
        // Each step starts from the one before, the nearest solution known.
        Sample last = a;
        auto g = [&](double T) {
            last = At(T, last.sat);
            return value(last) - target;
        };
        const double T = IllinoisRoot(g, a.sat.T, b.sat.T, ga, gb, 100, 1e-14,
            [&](double, double gx) { return std::abs(gx) <= 1e-12 * std::abs(target); });
        if (T != last.sat.T)
            g(T);
        roots.push_back(Root(last));
    }
    return roots;
}

long MixtureSaturationLine::IntervalOf(double T) const
{
    if (samples_.size() < 3 || !(T >= samples_.front().sat.T) || !(T < samples_[samples_.size() - 2].sat.T))
        return -1;
    size_t low = 0, high = samples_.size() - 2;
    while (high - low > 1) {
        const size_t middle = (low + high) / 2;
        (samples_[middle].sat.T <= T ? low : high) = middle;
    }
    return static_cast<long>(low);
}

template <class ValueOf> double MixtureSaturationLine::AlongTemperature(double T, ValueOf valueOf) const
{
    const long i = IntervalOf(T);
    if (i < 0)
        return std::nan("");
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const double along = (T - a.sat.T) / (b.sat.T - a.sat.T);
    return valueOf(a) + along * (valueOf(b) - valueOf(a));
}

double MixtureSaturationLine::InterpolatedDensity(double T) const
{
    return AlongTemperature(T, [this](const Sample& sample) { return PhaseDensity(sample.sat); });
}

double MixtureSaturationLine::InterpolatedPressure(double T) const
{
    return std::exp(AlongTemperature(T, [](const Sample& sample) { return std::log(sample.sat.p); }));
}

double MixtureSaturationLine::DensityAt(double T) const
{
    const long i = IntervalOf(T);
    if (i < 0)
        return std::nan("");
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    return PhaseDensity(flash_.Equilibrium()
                            .AtTemperature(T, kph_ == 1 ? 0 : 1, z_, T - a.sat.T < b.sat.T - T ? &a.sat : &b.sat));
}

long MixtureSaturationLine::PressureIntervalOf(double p) const
{
    if (samples_.size() < 3 || !(p > 0))
        return -1;
    for (size_t i = 0; i + 2 < samples_.size(); ++i)
        if (samples_[i].sat.p <= p && p < samples_[i + 1].sat.p)
            return static_cast<long>(i);
    return -1;
}

double MixtureSaturationLine::InterpolatedTemperature(double p) const
{
    const long i = PressureIntervalOf(p);
    if (i < 0)
        return std::nan("");
    const MixtureSaturation& a = samples_[i].sat;
    const MixtureSaturation& b = samples_[i + 1].sat;
    return a.T + (b.T - a.T) * std::log(p / a.p) / std::log(b.p / a.p);
}

double MixtureSaturationLine::CaloricOf(const Sample& sample, Caloric kind)
{
    const FlashResult& state = sample.state.state;
    return kind == Caloric::Enthalpy ? state.h : kind == Caloric::Entropy ? state.s : state.e;
}

double MixtureSaturationLine::InterpolatedCaloric(double T, Caloric kind) const
{
    return AlongTemperature(T, [kind](const Sample& sample) { return CaloricOf(sample, kind); });
}

const MixtureSaturation* MixtureSaturationLine::NearestSample(double p) const
{
    const long i = PressureIntervalOf(p);
    if (i < 0)
        return nullptr;
    const MixtureSaturation& a = samples_[i].sat;
    const MixtureSaturation& b = samples_[i + 1].sat;
    return std::log(p / a.p) < std::log(b.p / p) ? &a : &b;
}

const MixtureSaturation* MixtureSaturationLine::HighestSample() const
{
    return samples_.size() < 3 ? nullptr : &samples_[samples_.size() - 2].sat;
}

MixtureSaturation MixtureSaturationLine::AtPressure(double p) const
{
    const MixtureSaturation* nearest = NearestSample(p);
    if (!nearest)
        throw PropertyError(kRefpropNoSaturationRoot, "the mixture's saturation line does not reach this pressure");
    return flash_.Equilibrium().AtPressure(p, kph_ == 1 ? 0 : 1, z_, nearest);
}

SaturationRoot MixtureSaturationLine::AtDensity(double D) const
{
    const std::vector<SaturationRoot> roots
        = Roots([this](const Sample& s) { return PhaseDensity(s.sat); }, D);
    if (roots.empty())
        throw PropertyError(kRefpropNoSaturationRoot, "no state of the mixture's saturation line has this density");
    return roots.front();
}

std::vector<SaturationRoot> MixtureSaturationLine::AtCaloric(Caloric kind, double value) const
{
    return Roots([kind](const Sample& s) { return CaloricOf(s, kind); }, value);
}

} // namespace propengine
