#include "propengine/SinglePhaseSolver.h"
#include "propengine/DensitySolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>
#include <utility>

namespace propengine {

namespace {

struct Slopes {
    double byT;
    double byD;
};

Slopes Derivatives(const ThermoState& s, Caloric kind)
{
    const double D2 = s.D * s.D;
    switch (kind) {
    case Caloric::Enthalpy:
        return { s.cv + s.dpdT / s.D, s.dpdD / s.D - s.T * s.dpdT / D2 };
    case Caloric::Entropy:
        return { s.cv / s.T, -s.dpdT / D2 };
    case Caloric::Energy:
        break;
    }
    return { s.cv, (s.p - s.T * s.dpdT) / D2 };
}

// A root of the rising f in [lo, hi], f(lo) <= 0 <= f(hi): Newton steps
// where they stay inside the bracket, bisection elsewhere.
template <typename F>
double RisingRoot(F f, double lo, double hi)
{
    double x = 0.5 * (lo + hi);
    for (int iteration = 0; iteration < 200; ++iteration) {
        const auto [value, slope] = f(x);
        if (value == 0)
            return x;
        if (value < 0)
            lo = x;
        else
            hi = x;
        double next = slope > 0 ? x - value / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - x) <= 1e-14 * std::abs(x) || hi - lo <= 1e-15 * hi)
            return next;
        x = next;
    }
    throw PropertyError(kRefpropNoConvergence, "the temperature iteration did not converge");
}

// The root of f in [lo, hi]: where f rises through the bracket, Newton with
// bisection; else (water's isochores below its density maximum) the first
// sign change on a grid dense at lo, then bisection.
template <typename F> double RootWithin(F f, double lo, double hi)
{
    const double flo = f(lo).first, fhi = f(hi).first;
    if (flo <= 0 && fhi >= 0)
        return RisingRoot(f, lo, hi);
    constexpr int kSteps = 64;
    double a = lo, fa = flo;
    for (int i = 1; i <= kSteps; ++i) {
        const double u = static_cast<double>(i) / kSteps;
        const double next = lo + (hi - lo) * u * u * u;
        const double fnext = f(next).first;
        if ((fa < 0) != (fnext < 0)) {
            double b = next;
            for (int k = 0; k < 200 && std::abs(b - a) > 1e-15 * std::abs(b); ++k) {
                const double middle = 0.5 * (a + b);
                if ((f(middle).first < 0) == (fa < 0))
                    a = middle;
                else
                    b = middle;
            }
            return 0.5 * (a + b);
        }
        a = next;
        fa = fnext;
    }
    throw PropertyError(kRefpropNoConvergence, "no single-phase state with these inputs in the equation's range");
}

} // namespace

double SinglePhaseSolver::Value(const ThermoState& state, Caloric kind)
{
    switch (kind) {
    case Caloric::Enthalpy:
        return state.h;
    case Caloric::Entropy:
        return state.s;
    case Caloric::Energy:
        break;
    }
    return state.e;
}

bool SinglePhaseSolver::NewtonPressure(double p, Caloric kind, double value, double& T, double& D, double Tlo,
    double Thi) const
{
    const double scale = kind == Caloric::Entropy ? fluid_.R() : fluid_.R() * fluid_.Tc();
    auto residual = [&](const ThermoState& s, double& r1, double& r2) {
        r1 = (s.p - p) / p;
        r2 = (Value(s, kind) - value) / scale;
        return r1 * r1 + r2 * r2;
    };
    ThermoState state = fluid_.State(T, D);
    double r1, r2;
    double norm = residual(state, r1, r2);
    double lastStep = 1;
    for (int iteration = 0; iteration < 50; ++iteration) {
        const Slopes x = Derivatives(state, kind);
        const double a = state.dpdT / p, b = state.dpdD / p, c = x.byT / scale, d = x.byD / scale;
        const double det = a * d - b * c;
        if (!std::isfinite(det) || det == 0)
            return false;
        double dT = (r1 * d - b * r2) / det;
        double dD = (a * r2 - c * r1) / det;
        for (int halving = 0;; ++halving) {
            const double nextT = T - dT, nextD = D - dD;
            // No step lowers the residual: converged where it is rounding.
            if (halving > 30)
                return std::abs(r1) < 1e-10 && std::abs(r2) < 1e-10 && state.dpdD > 0;
            if (nextT > Tlo && nextT < Thi && nextD > 0) {
                const ThermoState next = fluid_.State(nextT, nextD);
                double n1, n2;
                const double nextNorm = residual(next, n1, n2);
                if (std::isfinite(nextNorm) && (nextNorm < norm || nextNorm < 1e-26)) {
                    T = nextT;
                    D = nextD;
                    state = next;
                    r1 = n1;
                    r2 = n2;
                    norm = nextNorm;
                    break;
                }
            }
            dT *= 0.5;
            dD *= 0.5;
        }
        // Done where the steps stop shrinking at the rounding of the residual.
        const double step = std::max(std::abs(dT) / T, std::abs(dD) / D);
        if (norm < 1e-28 || step <= 1e-13 || (step < 1e-9 && step > 0.25 * lastStep))
            return state.dpdD > 0;
        lastStep = step;
    }
    return false;
}

double SinglePhaseSolver::OnIsobar(double p, Caloric kind, double value, double lo, double hi, bool liquid) const
{
    const DensitySolver densities(fluid_);
    auto f = [&](double T) {
        const double D = densities.Solve(T, p, liquid ? Phase::Liquid : Phase::Vapor);
        const ThermoState s = fluid_.State(T, D);
        double slope = s.cp;
        if (kind == Caloric::Entropy)
            slope = s.cp / T;
        else if (kind == Caloric::Energy)
            slope = s.cp - p * s.dpdT / (s.D * s.D * s.dpdD);
        return std::pair { Value(s, kind) - value, slope };
    };
    return RootWithin(f, lo, hi);
}

double SinglePhaseSolver::OnIsochore(double D, Caloric kind, double value, double lo, double hi) const
{
    auto f = [&](double T) {
        const ThermoState s = fluid_.State(T, D);
        return std::pair { Value(s, kind) - value, Derivatives(s, kind).byT };
    };
    return RootWithin(f, lo, hi);
}

double SinglePhaseSolver::EntropyOnIsotherm(double T, double s, double lo, double hi) const
{
    // In x = ln D the entropy falls; s - s(T, D) rises with slope (dp/dT)/D.
    auto f = [&](double x) {
        const ThermoState state = fluid_.State(T, std::exp(x));
        return std::pair { s - state.s, state.dpdT / state.D };
    };
    return std::exp(RootWithin(f, std::log(lo), std::log(hi)));
}

double SinglePhaseSolver::PressureOnIsochore(double D, double p, double lo, double hi) const
{
    auto f = [&](double T) {
        double pressure, slope;
        const ThermoState s = fluid_.State(T, D);
        pressure = s.p;
        slope = s.dpdT;
        return std::pair { pressure - p, slope };
    };
    return RootWithin(f, lo, hi);
}

} // namespace propengine
