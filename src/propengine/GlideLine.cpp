#include "propengine/GlideLine.h"
#include "propengine/IllinoisRoot.h"
#include "propengine/PropertyError.h"

#include <cmath>

namespace propengine {

namespace {

// The lines are inverted down to this share of Tmin; a pressure below the
// line there gets the search's lowest temperature.
constexpr double kLowestGlideTemperature = 0.5;
constexpr double kGlideCriticalShare = 1e-12;

} // namespace

GlideEnds GlideLine::Critical() const
{
    const double Tc = fluid_.DomeTc(), pc = fluid_.DomePc();
    const double D = LiquidDensity(Tc, pc);
    return { Tc, pc, D, Tc, pc, D };
}

GlideEnds GlideLine::AtTemperature(double T) const
{
    if (T >= fluid_.DomeTc() * (1 - kGlideCriticalShare))
        return Critical();
    const double pl = fluid_.BubblePressure(T), pv = fluid_.DewPressure(T);
    return { T, pl, LiquidDensity(T, pl), T, pv, VaporDensity(T, pv) };
}

GlideEnds GlideLine::AtPressure(double p) const
{
    if (p >= fluid_.DomePc() * (1 - kGlideCriticalShare))
        return Critical();
    const double Tl = BubbleTemperature(p), Tv = DewTemperature(p);
    return { Tl, p, LiquidDensity(Tl, p), Tv, p, VaporDensity(Tv, p) };
}

double GlideLine::BubbleTemperature(double p) const
{
    return Temperature(p, [this](double T) { return fluid_.BubblePressure(T); });
}

double GlideLine::DewTemperature(double p) const
{
    return Temperature(p, [this](double T) { return fluid_.DewPressure(T); });
}

// ln p against 1/T is nearly a straight line: regula falsi in 1/T.
template <class Line> double GlideLine::Temperature(double p, Line line) const
{
    const double Tc = fluid_.DomeTc();
    if (p >= fluid_.DomePc())
        return Tc;
    const double target = std::log(p);
    auto g = [&](double x) { return std::log(line(1 / x)) - target; };
    const double a = 1 / Tc, b = 1 / (kLowestGlideTemperature * fluid_.Data().Tmin);
    const double ga = g(a), gb = g(b);
    if (!(gb < 0))
        return 1 / b;
    if (!(ga > 0))
        return Tc;
    const auto close = [](double, double gx) { return std::abs(gx) < 1e-14; };
    return 1 / IllinoisRoot(g, a, b, ga, gb, 100, 1e-15, close);
}

double GlideLine::LiquidDensity(double T, double p) const
{
    try {
        return densities_.Solve(T, p, Phase::Liquid);
    } catch (const PropertyError&) {
        return densities_.Solve(T, p, Phase::Vapor);
    }
}

double GlideLine::VaporDensity(double T, double p) const
{
    try {
        return densities_.Solve(T, p, Phase::Vapor);
    } catch (const PropertyError&) {
        return densities_.Solve(T, p, Phase::Liquid);
    }
}

} // namespace propengine
