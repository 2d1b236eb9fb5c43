#include "propengine/ViscosityCorrelation.h"
#include "propengine/ModelParts.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

namespace {

// N_A nm^3 in dm3/mol.
constexpr double kAvogadroNm3 = 6.02214076e23 * 1e-24;

} // namespace

ViscosityCorrelation::ViscosityCorrelation(const FluidData& fluid)
    : fluid_(fluid), dilute_(fluid), initial_(fluid.viscosity.Find("initial_density")),
      higher_(fluid.viscosity.Find("higher_order"))
{
}

double ViscosityCorrelation::Residual(double T, double D) const
{
    return InitialDensity(T, D) + HigherOrder(T, D);
}

double ViscosityCorrelation::InitialDensity(double T, double D) const
{
    if (!initial_)
        return 0;
    const double sigma = dilute_.Sigma();
    const double B = kAvogadroNm3 * sigma * sigma * sigma * PowerSum(*initial_, T / dilute_.EpsilonOverK(), "b");
    return dilute_.At(T) * B * D;
}

double ViscosityCorrelation::HigherOrder(double T, double D) const
{
    if (!higher_)
        return 0;
    const ModelPart& part = RequirePart(fluid_.viscosity, "higher_order", fluid_, "higher-order viscosity");
    const double tau = ValueOf(part, "T_reduce") / T;
    const double delta = D / ValueOf(part, "D_reduce");
    const std::vector<double>& a = ListOf(part, "a");
    const std::vector<double>& d1 = ListOf(part, "d1");
    const std::vector<double>& t1 = ListOf(part, "t1");
    const std::vector<double>& gamma = ListOf(part, "gamma");
    const std::vector<double>& l = ListOf(part, "l");
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += a[i] * std::pow(delta, d1[i]) * std::pow(tau, t1[i]) * std::exp(gamma[i] * std::pow(delta, l[i]));
    const double F = PowerSum(ListOf(part, "f"), ListOf(part, "d2"), delta, ListOf(part, "t2"), tau);
    if (F != 0) {
        const double delta0 = PowerSum(part, tau, "g", "h") / PowerSum(part, tau, "p", "q");
        if (!(delta < delta0))
            throw PropertyError(kRefpropBeyondCorrelation,
                "the density lies beyond the close-packed limit of the viscosity correlation of " + fluid_.name);
        sum += F * (1 / (delta0 - delta) - 1 / delta0);
    }
    return sum;
}

} // namespace propengine
