#include "objects/mollier/MolRisingLines.h"

#include "MolLinesFixture.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

using moltest::DebugText;
using moltest::FakePropertyService;
using moltest::MolLinesTest;

namespace {

using RisingLinesFluid = FakePropertyService;

class MolIsentropeTest : public MolLinesTest {
protected:
    void BuildIsentropes()
    {
        chart->RunPrepareDiagramPH();
        chart->RunBuildIsoHSLinesPH();
    }
    // The isentrope of 1.0 meets the dome at 60 deg C.
    static double Crossing() { return RisingLinesFluid::SaturationPressure(60); }
};

TEST_F(MolIsentropeTest, AnIsentropeRisesFromTheDomeAndEndsWhereItLeavesTheChart)
{
    chart->XsclMax = 305;
    BuildIsentropes();
    ASSERT_EQ(6u, chart->IsoHSVal.size());
    const MolValues& xs = chart->IsoHSX[0];
    const MolValues& ys = chart->IsoHSY[0];
    ASSERT_GE(ys.size(), 2u);
    EXPECT_EQ(chart->ValueToPixel(0, Crossing()), Position(0, ys.front()));
    for (std::size_t i = 0; i < ys.size(); ++i) {
        EXPECT_DOUBLE_EQ(RisingLinesFluid::IsentropeEnthalpy(ys[i], 1.0), xs[i]);
        EXPECT_LT(xs[i], 305);
    }
    const double next = chart->PixelToValue(0, Position(0, ys.back()) + 30);
    EXPECT_GE(RisingLinesFluid::IsentropeEnthalpy(next, 1.0), 305)
        << "the line ends at the first sample beyond the chart";
}

TEST_F(MolIsentropeTest, OutsideTheChartAnIsentropeHasAnEmptyEntry)
{
    struct Case {
        double yMin;
        double yMax;
        double xMax;
        std::size_t empty;
        const char* text;
    };
    const Case cases[] = {
        // The isentrope of 1.4 meets the dome at 4 MPa, above the chart.
        { 0.1, 3, 600, 1, "等ｓ線：iso=   1.4[ 2] 描画範囲外\n" },
        { 60, 100, 600, 6, "" },
        { 0.1, 10, 200, 6, "等ｓ線：iso=   1.0[ 0] " },
    };
    for (const Case& c : cases) {
        chart->YsclMin = c.yMin;
        chart->YsclMax = c.yMax;
        chart->XsclMax = c.xMax;
        service.ForgetCalls();
        DebugText debug;
        BuildIsentropes();
        ASSERT_EQ(6u, chart->IsoHSVal.size());
        std::size_t empty = 0;
        for (std::size_t k = 0; k < 6; ++k)
            empty += chart->IsoHSY[k].empty() ? 1 : 0;
        EXPECT_EQ(c.empty, empty) << c.text;
        EXPECT_NE(std::string::npos, debug.Take().find(c.text)) << c.text;
    }
    EXPECT_EQ(6, service.CallCount("GetSaturationAtS")) << "none while the fluid ends below the chart";
}

TEST_F(MolIsentropeTest, ThePointsFlashCodesEndTheLineDropThePointOrCount)
{
    BuildIsentropes();
    const std::size_t whole = chart->IsoHSY[0].size();
    enum Effect { Kept, Dropped, Ended };
    struct Case {
        int code;
        double h;
        Effect effect;
    };
    const Case cases[] = {
        { -1, 300, Kept },
        { -1, 0, Dropped },
        { 3, 300, Dropped },
        { -2, 300, Ended },
        { -5, 300, Ended },
    };
    for (const Case& c : cases) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        failing.Fail(
            "GetEnthalpyPSFlash", [](double p, double s) { return s == 1.0 && p > 3; }, c.code, "[PSFLSH]", c.h, 1);
        DebugText debug;
        BuildIsentropes();
        const MolValues& ys = chart->IsoHSY[0];
        const std::string text = debug.Take();
        switch (c.effect) {
        case Kept:
            EXPECT_EQ(whole, ys.size()) << c.code;
            EXPECT_NE(chart->IsoHSX[0].end(), std::find(chart->IsoHSX[0].begin(), chart->IsoHSX[0].end(), 300.0));
            break;
        case Dropped:
            EXPECT_EQ(whole - 1, ys.size()) << c.code;
            break;
        case Ended: {
            ASSERT_LT(ys.size(), whole - 1) << c.code;
            EXPECT_LT(ys.back(), 3) << c.code;
            const double p = chart->PixelToValue(0, Position(0, ys.back()) + 30);
            EXPECT_NE(std::string::npos,
                text.find(FormatText("等ｓ線：ｈエラー(iso=   1.0[ 0:%zu], p=%.5f, h=300.00000)：%4d:[PSFLSH]\n",
                    ys.size(), p, c.code)))
                << text;
            EXPECT_NE(std::string::npos, text.find("等ｓ線：iso=   1.0[ 0] ")) << "the line still counts as done";
            break;
        }
        }
    }
}

// Points of the line strictly between the saturated liquid and vapour below the critical pressure.
int InsideTheDome(const MolValues& xs, const MolValues& ys)
{
    int inside = 0;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        if (ys[i] >= RisingLinesFluid::kCritP)
            continue;
        const double t = RisingLinesFluid::SaturationTemperature(ys[i]);
        inside += RisingLinesFluid::LiquidEnthalpy(t) < xs[i] && xs[i] < RisingLinesFluid::VapourEnthalpy(t) ? 1 : 0;
    }
    return inside;
}

TEST_F(MolIsentropeTest, WithoutACrossingTheWalkStartsAtTheBottomAndLeavesTheDomeOut)
{
    // The isentrope of 1.4 runs inside the dome from the chart's bottom up to about 3.8 MPa.
    service.Fail("GetSaturationAtS", [](double s, double) { return s == 1.4; }, 5, "[SATS error 5]");
    DebugText debug;
    BuildIsentropes();
    EXPECT_NE(std::string::npos, debug.Take().find("等ｓ線：飽和情報：ｐエラー　(iso=   1.4[ 2])：   5:[SATS error 5]\n"));
    const MolValues& xs = chart->IsoHSX[2];
    const MolValues& ys = chart->IsoHSY[2];
    ASSERT_FALSE(ys.empty());
    EXPECT_EQ(0, InsideTheDome(xs, ys));
    EXPECT_GT(ys.front(), 3.5);
    EXPECT_EQ(0, (Position(0, ys.front()) - chart->ValueToPixel(0, chart->YsclMin)) % 30) << "sampled from the bottom";
    EXPECT_EQ(11, service.CallCount("GetSaturationBoth")) << "one a sample below the critical pressure";

    // A search that succeeds without a root pressure walks the same way, without a message.
    const MolValues failedX = xs;
    const MolValues failedY = ys;
    FakePropertyService rootless;
    rootless.noCrossing = [](double s) { return s == 1.4; };
    SetRefPropObj(&rootless);
    BuildIsentropes();
    EXPECT_EQ(std::string::npos, debug.Take().find("等ｓ線：飽和情報"));
    EXPECT_EQ(failedX, chart->IsoHSX[2]);
    EXPECT_EQ(failedY, chart->IsoHSY[2]);
}

TEST_F(MolLinesTest, AnIsoDensityLineRisesFromItsSaturatedPressureWithItsOwnTexts)
{
    chart->RunPrepareDiagramPH();
    chart->RunBuildIsoVolLinesPH();
    ASSERT_EQ(18u, chart->IsoVolVal.size());
    const MolValues& xs = chart->IsoVolX[0];
    const MolValues& ys = chart->IsoVolY[0];
    ASSERT_GT(ys.size(), 3u);
    EXPECT_EQ(chart->ValueToPixel(0, 0.4), Position(0, ys.front())) << "50 kg/m3 saturates at 0.4 MPa";
    EXPECT_DOUBLE_EQ(RisingLinesFluid::DensityEnthalpy(ys[1], 50), xs[1]);

    service.Fail("GetSaturationAtD", [](double d, double) { return d == 100; }, 3, "[SATD]");
    service.Fail("GetEnthalpyPD", [](double p, double d) { return d == 50 && p > 1; }, -3, "[PDFLSH]", 1.5, 1);
    DebugText debug;
    chart->RunBuildIsoVolLinesPH();
    const std::string text = debug.Take();
    EXPECT_NE(std::string::npos, text.find("等ｄ線：飽和情報エラー(iso= 100.0[ 1])：   3:[SATD]\n")) << text;
    const double p = chart->PixelToValue(0, Position(0, chart->IsoVolY[0].back()) + 30);
    EXPECT_NE(std::string::npos,
        text.find(FormatText("等ｄ線：ｈエラー(iso=  50.0[ 0], p=%9.5f, h=    1.500)：  -3:[PDFLSH]\n", p)))
        << text;
    EXPECT_NE(std::string::npos, text.find("等ｄ線：iso=  50.0[ 0] "));
    EXPECT_EQ(0, InsideTheDome(chart->IsoVolX[1], chart->IsoVolY[1]));
}

} // namespace
