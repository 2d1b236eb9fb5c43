// Every term type's derivatives against central differences of the value
// and of the first derivatives, on fluids that hold each type.

#include "propengine/IdealHelmholtz.h"
#include "propengine/RefpropLibrary.h"
#include "propengine/ResidualHelmholtz.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using propengine::HelmholtzDerivatives;

struct TermCase {
    std::string name;   // the fluid file
    std::string terms;  // the types it brings
};

// a(tau, delta) with its derivatives in unscaled form.
struct Unscaled {
    double a, aD, aT;
};

Unscaled Unscale(const HelmholtzDerivatives& r, double tau, double delta)
{
    return { r.a, r.d / delta, r.t / tau };
}

void ExpectDerivatives(const std::function<HelmholtzDerivatives(double, double)>& f, double tau, double delta,
    const std::string& where)
{
    const double h = 1e-6;
    const HelmholtzDerivatives r = f(tau, delta);
    const Unscaled up = Unscale(f(tau, delta * (1 + h)), tau, delta * (1 + h));
    const Unscaled down = Unscale(f(tau, delta * (1 - h)), tau, delta * (1 - h));
    const Unscaled right = Unscale(f(tau * (1 + h), delta), tau * (1 + h), delta);
    const Unscaled left = Unscale(f(tau * (1 - h), delta), tau * (1 - h), delta);
    const double dD = 2 * h * delta, dT = 2 * h * tau;
    auto near = [&](double analytic, double numeric, const char* what) {
        EXPECT_NEAR(analytic, numeric, 1e-6 * (1 + std::abs(numeric))) << where << " " << what;
    };
    near(r.d, delta * (up.a - down.a) / dD, "delta a_d");
    near(r.t, tau * (right.a - left.a) / dT, "tau a_t");
    near(r.dd, delta * delta * (up.aD - down.aD) / dD, "delta^2 a_dd");
    near(r.tt, tau * tau * (right.aT - left.aT) / dT, "tau^2 a_tt");
    near(r.dt, delta * tau * (right.aD - left.aD) / dT, "delta tau a_dt");
}

class HelmholtzTerms : public ::testing::TestWithParam<TermCase> {};

TEST_P(HelmholtzTerms, DerivativesMatchDifferencesOfTheValue)
{
    const propengine::FluidData fluid = zmotest::ReadFluid(GetParam().name);
    const propengine::IdealHelmholtz ideal(fluid.alpha0);
    const propengine::ResidualHelmholtz residual(fluid.alphar);
    for (double tau : { 0.45, 0.93, 1.07, 2.3 })
        for (double delta : { 1e-4, 0.4, 0.97, 1.03, 2.6 }) {
            const std::string where = GetParam().name + " tau " + std::to_string(tau) + " delta " + std::to_string(delta);
            ExpectDerivatives([&](double t, double d) { return ideal.Evaluate(t, d); }, tau, delta, where + " alpha0");
            ExpectDerivatives([&](double t, double d) { return residual.Evaluate(t, d); }, tau, delta, where + " alphar");
        }
}

// Where the non-analytic terms' derivatives are singular their limits are
// finite; at the critical point itself value and derivatives are those of
// the limit, never NaN.
TEST(NonAnalyticTerms, AreFiniteOnTheCriticalIsochoreAndAtTheCriticalPoint)
{
    for (const char* name : { "CO2", "WATER" }) {
        const propengine::ResidualHelmholtz residual(zmotest::ReadFluid(name).alphar);
        for (double tau : { 0.9, 1.0, 1.1 }) {
            const HelmholtzDerivatives r = residual.Evaluate(tau, 1.0);
            for (double value : { r.a, r.d, r.dd, r.t, r.tt, r.dt })
                EXPECT_TRUE(std::isfinite(value)) << name << " tau " << tau;
        }
        ExpectDerivatives([&](double t, double d) { return residual.Evaluate(t, d); }, 0.98, 1.0, name);
    }
}

INSTANTIATE_TEST_SUITE_P(Fluids, HelmholtzTerms,
    ::testing::Values(TermCase { "R134A", "ideal power, residual power" },
        TermCase { "R125", "Planck-Einstein, Lemmon 2005" },
        TermCase { "R22", "cp0 constant and polynomial, offset" },
        TermCase { "R143A", "cp0 polynomial" },
        TermCase { "NITROGEN", "Planck-Einstein in K, Gaussian" },
        TermCase { "R717", "Gao 2020" },
        TermCase { "CO2", "non-analytic" },
        TermCase { "WATER", "non-analytic" }),
    zmotest::CaseName());

} // namespace
