/*
 * Checks the isenthalps of the T-s chart, and at the end its lines of constant density. A line
 * begins with a search for the saturated states of its enthalpy: a root gives a starting point
 * from which the line runs to one side, and an answer without roots makes it cross the whole
 * chart. The tests steer that search and the later property calls through the fake service, then
 * compare the points in IsoHSX and IsoHSY with the debug text. One enthalpy can give two lines, so
 * an index into these arrays need not be the index in the family.
 */
#include "objects/mollier/MolIsenthalpLines.h"

#include "MolLinesFixture.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

using moltest::DebugText;
using moltest::FakePropertyService;
using moltest::MolLinesTest;

namespace {

using Fluid = FakePropertyService;

class MolIsenthalpTest : public MolLinesTest {
protected:
    MolIsenthalpTest() { UseTS(); }
    void BuildIsenthalps()
    {
        chart->RunPrepareDiagramTS();
        chart->RunBuildIsoHSLinesTS();
    }
};

TEST_F(MolIsenthalpTest, TwoRootsGiveTwoLinesOfOneValueRunningLeftAndRight)
{
    const double t = 20;
    // Answers the search for 400 itself, with two roots at the same temperature but different
    // densities. Returning false leaves the lines of 300 and 500 to the service's usual answer.
    service.saturationRoots = [t](double h, int& count, std::array<SaturationRoot, 2>& roots) {
        if (h != 400)
            return false;
        count = 2;
        roots[0] = SaturationRoot { 1, t, Fluid::SaturationPressure(t), 800 };
        roots[1] = SaturationRoot { 2, t, Fluid::SaturationPressure(t), 115 };
        return true;
    };
    // The entropy of the second root comes with an error code. The code is printed, but the value
    // still has to start the right-hand line.
    service.Fail("GetEntropyTD", [](double, double d) { return d == 115; }, -8, "[TDFLSH]");
    DebugText debug;
    BuildIsenthalps();
    // 400 stands twice, once for each root: entry 1 runs from the denser root to the left, entry 2
    // from the other to the right.
    EXPECT_EQ((MolValues { 300, 400, 400, 500 }), chart->IsoHSVal);
    const double s1 = Fluid::EntropyAt(t, 800);
    const double s2 = Fluid::EntropyAt(t, 115);
    const MolValues& left = chart->IsoHSX[1];
    const MolValues& right = chart->IsoHSX[2];
    ASSERT_GT(left.size(), 2u);
    ASSERT_GT(right.size(), 2u);
    EXPECT_EQ(s1, left.front());
    EXPECT_EQ(t, chart->IsoHSY[1].front());
    // Sorted when read backwards, so the entropy falls from the root towards the chart's left
    // edge.
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
    EXPECT_GE(left.back(), chart->XsclMin);
    EXPECT_EQ(s2, right.front()) << "used whatever its code";
    EXPECT_TRUE(std::is_sorted(right.begin(), right.end()));
    EXPECT_LE(right.back(), chart->XsclMax);
    EXPECT_DOUBLE_EQ(Fluid::TemperatureAt(400, right[1]), chart->IsoHSY[2][1]);
    const std::string text = debug.Take();
    EXPECT_NE(std::string::npos, text.find(FormatText("\tEntropy2=%g：  -8:[TDFLSH]\n", s2))) << text;
    EXPECT_NE(std::string::npos, text.find("等ｈ線：iso= 400.0[ 1] ")) << text;
}

TEST_F(MolIsenthalpTest, TheLowestSaturatedEnthalpyNamedByTheServiceSkipsTheLinesBelowItWithoutACall)
{
    // Makes 51 values. 0 is searched and fails, but its message names 50 as the lowest, so 10, 20,
    // 30 and 40 are skipped: 51 - 4 = 47 searches.
    SetFamily(kIsoHS, 0, 500, 10);
    BuildIsenthalps();
    // 0 meets "min = 5000" (molar) = 50 kJ/kg; 10 to 40 are left out, 50 to 500 computed.
    EXPECT_EQ(1 + 46, service.CallCount("GetSaturationAtH"));
    ASSERT_EQ(1u + 46u, chart->IsoHSVal.size());
    // The line that met the limit keeps its value with no points, whereas the skipped ones get no
    // entry at all.
    EXPECT_EQ(0, chart->IsoHSVal[0]);
    EXPECT_TRUE(chart->IsoHSX[0].empty());
    EXPECT_EQ(50, chart->IsoHSVal[1]);
    EXPECT_FALSE(chart->IsoHSX[1].empty());
}

TEST_F(MolIsenthalpTest, TheSearchsOtherCodesEndTheLineWithTheirTrimmedMessage)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        { 161, "等ｈ線：SATH：エラー(iso= 300.0[ 0])： 161:[SATH] no root\n" },
        { 7, "等ｈ線：SATH：エラー(iso= 300.0[ 0], root=1)：   7:[SATH] no root\n" },
        { 2, "" },
    };
    for (const Case& c : cases) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        // The message ends in blanks, which the expected texts no longer have.
        failing.Fail("GetSaturationAtH", [](double h, double) { return h == 300; }, c.code, "[SATH] no root   ");
        DebugText debug;
        BuildIsenthalps();
        const std::string text = debug.Take();
        EXPECT_NE(std::string::npos, text.find(c.text)) << text;
        // The line with the time is printed for finished lines, so it must be missing here. The
        // value stays in IsoHSVal with an empty line, and the entries that follow keep their
        // places.
        EXPECT_EQ(std::string::npos, text.find("等ｈ線：iso= 300.0[ 0] ")) << c.code;
        EXPECT_EQ(300, chart->IsoHSVal[0]);
        EXPECT_TRUE(chart->IsoHSX[0].empty()) << c.code;
        EXPECT_FALSE(chart->IsoHSX[1].empty()) << "the next line goes on: " << c.code;
    }
}

TEST_F(MolIsenthalpTest, WithoutRootsTheLineCrossesTheChartAndAFailingPointMovesItThreeSteps)
{
    // 500 kJ/kg lies above every saturated vapour of the fluid: 17 samples from position 0 to 480.
    struct Case {
        int code;
        const char* message;
        std::size_t points;
    };
    // The code alone does not decide: -1 is accepted with a [TQ] message but not with an [HSFLSH
    // error], and a [TQ] message with code 1 is refused. A refused point costs three of the 17
    // samples.
    const Case cases[] = {
        { 0, "", 17 },
        { -1, "[HSFLSH error] no convergence", 14 },
        { -1, "[TQ] below the triple point", 17 },
        { 1, "[TQ] out of range", 14 },
    };
    for (const Case& c : cases) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        if (c.code != 0)
            failing.Fail("GetTemperatureHS", [](double h, double s) { return h == 500 && s > 2; }, c.code, c.message,
                std::nullopt, 1);
        DebugText debug;
        BuildIsenthalps();
        const MolValues& xs = chart->IsoHSX.back();
        ASSERT_EQ(c.points, xs.size()) << c.message;
        EXPECT_EQ(0, Position(1, xs.front()));
        const std::string text = debug.Take();
        EXPECT_NE(std::string::npos,
            text.find("等ｈ線：iso= 500.0[ 2] 飽和線をまたがらない等線データ生成：   4:[SATH error 4] no saturated state\n"));
        if (c.points == 17)
            continue;
        // Finds the last point before the gap, as the first one whose neighbour is not 30 pixels
        // on. The failing sample was 30 further, and the walk resumes 90 after that: a failure at
        // 120 loses 120, 150 and 180 and goes on at 210.
        const auto gap = std::adjacent_find(xs.begin(), xs.end(),
            [this](double a, double b) { return Position(1, b) - Position(1, a) != 30; });
        ASSERT_NE(xs.end(), gap);
        const int failed = Position(1, *gap) + 30;
        EXPECT_EQ(failed + 90, Position(1, *(gap + 1)));
        // Works the entropy out again from the pixel, so that the expected text carries the same
        // numbers as the failed call.
        const double s = chart->PixelToValue(1, failed);
        EXPECT_NE(std::string::npos,
            text.find(FormatText("等ｈ線：ｔ(iso= 500.0[ 2], pos=%5d, s=%8.4f, t=%9.5f)：%4d:%s\n", failed, s,
                Fluid::TemperatureAt(500, s), c.code, c.message)))
            << text;
    }
}

TEST_F(MolLinesTest, AnIsoDensityLineOfTheTsChartRisesFromItsSaturationToTheFluidsTop)
{
    UseTS();
    SetFamily(kIsoVol, 1, 51, 50);
    chart->RunPrepareDiagramTS();
    DebugText debug;
    chart->RunBuildIsoVolLinesTS();
    ASSERT_EQ((MolValues { 1, 51 }), chart->IsoVolVal);
    // 1 kg/m3 saturates below the fluid's lowest temperature: the search answers 161 at that temperature.
    EXPECT_EQ(Fluid::kTmin, chart->IsoVolY[0].front());
    // Code 161 still gives a usable starting point here, while the same code ends an isenthalp.
    EXPECT_EQ(Fluid::VapourEntropy(Fluid::kTmin), chart->IsoVolX[0].front());
    const MolValues& ys = chart->IsoVolY[1];
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
    EXPECT_EQ(Fluid::kTmax, ys.back());
    EXPECT_DOUBLE_EQ(Fluid::EntropyAt(Fluid::kTmax, 51), chart->IsoVolX[1].back());
    EXPECT_NE(std::string::npos, debug.Take().find("等ｄ線：iso=  51.0[ 1] "));

    // The second build fails at opposite ends: density 51 at its top point, after the walk, and
    // density 1 at its saturation search. Either way the line ends up empty, unlike an isotherm,
    // which keeps its finished liquid branch.
    service.Fail("GetEntropyTD", [](double t, double d) { return d == 51 && t == Fluid::kTmax; }, 3, "[TDFLSH]", 0.0);
    service.Fail("GetSaturationAtD", [](double d, double) { return d == 1; }, 5, "[SATD]");
    chart->RunBuildIsoVolLinesTS();
    const std::string text = debug.Take();
    EXPECT_NE(std::string::npos, text.find("等ｄ線：飽和情報エラー(iso=   1.0[ 0])：   5:[SATD]\n")) << text;
    EXPECT_NE(std::string::npos,
        text.find("等ｄ線：Ｙ軸最大：ｓエラー(iso=  51.0[ 1], t=250.00000, s=  0.0000)：   3:[TDFLSH]\n"))
        << text;
    EXPECT_TRUE(chart->IsoVolY[0].empty());
    EXPECT_TRUE(chart->IsoVolY[1].empty());
}

} // namespace
