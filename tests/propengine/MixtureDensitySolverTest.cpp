// A mixture's density root from the phase's own estimate against the scan
// along the isotherm, over isotherms that cross the liquid, the vapour, the
// metastable states up to the spinodals and the states past them, near the
// critical point and above it.

#include "propengine/FluidFile.h"
#include "propengine/MixingRuleFile.h"
#include "propengine/MixtureDensitySolver.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

namespace {

propengine::MixtureModel DensityTestModel(const std::vector<std::string>& names)
{
    std::ifstream in(zmotest::FluidFolder() + "/hmx.bnc", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    propengine::MixingRuleData rules;
    std::string error;
    if (!propengine::ReadMixingRuleFile(text, rules, error))
        throw std::runtime_error(error);
    std::vector<propengine::FluidData> fluids;
    std::vector<std::string> files;
    for (const auto& name : names) {
        fluids.push_back(zmotest::ReadFluid(name));
        files.push_back(name + ".FLD");
    }
    return propengine::MixtureModel(fluids, files, rules);
}

std::optional<double> ScannedDensity(const propengine::MixtureDensitySolver& solver, double T, double p,
    const propengine::Composition& x, propengine::Phase phase)
{
    try {
        return solver.Scan(T, p, x, phase);
    } catch (const propengine::PropertyError&) {
        return std::nullopt;
    }
}

struct DensityTestBlend {
    std::vector<std::string> names;
    propengine::Composition x;
    double aboveCritical; // K: every isotherm above has one root
    std::vector<double> temperatures;
};

TEST(MixtureDensitySolver, EstimatedRootIsTheScannedRootOrLeavesTheStateToTheScan)
{
    const DensityTestBlend blends[] = {
        { { "R32", "R125" }, { 0.697614699375863, 0.302385300624138 }, 345,
            { 180, 240, 300, 330, 340, 343, 346, 360, 430 } },
        { { "R32", "R125", "R134A" }, { 0.38, 0.18, 0.44 }, 360, { 200, 280, 340, 355, 362, 400 } },
    };
    for (const DensityTestBlend& blend : blends) {
        const propengine::MixtureModel model = DensityTestModel(blend.names);
        const propengine::MixtureDensitySolver solver(model);
        for (double T : blend.temperatures)
            for (double lnP = std::log(1.0); lnP < std::log(2e4); lnP += 0.1)
                for (propengine::Phase phase : { propengine::Phase::Liquid, propengine::Phase::Vapor }) {
                    const double p = std::exp(lnP);
                    SCOPED_TRACE(blend.names.back() + " " + std::to_string(T) + " K " + std::to_string(p) + " kPa "
                        + (phase == propengine::Phase::Liquid ? "liquid" : "vapour"));
                    std::optional<double> scanned = ScannedDensity(solver, T, p, blend.x, phase);
                    // The scan from the dense liquid ends short of the dilute gas; where the
                    // isotherm has one root the vapour's scan reaches it.
                    if (!scanned && phase == propengine::Phase::Liquid && T > blend.aboveCritical)
                        scanned = ScannedDensity(solver, T, p, blend.x, propengine::Phase::Vapor);
                    double estimated = 0;
                    if (solver.Fast(T, p, blend.x, phase, estimated)) {
                        ASSERT_TRUE(scanned.has_value()) << "the estimate found " << estimated;
                        EXPECT_NEAR(estimated, *scanned, 1e-11 * *scanned);
                    }
                    if (scanned) {
                        EXPECT_NEAR(solver.Solve(T, p, blend.x, phase), *scanned, 1e-11 * *scanned);
                    }
                }
    }
}

// The states a flash meets most: each takes the estimate, not the scan.
TEST(MixtureDensitySolver, OrdinaryLiquidAndVapourNeedNoScan)
{
    const propengine::Composition x { 0.697614699375863, 0.302385300624138 };
    const propengine::MixtureModel model = DensityTestModel({ "R32", "R125" });
    const propengine::MixtureDensitySolver solver(model);
    struct Case {
        double T, p;
        propengine::Phase phase;
    };
    const Case cases[] = {
        { 200, 10, propengine::Phase::Vapor },
        { 280, 500, propengine::Phase::Vapor },
        { 320, 2500, propengine::Phase::Vapor },
        { 200, 5000, propengine::Phase::Liquid },
        { 280, 1500, propengine::Phase::Liquid },
        { 300, 10000, propengine::Phase::Liquid },
        { 400, 10000, propengine::Phase::Liquid },
        { 400, 1000, propengine::Phase::Vapor },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.T) + " K " + std::to_string(c.p) + " kPa");
        double D = 0;
        ASSERT_TRUE(solver.Fast(c.T, c.p, x, c.phase, D));
        EXPECT_NEAR(D, solver.Scan(c.T, c.p, x, c.phase), 1e-11 * D);
    }
}

} // namespace
