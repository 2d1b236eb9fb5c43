// The multi-fluid model's fugacities against differences of n alphar in the
// amounts at constant T and V, for the xi-zeta pairs of a blend, the
// beta-gamma pairs with a GERG departure and a pair the rules lack; and a
// mixture's state does not depend on the order of its components. The
// fugacities' analytic slopes and the phase-equilibrium Newton's Jacobian
// built from them against central differences.

#include "propengine/EquilibriumEquations.h"
#include "propengine/FluidFile.h"
#include "propengine/MixingRuleFile.h"
#include "propengine/MixtureModel.h"
#include "propengine/PropertyContext.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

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

// Liquid and gas states of blends with xi-zeta pairs, beta-gamma pairs with a
// GERG departure and a pair the rules lack.
struct FugacityCase {
    std::vector<std::string> names;
    propengine::Composition x;
    double T;
    double D;
};

const FugacityCase kFugacityCases[] = {
    { { "R32", "R125", "R134A" }, { 0.38, 0.18, 0.44 }, 270, 15 },
    { { "R32", "R125", "R134A" }, { 0.38, 0.18, 0.44 }, 270, 0.25 },
    { { "R32", "R125" }, { 0.6976, 0.3024 }, 340, 9 },
    { { "NITROGEN", "CO2" }, { 0.3, 0.7 }, 280, 8 },
    { { "ARGON", "CO2", "NITROGEN" }, { 0.2, 0.5, 0.3 }, 300, 5 },
    { { "R32", "NITROGEN" }, { 0.9, 0.1 }, 300, 3 },
    { { "R125", "R143A" }, { 0.41, 0.59 }, 250, 13.5 },
};

TEST(MixtureModel, FugacityCoefficientsAreTheAmountDerivativesOfTheResidualEnergy)
{
    for (const FugacityCase& c : kFugacityCases) {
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

// The analytic slopes of ln phi and p by ln T, ln D and each mole fraction
// (taken as independent) against central differences of the fugacities.
TEST(MixtureModel, FugacitySlopesAreTheDifferencesOfTheFugacities)
{
    constexpr double kStep = 1e-6;
    for (const FugacityCase& c : kFugacityCases) {
        SCOPED_TRACE(c.names.front() + " at " + std::to_string(c.D));
        const propengine::MixtureModel model = Model(c.names);
        propengine::PhaseFugacitySlopes slopes;
        model.FugacitySlopes(c.T, c.D, c.x, slopes);
        const propengine::PhaseFugacity phase = model.Fugacity(c.T, c.D, c.x);
        const size_t n = c.x.size();
        EXPECT_NEAR(slopes.at.p, phase.p, 1e-12 * phase.p);
        auto expectSlopes = [&](const char* by, const propengine::PhaseFugacity& up,
                                const propengine::PhaseFugacity& down, const double* lnPhiBy, size_t stride,
                                double pBy) {
            for (size_t i = 0; i < n; ++i) {
                EXPECT_NEAR(slopes.at.lnPhi[i], phase.lnPhi[i], 1e-12);
                const double difference = (up.lnPhi[i] - down.lnPhi[i]) / (2 * kStep);
                EXPECT_NEAR(lnPhiBy[i * stride], difference, 1e-6 * (1 + std::abs(difference)))
                    << "ln phi " << i << " by " << by;
            }
            const double pDifference = (up.p - down.p) / (2 * kStep);
            EXPECT_NEAR(pBy, pDifference, 1e-6 * (std::abs(pDifference) + phase.p)) << "p by " << by;
        };
        expectSlopes("ln T", model.Fugacity(c.T * std::exp(kStep), c.D, c.x),
            model.Fugacity(c.T * std::exp(-kStep), c.D, c.x), slopes.lnPhiByLnT.data(), 1, slopes.pByLnT);
        expectSlopes("ln D", model.Fugacity(c.T, c.D * std::exp(kStep), c.x),
            model.Fugacity(c.T, c.D * std::exp(-kStep), c.x), slopes.lnPhiByLnD.data(), 1, slopes.pByLnD);
        for (size_t j = 0; j < n; ++j) {
            propengine::Composition up = c.x, down = c.x;
            up[j] += kStep;
            down[j] -= kStep;
            expectSlopes(("x" + std::to_string(j)).c_str(), model.Fugacity(c.T, c.D, up),
                model.Fugacity(c.T, c.D, down), slopes.lnPhiByX.data() + j, n, slopes.pByX[j]);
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

// At a two-phase state of a three-component blend and at points off it, for
// each free variable.
TEST(EquilibriumEquations, JacobianIsTheDifferenceOfTheMisfits)
{
    const zmotest::MixtureFile file = zmotest::ReadMixtureFile("R407C");
    std::string list;
    for (const auto& name : file.files)
        list += zmotest::FluidFolder() + "/" + name + "|";
    propengine::PropertyContext context;
    context.Setup(static_cast<int>(file.files.size()), list, zmotest::FluidFolder() + "/hmx.bnc");
    const propengine::Composition z = context.CompositionOf(file.fractions.data());
    const propengine::MixtureSaturation split
        = context.MixtureFlashes().Equilibrium().AtTemperature(280, 0.4, z);
    constexpr double kStep = 1e-6;
    // Off the solution: ln K moved by these, the free variable by a tenth
    // and the liquid compressed and the vapour expanded by half as much (a
    // stretched or cooled liquid would have no pressure).
    const double offsets[] = { 0, 0.02, -0.05 };
    const propengine::EquilibriumFree frees[]
        = { propengine::EquilibriumFree::Pressure, propengine::EquilibriumFree::Temperature,
              propengine::EquilibriumFree::Fraction };
    for (propengine::EquilibriumFree free : frees) {
        propengine::EquilibriumEquations equations(context.Mixture(), z, free);
        const size_t m = equations.Size(), n = z.size();
        for (double offset : offsets) {
            SCOPED_TRACE("free " + std::to_string(static_cast<int>(free)) + ", off by " + std::to_string(offset));
            std::vector<double> u = equations.Unknowns(split);
            u[0] += 0.1 * offset;
            for (size_t k = 1; k <= n; ++k)
                u[k] += k % 2 ? offset : -offset;
            u[n + 1] += 0.5 * std::abs(offset);
            u[n + 2] -= 0.5 * std::abs(offset);
            propengine::MixtureSaturation state = split, scratch = split;
            std::vector<double> E, up, down, J;
            ASSERT_TRUE(std::isfinite(equations.Residuals(u, state, E)));
            equations.Jacobian(u, state, J);
            for (size_t col = 0; col < m; ++col) {
                std::vector<double> shifted = u;
                shifted[col] = u[col] + kStep;
                equations.Residuals(shifted, scratch, up);
                shifted[col] = u[col] - kStep;
                equations.Residuals(shifted, scratch, down);
                for (size_t row = 0; row < m; ++row) {
                    const double difference = (up[row] - down[row]) / (2 * kStep);
                    EXPECT_NEAR(J[row * m + col], difference, 1e-6 * (1 + std::abs(difference)))
                        << "row " << row << ", column " << col;
                }
            }
        }
    }
}

} // namespace
