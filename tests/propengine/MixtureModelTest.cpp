// The multi-fluid model's fugacities against differences of n alphar in the
// amounts at constant T and V, for the xi-zeta pairs of a blend, the
// beta-gamma pairs with a GERG departure and a pair the rules lack; and a
// mixture's state does not depend on the order of its components.

#include "propengine/FluidFile.h"
#include "propengine/MixingRuleFile.h"
#include "propengine/MixtureModel.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

propengine::MixingRuleData Rules()
{
    std::ifstream in(zmotest::FluidFolder() + "/hmx.bnc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    propengine::MixingRuleData rules;
    std::string error;
    if (!propengine::ReadMixingRuleFile(text, rules, error))
        throw std::runtime_error(error);
    return rules;
}

propengine::MixtureModel Model(const std::vector<std::string>& names)
{
    std::vector<propengine::FluidData> fluids;
    std::vector<std::string> files;
    for (const auto& name : names) {
        fluids.push_back(zmotest::ReadFluid(name));
        files.push_back(name + ".FLD");
    }
    return propengine::MixtureModel(fluids, files, Rules());
}

// n alphar at (T, V) for the amounts n.
double TotalResidual(const propengine::MixtureModel& model, double T, double V, const std::vector<double>& n)
{
    double total = 0;
    for (double amount : n)
        total += amount;
    propengine::Composition x(n.size());
    for (size_t i = 0; i < n.size(); ++i)
        x[i] = n[i] / total;
    return total * model.Residual(T, total / V, x).a;
}

TEST(MixtureModel, FugacityCoefficientsAreTheAmountDerivativesOfTheResidualEnergy)
{
    struct Case {
        std::vector<std::string> names;
        propengine::Composition x;
        double T;
        double D;
    };
    const Case cases[] = {
        { { "R32", "R125", "R134A" }, { 0.38, 0.18, 0.44 }, 270, 15 },
        { { "R32", "R125", "R134A" }, { 0.38, 0.18, 0.44 }, 270, 0.25 },
        { { "NITROGEN", "CO2" }, { 0.3, 0.7 }, 280, 8 },
        { { "ARGON", "CO2", "NITROGEN" }, { 0.2, 0.5, 0.3 }, 300, 5 },
        { { "R32", "NITROGEN" }, { 0.9, 0.1 }, 300, 3 },
        { { "R125", "R143A" }, { 0.41, 0.59 }, 250, 13.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front() + " at " + std::to_string(c.D));
        const propengine::MixtureModel model = Model(c.names);
        const propengine::PhaseFugacity phase = model.Fugacity(c.T, c.D, c.x);
        const double V = 1 / c.D;
        const double Z = phase.p / (c.D * model.R(c.x) * c.T);
        for (size_t i = 0; i < c.x.size(); ++i) {
            const double step = 1e-5;
            std::vector<double> up = c.x, down = c.x;
            up[i] += step;
            down[i] -= step;
            const double derivative
                = (TotalResidual(model, c.T, V, up) - TotalResidual(model, c.T, V, down)) / (2 * step);
            EXPECT_NEAR(phase.lnPhi[i], derivative - std::log(Z), 1e-8) << "component " << i;
        }
    }
}

TEST(MixtureModel, TheOrderOfTheComponentsChangesNoState)
{
    const propengine::MixtureModel forward = Model({ "CO2", "NITROGEN", "R32" });
    const propengine::MixtureModel backward = Model({ "R32", "NITROGEN", "CO2" });
    const propengine::ThermoState a = forward.State(290, 6, { 0.5, 0.3, 0.2 });
    const propengine::ThermoState b = backward.State(290, 6, { 0.2, 0.3, 0.5 });
    for (auto [one, two] : { std::pair { a.p, b.p }, { a.h, b.h }, { a.s, b.s }, { a.cp, b.cp }, { a.w, b.w } })
        EXPECT_NEAR(one, two, 1e-12 * std::abs(two));
    EXPECT_EQ(forward.MissingPairs(), std::vector<std::string>({ "NITROGEN.FLD/R32.FLD" }));
}

} // namespace
