#include "propengine/ConductivityCorrelation.h"
#include "propengine/ModelParts.h"

#include <cmath>

namespace propengine {

ConductivityCorrelation::ConductivityCorrelation(const PureFluid& fluid)
    : fluid_(fluid), dilute_(&RequirePart(fluid.Data().conductivity, "dilute", fluid.Data(), "dilute conductivity")),
      residual_(fluid.Data().conductivity.Find("residual"))
{
}

bool ConductivityCorrelation::NeedsDiluteViscosity() const { return dilute_->terms.type == "eta0_and_poly"; }

double ConductivityCorrelation::Dilute(double T, double eta0) const
{
    if (dilute_->terms.type == "ratio_of_polynomials") {
        const double Tr = T / ValueOf(*dilute_, "T_reducing");
        return PowerSum(*dilute_, Tr, "A", "n") / PowerSum(*dilute_, Tr, "B", "m");
    }
    const std::vector<double>& A = ListOf(*dilute_, "A");
    const std::vector<double>& t = ListOf(*dilute_, "t");
    const double tau = fluid_.Data().reducingT / T;
    double lambda = A[0] * eta0;
    for (size_t i = 1; i < A.size(); ++i)
        lambda += A[i] * std::pow(tau, t[i]);
    return lambda;
}

double ConductivityCorrelation::Residual(double T, double D) const
{
    if (!residual_)
        return 0;
    const FluidData& data = fluid_.Data();
    if (residual_->terms.type == "polynomial")
        return PowerSum(ListOf(*residual_, "B"), ListOf(*residual_, "t"), ValueOf(*residual_, "T_reducing") / T,
            ListOf(*residual_, "d"), D * data.molarMass / ValueOf(*residual_, "rhomass_reducing"));
    const double tau = data.reducingT / T;
    const double delta = D / data.reducingD;
    const std::vector<double>& A = ListOf(*residual_, "A");
    const std::vector<double>& d = ListOf(*residual_, "d");
    const std::vector<double>& t = ListOf(*residual_, "t");
    const std::vector<double>& gamma = ListOf(*residual_, "gamma");
    const std::vector<double>& l = ListOf(*residual_, "l");
    double lambda = 0;
    for (size_t i = 0; i < A.size(); ++i)
        lambda += A[i] * std::pow(tau, t[i]) * std::pow(delta, d[i]) * std::exp(-gamma[i] * std::pow(delta, l[i]));
    return lambda;
}

} // namespace propengine
