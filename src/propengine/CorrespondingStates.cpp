#include "propengine/CorrespondingStates.h"
#include "propengine/ModelParts.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

namespace {

const FluidData& CompositeReference(const FluidData& reference)
{
    if (reference.viscosity.form != "composite" || reference.conductivity.form != "composite")
        throw PropertyError(kRefpropFluidFileRefused,
            reference.name + ": a corresponding-states reference needs correlations of its own");
    return reference;
}

} // namespace

CorrespondingStates::CorrespondingStates(const PureFluid& target, const FluidData& reference)
    : target_(target), reference_(CompositeReference(reference)), conformal_(target_, reference_),
      viscosity_(reference_.Data()), conductivity_(reference_)
{
}

CorrespondingStates::Mapped CorrespondingStates::Map(double T, double D, const ModelPart& psi) const
{
    const ShapeFactors shape = conformal_.At(T, D);
    const double density = D / ValueOf(psi, "D_reducing");
    return Mapped { T / shape.f, D * shape.h * PowerSum(psi, density),
        std::sqrt(shape.f) * std::pow(shape.h, -2.0 / 3) };
}

double CorrespondingStates::ResidualViscosity(double T, double D, const ModelPart& psi) const
{
    const Mapped mapped = Map(T, D, psi);
    return viscosity_.Residual(mapped.T0, mapped.D0) * mapped.scale
        * std::sqrt(target_.MolarMass() / reference_.MolarMass());
}

double CorrespondingStates::ResidualConductivity(double T, double D, const ModelPart& psi) const
{
    const Mapped mapped = Map(T, D, psi);
    return conductivity_.Residual(mapped.T0, mapped.D0) * mapped.scale
        * std::sqrt(reference_.MolarMass() / target_.MolarMass());
}

} // namespace propengine
