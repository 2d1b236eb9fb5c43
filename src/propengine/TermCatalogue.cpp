#include "propengine/TermCatalogue.h"

namespace propengine {

namespace {

const std::vector<TermShape>& Shapes()
{
    static const std::vector<TermShape> shapes = {
        { HelmholtzPart::Ideal, "IdealGasHelmholtzLead", {}, { "a1", "a2" } },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzEnthalpyEntropyOffset", {}, { "a1", "a2" } },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzLogTau", {}, { "a" } },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzPower", { "n", "t" }, {} },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzPlanckEinstein", { "n", "t" }, {} },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzPlanckEinsteinFunctionT", { "n", "v" }, { "Tcrit" } },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzCP0Constant", {}, { "cp_over_R", "Tc", "T0" } },
        { HelmholtzPart::Ideal, "IdealGasHelmholtzCP0PolyT", { "c", "t" }, { "Tc", "T0" } },
        { HelmholtzPart::Residual, "ResidualHelmholtzPower", { "n", "d", "t", "l" }, {} },
        { HelmholtzPart::Residual, "ResidualHelmholtzLemmon2005", { "n", "d", "t", "l", "m" }, {} },
        { HelmholtzPart::Residual, "ResidualHelmholtzGaussian",
            { "n", "d", "t", "eta", "epsilon", "beta", "gamma" }, {} },
        { HelmholtzPart::Residual, "ResidualHelmholtzGaoB",
            { "n", "d", "t", "eta", "epsilon", "beta", "gamma", "b" }, {} },
        { HelmholtzPart::Residual, "ResidualHelmholtzNonAnalytic",
            { "n", "a", "b", "beta", "A", "B", "C", "D" }, {} },
    };
    return shapes;
}

} // namespace

const TermShape* FindTermShape(HelmholtzPart part, const std::string& type)
{
    for (const auto& shape : Shapes())
        if (shape.part == part && shape.type == type)
            return &shape;
    return nullptr;
}

} // namespace propengine
