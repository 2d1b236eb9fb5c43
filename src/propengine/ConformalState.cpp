#include "propengine/ConformalState.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <algorithm>
#include <cmath>

namespace propengine {

namespace {

// Below this share of the target's critical density the gas is dilute.
constexpr double kDilute = 0.05;
constexpr int kSteps = 100;
constexpr double kLargestStep = 0.25;
constexpr double kConformalTolerance = 1e-12;

} // namespace

ConformalState::ConformalState(const PureFluid& target, const PureFluid& reference)
    : target_(target), reference_(reference)
{
}

ShapeFactors ConformalState::At(double T, double D) const
{
    const ShapeFactors critical { target_.Tc() / reference_.Tc(), reference_.Dc() / target_.Dc() };
    if (D == 0)
        return critical;
    const HelmholtzDerivatives r = target_.Residual(T, D);
    // Newton in u = ln T0, v = ln D0 from the ratios of the critical points,
    // its steps shortened to kLargestStep in the larger of the two.
    double u = std::log(T / critical.f);
    double v = std::log(D * critical.h);
    for (int step = 0; step < kSteps; ++step) {
        const HelmholtzDerivatives o = reference_.Residual(std::exp(u), std::exp(v));
        const double f1 = o.a - r.a, f2 = o.d - r.d;
        const double a11 = -o.t, a12 = o.d, a21 = -o.dt, a22 = o.d + o.dd;
        const double det = a11 * a22 - a12 * a21;
        if (!std::isfinite(det) || det == 0)
            break;
        double du = (f1 * a22 - a12 * f2) / det;
        double dv = (a11 * f2 - a21 * f1) / det;
        const double largest = std::max(std::abs(du), std::abs(dv));
        if (largest > kLargestStep) {
            du *= kLargestStep / largest;
            dv *= kLargestStep / largest;
        }
        u -= du;
        v -= dv;
        if (largest < kConformalTolerance)
            return ShapeFactors { T / std::exp(u), std::exp(v) / D };
    }
    if (D < kDilute * target_.Dc())
        return critical;
    throw PropertyError(kRefpropNoConvergence, "the corresponding state of " + target_.Data().name + " in "
            + reference_.Data().name + " did not converge");
}

} // namespace propengine
