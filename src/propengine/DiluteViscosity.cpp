#include "propengine/DiluteViscosity.h"
#include "propengine/ModelParts.h"

#include <cmath>

namespace propengine {

namespace {

// Chapman-Enskog in uPa s with sigma in nm and M in g/mol.
constexpr double kChapmanEnskog = 0.026692;

} // namespace

DiluteViscosity::DiluteViscosity(const FluidData& fluid) : molarMass_(fluid.molarMass)
{
    const TransportModelData& model = fluid.viscosity;
    if (const ModelPart* molecule = model.Find("molecule")) {
        sigma_ = ValueOf(*molecule, "sigma");
        epsilonOverK_ = ValueOf(*molecule, "epsilon_over_k");
    }
    if (model.form == "ECS") {
        kinetic_ = true;
        return;
    }
    part_ = &RequirePart(model, "dilute", fluid, "dilute viscosity");
    kinetic_ = part_->terms.type == "kinetic_theory";
}

double DiluteViscosity::CollisionIntegral(double Tstar)
{
    return 1.16145 * std::pow(Tstar, -0.14874) + 0.52487 * std::exp(-0.77320 * Tstar)
        + 2.16178 * std::exp(-2.43787 * Tstar);
}

double DiluteViscosity::At(double T) const
{
    if (kinetic_)
        return kChapmanEnskog * std::sqrt(molarMass_ * T) / (sigma_ * sigma_ * CollisionIntegral(T / epsilonOverK_));
    if (part_->terms.type == "powers_of_T")
        return PowerSum(*part_, T);
    const std::vector<double>& a = ListOf(*part_, "a");
    const std::vector<double>& t = ListOf(*part_, "t");
    const double lnTstar = std::log(T / epsilonOverK_);
    double lnS = 0;
    for (size_t i = 0; i < a.size(); ++i)
        lnS += a[i] * std::pow(lnTstar, t[i]);
    return ValueOf(*part_, "C") * std::sqrt(ValueOf(*part_, "molar_mass") * T) / (sigma_ * sigma_ * std::exp(lnS));
}

} // namespace propengine
