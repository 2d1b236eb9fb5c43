/*
 * Checks the lines that can cross the saturation dome: isotherms on the p-h chart and isobars on
 * the T-s chart, both kept in IsoTPX and IsoTPY at the index of their value in IsoTPVal. The
 * fixtures prepare the diagram before they build its lines, since the build relies on that state.
 * Failures come from a FakePropertyService that SetRefPropObj puts in place before the build. An
 * isotherm is computed liquid branch first, although its finished points begin in the vapour, and
 * that order decides what is left after a failed call.
 */
#include "objects/mollier/MolCrossingLines.h"

#include "MolLinesFixture.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

using moltest::DebugText;
using moltest::FakePropertyService;
using moltest::MolLinesTest;

namespace {

using Fluid = FakePropertyService;

// Low enough to cross the dome; 120 serves as the counterpart above it, where a line has no
// crossing.
constexpr double kIsotherm = 20;

// Compares exactly and gives values.size() for a missing value, so the at() calls of X and Y throw
// instead of reading a wrong line.
std::size_t IndexOf(const MolValues& values, double value)
{
    return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
}

// Equal neighbours count as rising, which a line through the dome needs: its two saturated points
// share one pressure or temperature.
bool Rises(const MolValues& ys)
{
    return std::is_sorted(ys.begin(), ys.end());
}

// Finds the exact repeats of y: for { 1, 5, 5, 9 } and 5 it gives { 1, 2 }. A line through the
// dome must give two neighbouring positions.
std::vector<double> Repeated(const MolValues& ys, double y)
{
    std::vector<double> positions;
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (ys[i] == y)
            positions.push_back(static_cast<double>(i));
    return positions;
}

class MolIsothermTest : public MolLinesTest {
protected:
    // May be called again on the same chart, and several tests do so after changing the service;
    // the new lines replace the old ones.
    void BuildIsotherms()
    {
        chart->RunPrepareDiagramPH();
        chart->RunBuildIsoTPLinesPH();
    }
    const MolValues& X(double t) const { return chart->IsoTPX.at(IndexOf(chart->IsoTPVal, t)); }
    const MolValues& Y(double t) const { return chart->IsoTPY.at(IndexOf(chart->IsoTPVal, t)); }
};

TEST_F(MolIsothermTest, BelowTheFluidsRangeAnIsothermHasNoEntryAndNoCall)
{
    // From -140 to 300 by 20 there are 23 values. The fluid starts at -100, so -140 and -120 drop
    // out and 21 remain.
    SetFamily(kIsoTP, -140, 300, 20);
    BuildIsotherms();
    ASSERT_EQ(21u, chart->IsoTPVal.size());
    EXPECT_EQ(-100, chart->IsoTPVal.front());
    EXPECT_EQ(21u, chart->IsoTPSegX.size()) << "one crossing entry a line";
    EXPECT_EQ(chart->IsoTPX.size(), chart->IsoTPY.size());
    for (const auto& [t, p] : service.Calls("GetEnthalpyTP"))
        EXPECT_GE(t, -100);
    BuildIsotherms();
    EXPECT_EQ(21u, chart->IsoTPSegX.size()) << "a build again replaces the crossings with the lines";
}

TEST_F(MolIsothermTest, ATwoPhaseIsothermRunsUpTheVapourAcrossTheDomeAndUpTheLiquid)
{
    DebugText debug;
    BuildIsotherms();
    const double ps = Fluid::SaturationPressure(kIsotherm);
    const MolValues& xs = X(kIsotherm);
    const MolValues& ys = Y(kIsotherm);
    ASSERT_GT(xs.size(), 20u);
    EXPECT_TRUE(Rises(ys));
    EXPECT_EQ(chart->YsclMin, ys.front());
    EXPECT_EQ(chart->YsclMax, ys.back());
    EXPECT_DOUBLE_EQ(Fluid::Enthalpy(kIsotherm, chart->YsclMin), xs.front());
    EXPECT_DOUBLE_EQ(Fluid::Enthalpy(kIsotherm, chart->YsclMax), xs.back());
    const std::vector<double> saturated = Repeated(ys, ps);
    ASSERT_EQ(2u, saturated.size()) << "the saturated vapour, then the saturated liquid";
    const auto vapour = static_cast<std::size_t>(saturated[0]);
    EXPECT_EQ(vapour + 1, static_cast<std::size_t>(saturated[1]));
    EXPECT_EQ(Fluid::VapourEnthalpy(kIsotherm), xs[vapour]);
    EXPECT_EQ(Fluid::LiquidEnthalpy(kIsotherm), xs[vapour + 1]);
    // The walk is laid out from the dome, not from the chart's bottom, so its samples share the
    // dome's pixel position modulo 15. With the dome at position 203 they would sit at 188, 173
    // and so on. The bottom point, index 0, is left out because it lies wherever the axis ends.
    for (std::size_t i = 1; i < vapour; ++i)
        EXPECT_EQ(Position(0, ys[i]) % 15, chart->ValueToPixel(0, ps) % 15) << "whole steps from the dome";

    const std::size_t line = IndexOf(chart->IsoTPVal, kIsotherm);
    // The crossing is stored liquid first, the reverse of the order in which the line itself
    // passes the two points.
    EXPECT_EQ((MolValues { Fluid::LiquidEnthalpy(kIsotherm), Fluid::VapourEnthalpy(kIsotherm) }), chart->IsoTPSegX[line]);
    EXPECT_EQ((MolValues { ps, ps }), chart->IsoTPSegY[line]);
    const MolValues& above = Y(120);
    EXPECT_TRUE(Rises(above));
    EXPECT_EQ(chart->YsclMin, above.front());
    EXPECT_EQ(chart->YsclMax, above.back());
    EXPECT_TRUE(chart->IsoTPSegX[IndexOf(chart->IsoTPVal, 120)].empty());
    // The number in brackets is the index in the family: counting from -100 by 20, the isotherm of
    // 20 is entry 6.
    EXPECT_NE(std::string::npos, debug.Take().find("等ｔ線：iso=20.000[ 6] "));
}

// The first pressure of a branch's walk (not its ends) above or below the dome.
bool LiquidWalk(double t, double p)
{
    return t == kIsotherm && p > 2 && p < 9.9;
}

bool VapourWalk(double t, double p)
{
    return t == kIsotherm && p > 0.2 && p < 0.8;
}

TEST_F(MolIsothermTest, EachBranchToleratesItsOwnCodes)
{
    BuildIsotherms();
    // Measured with the fixture's healthy service, before the loop puts failing ones in its place.
    const std::size_t whole = Y(kIsotherm).size();
    // Kept leaves the number of points unchanged, Dropped costs the one failing point, and Ended
    // stops the liquid walk there without giving up the vapour branch.
    enum Effect { Kept, Dropped, Ended };
    struct Case {
        bool (*where)(double, double);
        int code;
        Effect effect;
    };
    // The same code can mean different things on the two branches: 1 keeps the point in the liquid
    // but drops it in the vapour, and -2 ends the liquid walk but costs the vapour a single point.
    const Case cases[] = {
        { LiquidWalk, 1, Kept },
        { LiquidWalk, 2, Kept },
        { LiquidWalk, -1, Kept },
        { LiquidWalk, -4, Kept },
        { LiquidWalk, -5, Kept },
        { LiquidWalk, -2, Ended },
        { LiquidWalk, 3, Ended },
        { VapourWalk, -1, Kept },
        { VapourWalk, -5, Kept },
        { VapourWalk, 1, Dropped },
        { VapourWalk, 2, Dropped },
        { VapourWalk, -2, Dropped },
    };
    for (const Case& c : cases) {
        // A new service for each case, so that the failure set for one case cannot reach the next.
        FakePropertyService failing;
        SetRefPropObj(&failing);
        failing.Fail("GetEnthalpyTP", c.where, c.code, "[TPFLSH]", std::nullopt, 1);
        BuildIsotherms();
        const MolValues& ys = Y(kIsotherm);
        const std::string what = std::to_string(c.code) + (c.where == LiquidWalk ? " liquid" : " vapour");
        switch (c.effect) {
        case Kept:
            EXPECT_EQ(whole, ys.size()) << what;
            break;
        case Dropped:
            EXPECT_EQ(whole - 1, ys.size()) << what;
            EXPECT_EQ(chart->YsclMax, ys.back()) << what;
            break;
        case Ended:
            // Fewer than whole - 1 points shows that the walk stopped, rather than stepping over
            // the failing sample.
            EXPECT_LT(ys.size(), whole - 1) << what;
            EXPECT_LT(ys.back(), 9.9) << "no top point after a failed walk: " << what;
            EXPECT_EQ(chart->YsclMin, ys.front()) << "the vapour branch follows: " << what;
            break;
        }
    }
}

TEST_F(MolIsothermTest, AFailedCallEndsTheLineWithItsTextAndKeepsWhatWasBuilt)
{
    const double ps = Fluid::SaturationPressure(kIsotherm);
    // crossings is the number of saturated enthalpies stored when the line is given up: 0 before
    // the liquid branch is finished, 1 once the liquid is stored and the vapour fails.
    struct Case {
        const char* operation;
        double pressure;
        std::string text;
        std::size_t crossings;
    };
    const Case cases[] = {
        { "GetSaturatedLiquidAtT", 0,
            FormatText("等ｔ線：液体：飽和情報エラー(iso=20.000[ 6], p=%9.5f, h=230.0000)：   5:[SAT]\n", ps), 0 },
        { "GetSaturatedVaporAtT", 0,
            FormatText("等ｔ線：気体：飽和情報エラー(iso=20.000[ 6], p=%9.5f, h=390.0000)：   5:[SAT]\n", ps), 1 },
        { "GetEnthalpyTP", 10, "等ｔ線：液体：Ｙ軸最大：ｈエラー(iso=20.000[ 6], p= 10.00000, h=    0.000)：   5:[SAT]\n", 0 },
        { "GetEnthalpyTP", 0.1, "等ｔ線：気体：Ｙ軸最小：ｈエラー(iso=20.000[ 6], p=  0.10000, h=    0.000)：   5:[SAT]\n", 1 },
    };
    for (const Case& c : cases) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        const double pressure = c.pressure;
        // A pressure of 0 in the table stands for any pressure at this temperature; otherwise the
        // failure hits just the chart's top (10) or bottom (0.1).
        failing.Fail(
            c.operation, [pressure](double t, double p) { return t == kIsotherm && (pressure == 0 || p == pressure); }, 5,
            "[SAT]", 0.0);
        DebugText debug;
        BuildIsotherms();
        const std::string text = debug.Take();
        EXPECT_NE(std::string::npos, text.find(c.text)) << text;
        EXPECT_EQ(std::string::npos, text.find("等ｔ線：iso=20.000[ 6] ")) << "no time for an unfinished line";
        const std::size_t line = IndexOf(chart->IsoTPVal, kIsotherm);
        EXPECT_EQ(c.crossings, chart->IsoTPSegX.at(line).size()) << c.text;
        // Left after its liquid branch, the line keeps it.
        EXPECT_EQ(c.crossings == 1, !Y(kIsotherm).empty() && Y(kIsotherm).front() == ps) << c.text;
    }
}

class MolIsobarTest : public MolLinesTest {
protected:
    MolIsobarTest() { UseTS(); }
    void BuildIsobars()
    {
        chart->RunPrepareDiagramTS();
        chart->RunBuildIsoTPLinesTS();
    }
};

TEST_F(MolIsobarTest, AnIsobarRunsUpTheLiquidAcrossTheDomeAndUpTheVapour)
{
    // Of the eight values from -1 to 6, -1 and 0 are no usable pressures, which leaves six.
    SetFamily(kIsoTP, -1, 6, 1);
    BuildIsobars();
    EXPECT_EQ((MolValues { 1, 2, 3, 4, 5, 6 }), chart->IsoTPVal) << "no isobar at 0 or below";
    // The critical pressure lies between 4 and 5, so the isobars 1 to 4 ask for saturation, and 5
    // and 6 run past the dome without a crossing.
    EXPECT_EQ(4, service.CallCount("GetSaturatedVaporAtP"));
    EXPECT_TRUE(chart->IsoTPSegX.empty());

    const MolValues& xs = chart->IsoTPX[0];
    const MolValues& ys = chart->IsoTPY[0];
    const double t = Fluid::SaturationTemperature(1);
    EXPECT_TRUE(Rises(ys));
    EXPECT_EQ(Fluid::kTmin, ys.front());
    EXPECT_EQ(Fluid::kTmax, ys.back()) << "up to the fluid's highest temperature";
    EXPECT_DOUBLE_EQ(Fluid::Entropy(Fluid::kTmin, 1), xs.front());
    const std::vector<double> saturated = Repeated(ys, t);
    ASSERT_EQ(2u, saturated.size());
    const auto liquid = static_cast<std::size_t>(saturated[0]);
    EXPECT_EQ(Fluid::LiquidEntropy(t), xs[liquid]);
    EXPECT_EQ(Fluid::VapourEntropy(t), xs[liquid + 1]);
    EXPECT_TRUE(Rises(chart->IsoTPY[5]));
    EXPECT_EQ(Fluid::kTmin, chart->IsoTPY[5].front());
}

TEST_F(MolIsobarTest, AnIsobarToleratesOnlyExtrapolationAndKeepsItsVapourWhenTheLiquidFails)
{
    BuildIsobars();
    const std::size_t whole = chart->IsoTPY[0].size();
    // Only -1 leaves the number of points as it was; -4 and 1 each cost the one failing point,
    // although an isotherm's liquid branch accepts both codes.
    for (const int code : { -1, -4, 1 }) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        failing.Fail("GetEntropyTP", [](double t, double p) { return p == 1 && t > 100 && t < 200; }, code, "",
            std::nullopt, 1);
        BuildIsobars();
        EXPECT_EQ(code == -1 ? whole : whole - 1, chart->IsoTPY[0].size()) << code;
    }

    FakePropertyService failing;
    SetRefPropObj(&failing);
    // Fails the liquid's lowest point. The liquid branch is then left out as a whole, and the
    // isobar starts at its saturation temperature, unlike an isotherm, which ends at such a
    // failure.
    failing.Fail("GetEntropyTP", [](double t, double p) { return p == 1 && t == Fluid::kTmin; }, -4, "[TPFLSH]", 0.0);
    DebugText debug;
    BuildIsobars();
    EXPECT_NE(std::string::npos,
        debug.Take().find("等ｐ線：液体：Ｙ軸最小：ｓエラー(iso=   1.0[ 0], t=-100.00000, s=  0.0000)：  -4:[TPFLSH]\n"));
    const MolValues& ys = chart->IsoTPY[0];
    ASSERT_FALSE(ys.empty());
    EXPECT_EQ(Fluid::SaturationTemperature(1), ys.front()) << "the vapour branch alone";
    EXPECT_EQ(Fluid::kTmax, ys.back());
}

} // namespace
