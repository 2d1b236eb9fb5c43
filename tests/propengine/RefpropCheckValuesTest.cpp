// The equations against the data set's own figures, through the entry
// points: the states each fluid's data list as reproduced, its saturation
// check points, R134a against its equation solved to 30 digits, and the IIR
// reference state.

#include "propengine/RefpropLibrary.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using zmotest::RefpropLibrary;

struct FluidCase {
    std::string name;
};

std::vector<FluidCase> AllFluids()
{
    std::vector<FluidCase> cases;
    for (const auto& name : zmotest::FluidNames())
        cases.push_back({ name });
    return cases;
}

struct Therm {
    double p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
};

Therm ThermAt(double T, double D)
{
    Therm r;
    double x[20] = { 1 };
    RefpropLibrary::Instance().therm(&T, &D, x, &r.p, &r.e, &r.h, &r.s, &r.cv, &r.cp, &r.w, &r.hjt);
    return r;
}

struct Saturation {
    int code = -999;
    double p = 0, Dl = 0, Dv = 0;
    std::string text;
};

Saturation SaturationAt(double T)
{
    Saturation r;
    double x[20] = { 1 }, xl[20], xv[20];
    int kph = 1;
    char herr[256];
    RefpropLibrary::Instance().satt(&T, x, &kph, &r.p, &r.Dl, &r.Dv, xl, xv, &r.code, herr, 255);
    r.text = herr;
    return r;
}

class FluidChecks : public ::testing::TestWithParam<FluidCase> {
protected:
    void SetUp() override
    {
        std::string text;
        ASSERT_EQ(RefpropLibrary::Instance().Setup(GetParam().name, &text), 0) << text;
        fluid_ = zmotest::ReadFluid(GetParam().name);
    }

    propengine::FluidData fluid_;
};

// Relative to the value; a value near 0 (the reference state's own h and s)
// is measured against R T or R. The data's densities carry their solver's
// last digits, which a steep liquid isotherm turns into pressure: p may
// differ by what 1e-12 of the density makes of it.
TEST_P(FluidChecks, ListedStatesReproduceTheirPressureEnthalpyAndEntropy)
{
    const double R = fluid_.gasConstant;
    int checked = 0;
    for (const auto& state : fluid_.states) {
        const Therm therm = ThermAt(state.T, state.D);
        for (const auto& quantity : state.verified) {
            ++checked;
            if (quantity == "p") {
                const double slope = (ThermAt(state.T, state.D * (1 + 1e-7)).p - ThermAt(state.T, state.D * (1 - 1e-7)).p)
                    / (2e-7 * state.D);
                EXPECT_NEAR(therm.p, state.p, 1e-8 * std::abs(state.p) + 1e-12 * state.D * std::abs(slope))
                    << state.name;
            } else if (quantity == "h") {
                EXPECT_NEAR(therm.h, state.h, 1e-8 * std::max(std::abs(state.h), R * state.T)) << state.name;
            } else {
                EXPECT_NEAR(therm.s, state.s, 1e-8 * std::max(std::abs(state.s), R)) << state.name;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_P(FluidChecks, SaturationAtTheCheckPointsMatchesTheData)
{
    for (const auto& point : fluid_.saturationChecks) {
        const Saturation sat = SaturationAt(point.T);
        ASSERT_EQ(sat.code, 0) << point.T << " K: " << sat.text;
        EXPECT_NEAR(sat.p, point.p, 1e-7 * point.p) << point.T;
        EXPECT_NEAR(sat.Dl, point.Dl, 1e-7 * point.Dl) << point.T;
        EXPECT_NEAR(sat.Dv, point.Dv, 1e-7 * point.Dv) << point.T;
    }
}

INSTANTIATE_TEST_SUITE_P(Fluids, FluidChecks, ::testing::ValuesIn(AllFluids()), zmotest::CaseName());

// 0 degC saturated liquid: h = 200 kJ/kg, s = 1 kJ/(kg K), by the offset
// term of the data (1e-8) or, measured from the data and looser, by the
// equation's own constants (R134a, R32, R125: no offset term), by an offset
// that misses (R1234ze(E): 1.5e-5 in h, 2.4e-5 in s) or that was set at the
// blend's own bubble point (the pseudo-pure R507A: 1.3e-6, 1.8e-5).
struct IirCase {
    std::string name;
    double tolerance;
};

std::vector<IirCase> IirFluids()
{
    static const std::map<std::string, double> measured = { { "R134A", 1e-5 }, { "R32", 1e-5 }, { "R125", 1e-5 },
        { "R1234ZE(E)", 3e-5 }, { "R507A", 3e-5 } };
    std::vector<IirCase> cases;
    for (const auto& name : zmotest::FluidNames()) {
        const auto found = measured.find(name);
        if (found != measured.end())
            cases.push_back({ name, found->second });
        else if (zmotest::ReadFluid(name).reference == "IIR")
            cases.push_back({ name, 1e-8 });
    }
    return cases;
}

class IirReference : public ::testing::TestWithParam<IirCase> {};

TEST_P(IirReference, SaturatedLiquidAtZeroCelsius)
{
    ASSERT_EQ(RefpropLibrary::Instance().Setup(GetParam().name), 0);
    const double M = zmotest::ReadFluid(GetParam().name).molarMass;
    const double tolerance = GetParam().tolerance;
    const Saturation sat = SaturationAt(273.15);
    ASSERT_EQ(sat.code, 0) << sat.text;
    const Therm liquid = ThermAt(273.15, sat.Dl);
    EXPECT_NEAR(liquid.h / M, 200, 200 * tolerance);
    EXPECT_NEAR(liquid.s / M, 1, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Fluids, IirReference, ::testing::ValuesIn(IirFluids()), zmotest::CaseName());

TEST(R134aSaturation, MatchesTheEquationSolvedToThirtyDigits)
{
    ASSERT_EQ(RefpropLibrary::Instance().Setup("R134A"), 0);
    struct Point {
        double celsius, p, Dl, Dv;
    };
    const Point points[] = {
        { -40, 51.20898, 13.894692, 0.027143436 },
        { 0, 292.80318, 12.689911, 0.14140859 },
        { 40, 1016.5930, 11.239016, 0.49087564 },
        { 80, 2633.2033, 9.0975813, 1.5199000 },
    };
    for (const auto& point : points) {
        const Saturation sat = SaturationAt(point.celsius + 273.15);
        ASSERT_EQ(sat.code, 0) << sat.text;
        EXPECT_NEAR(sat.p, point.p, 1e-5 * point.p) << point.celsius;
        EXPECT_NEAR(sat.Dl, point.Dl, 1e-5 * point.Dl) << point.celsius;
        EXPECT_NEAR(sat.Dv, point.Dv, 1e-5 * point.Dv) << point.celsius;
    }
}

} // namespace
