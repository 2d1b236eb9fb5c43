// What a Prepare computes: the reference cycle, the diagram build with its
// steps, texts and progress window, and the mapping of values to pixels.

#include "MolLinesFixture.h"
#include "app/CEnvironmentSettings.h"
#include "core/RectGeometry.h"
#include "objects/mollier/CMolObjPrg.h"
#include "objects/mollier/MolCacheFile.h"
#include "objects/mollier/MolCo2Tables.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CGraphLayout.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using moltest::FakePropertyService;
using moltest::MolLinesTest;

// Splits at line feeds. A final line feed adds no empty last line, and an empty text gives no
// lines, so the logs can be compared without trimming.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Adds a chosen fluid and a controlled clock to the shared chart fixture. A test that needs a
// chart without a fluid clears FluidFile itself.
class MolDiagram : public MolLinesTest {
protected:
    MolDiagram()
    {
        chart->FluidFile = "R134A";
        chart->FldName = "R134A";
    }

    // The expected log lines spell out 0 ms, which holds only while no time passes on the clock
    // between the start and end of a step.
    zmotest::SteppedClock clock { 1000 };
};

TEST_F(MolDiagram, TheLibraryBuildRunsTheStepsOfTheDiagramUnderTheLockForTheChartsFluid)
{
    const struct {
        int diagram;
        std::vector<std::string> texts;
    } cases[] = {
        { 0, { "p-h 線図", "飽和線：      0 ms", "等ｔ線：      0 ms", "等ｓ線：      0 ms", "等ｄ線：      0 ms",
                 "all       0 ms" } },
        { 1, { "T-s 線図", "飽和線：      0 ms", "等ｐ線：      0 ms", "等ｈ線：      0 ms", "等ｄ線：      0 ms",
                 "all       0 ms" } },
    };
    for (const auto& row : cases) {
        // The chart starts as p-h, so the rows must stay in this order: the switch to T-s is not
        // undone.
        if (row.diagram == 1)
            UseTS();
        // Empties the lines of the previous row, so that the checks for filled lists speak for
        // this build.
        chart->ClearLines();
        moltest::DebugText debug;
        chart->BuildDiagram();
        std::vector<std::string> steps;
        // Lines with "iso=" are left out of the comparison; what remains is the title, the four
        // timed steps and the total.
        for (const std::string& line : LinesOf(debug.Take()))
            if (line.find("iso=") == std::string::npos)
                steps.push_back(line);
        EXPECT_EQ(row.texts, steps);
        EXPECT_EQ("R134A", service.selected.back());
        EXPECT_FALSE(chart->SatY.empty());
        EXPECT_FALSE(chart->IsoTPVal.empty());
        // The announced number of steps and the steps counted must agree, or the progress display
        // would end short of or beyond its end.
        EXPECT_EQ(chart->ProgressTotal, chart->ProgressPos);
        EXPECT_EQ(0, chart->Busy);
    }
}

TEST_F(MolDiagram, NothingIsBuiltWithoutTheChartsFluidOrWithoutALibrary)
{
    // The three obstacles are set one at a time, and each is removed before the next: a fluid that
    // fails to be selected, no fluid file, no loaded library. The call count is cumulative, so the
    // last check covers both later builds.
    service.failingFluid = "R134A";
    chart->BuildDiagram();
    EXPECT_EQ(0, service.CallCount("GetCriticalPoint"));
    service.failingFluid.clear();
    chart->FluidFile.clear();
    chart->BuildDiagram();
    service.m_loaded = false;
    chart->FluidFile = "R134A";
    chart->BuildDiagram();
    EXPECT_EQ(0, service.CallCount("GetCriticalPoint"));
    EXPECT_TRUE(chart->SatY.empty());
}

TEST_F(MolDiagram, ThePrepareBuildsOnceWhenAskedAndMapsTheLinesOfEveryFamily)
{
    g_RefrigerantList.push_back(RefrigerantEntry { "R134A", "R134A", {}, {} });
    chart->RebuildFlag = 1;
    const RECT place { 0, 0, 800, 600 };
    chart->Prepare(&place);
    EXPECT_EQ(0, chart->RebuildFlag);
    const int plotHeight = RectGeometry::Height(chart->PlotRect);
    const int calls = service.CallCount("GetCriticalPoint");
    EXPECT_EQ(1, calls);
    // The first call cleared RebuildFlag, so a second one with the same rectangle must leave the
    // library call count at its old value.
    chart->Prepare(&place);
    EXPECT_EQ(calls, service.CallCount("GetCriticalPoint"));

    // These are assertions because the loop indexes the pixel lists by the size of SatY; a shorter
    // list would be read past its end.
    ASSERT_EQ(chart->SatY.size(), chart->SatLiqPixels.size());
    ASSERT_EQ(chart->SatY.size(), chart->SatVapPixels.size());
    ASSERT_EQ(9u, chart->QualityPixels.size());
    for (std::size_t j = 0; j < chart->SatY.size(); ++j) {
        // ValueToPixel counts up from the lower end of the axis while screen rows count down, so
        // the row is the plot height minus the result. With a height of 400, a value mapped to 300
        // lands on row 100.
        const int row = plotHeight - chart->ValueToPixel(0, chart->SatY[j]);
        EXPECT_EQ(row, chart->SatLiqPixels[j].y);
        EXPECT_EQ(chart->ValueToPixel(1, chart->SatLiqX[j]), chart->SatLiqPixels[j].x);
        EXPECT_EQ(chart->ValueToPixel(1, chart->SatVapX[j]), chart->SatVapPixels[j].x);
        EXPECT_EQ(chart->ValueToPixel(1, chart->QualityX[4][j]), chart->QualityPixels[4][j].x);
        EXPECT_EQ(row, chart->QualityPixels[4][j].y);
    }
    // Holds references to the chart's own lists, pairing the values of a family with the pixels
    // made from them. A family without lines would pass the loop unchecked.
    const struct {
        const MolPolylines& xs;
        const MolPolylines& ys;
        const MolPixelLines& pixels;
    } families[] = { { chart->IsoTPX, chart->IsoTPY, chart->IsoTPPixels },
        { chart->IsoTPSegX, chart->IsoTPSegY, chart->IsoTPSegPixels }, { chart->IsoHSX, chart->IsoHSY, chart->IsoHSPixels },
        { chart->IsoVolX, chart->IsoVolY, chart->IsoVolPixels } };
    for (const auto& family : families) {
        ASSERT_EQ(family.xs.size(), family.pixels.size());
        for (std::size_t k = 0; k < family.xs.size(); ++k) {
            ASSERT_EQ(family.xs[k].size(), family.pixels[k].size());
            for (std::size_t i = 0; i < family.xs[k].size(); ++i) {
                EXPECT_EQ(chart->ValueToPixel(1, family.xs[k][i]), family.pixels[k][i].x);
                EXPECT_EQ(plotHeight - chart->ValueToPixel(0, family.ys[k][i]), family.pixels[k][i].y);
            }
        }
    }
}

TEST_F(MolDiagram, TheProgressWindowIsOpenWhileAChartOnTheShownPageBuilds)
{
    CGraphLayout layout;
    layout.Pages.resize(2);
    layout.SetCurrentPage(0);
    app.layout = &layout;
    std::vector<std::string> seen;
    // The window exists only during the build, so it has to be observed from inside a library
    // call. Just the first GetSaturationBoth is recorded; clearing the list later arms the hook
    // again.
    service.onCall = [&](const std::string& operation) {
        if (operation != "GetSaturationBoth" || !seen.empty())
            return;
        // The cast gives null both for a missing window and for one of another type, and either is
        // noted as "none".
        auto* window = dynamic_cast<CMolObjPrg*>(chart->ProgressWindow.get());
        seen.push_back(window == nullptr ? "none" : window->IsShown() ? "shown" : "hidden");
    };
    chart->BuildDiagram();
    EXPECT_EQ((std::vector<std::string> { "shown" }), seen);
    EXPECT_EQ(nullptr, chart->ProgressWindow);

    seen.clear();
    // The layout still shows page 0, so a chart on page 1 must build without opening a window.
    chart->PageIndex = 1;
    chart->BuildDiagram();
    EXPECT_EQ((std::vector<std::string> { "none" }), seen);
}

TEST_F(MolDiagram, TheCo2ModeBuildsThePhChartFromTheFluidsCacheAndNothingElse)
{
    MolCo2TableMode = true;
    app.Settings().DataPath = zmotest::TestFolder();
    chart->FldName = "CO2";
    MolDiagramLines lines;
    lines.SatY = { 7.3 };
    // The single saturation value 7.3 serves as a marker: finding it in the chart shows that the
    // lines came from this file.
    WriteFileBytes(zmotest::TestFolder() + "/MolCO2_L.dat", MolCacheFile::Write(lines));

    moltest::DebugText debug;
    chart->BuildDiagram();
    EXPECT_EQ((MolValues { 7.3 }), chart->SatY);
    // Needed before the T-s build; otherwise the 7.3 left from the p-h build could still be there
    // and the check for an empty list would say nothing about the second build.
    chart->ClearLines();
    chart->Diagram = 1;
    chart->BuildDiagram();
    EXPECT_TRUE(chart->SatY.empty());
    EXPECT_EQ("p-h 線図\nT-s 線図\n", debug.Take());
    EXPECT_TRUE(service.selected.empty());
}

TEST_F(MolDiagram, TheReferenceCycleTakesEnthalpiesFromTheLibraryOrThePreviousPoint)
{
    // The fields are pressure, temperature and a flag; 1 takes the enthalpy of the point before.
    // The fourth point therefore has h3 and its temperature 0 is not used.
    chart->BasInfs = { MolBaseInfo { 0.3, 5, 0 }, MolBaseInfo { 2.0, 80, 0 }, MolBaseInfo { 2.0, 40, 0 },
        MolBaseInfo { 0.3, 0, 1 } };
    // The failure at 80 degrees is logged with its index and code, yet the enthalpy the call
    // delivered is still expected in the result.
    service.Fail("GetPropertiesTP", [](double t, double) { return t == 80; }, 3, "TP failed");
    moltest::DebugText debug;
    chart->ComputeReference();

    const double h3 = FakePropertyService::Enthalpy(40, 2.0);
    EXPECT_EQ((MolValues { FakePropertyService::Enthalpy(5, 0.3), FakePropertyService::Enthalpy(80, 2.0), h3, h3 }),
        chart->BasX);
    EXPECT_EQ((MolValues { 0.3, 2.0, 2.0, 0.3 }), chart->BasY);
    EXPECT_EQ((std::vector<FakePropertyService::Inputs> { { 0.3, h3 } }), service.Calls("GetPropertiesPH"));
    const std::string text = debug.Take();
    // Position 0 means that the log begins with this text; more may follow it.
    EXPECT_EQ(0u, text.find("基準値：p-h 線図\n基準値[1]用TPFLSHエラー：3:TP failed\n基準値：all       0 ms\n")) << text;

    chart->Diagram = 1;
    chart->ComputeReference();
    // On a T-s chart the vertical values are temperatures. The fourth point, known by pressure and
    // enthalpy, is expected at the saturation temperature for 0.3, with its entropy from the
    // flash.
    EXPECT_EQ((MolValues { 5, 80, 40, FakePropertyService::SaturationTemperature(0.3) }), chart->BasY);
    EXPECT_EQ(FakePropertyService::Entropy(5, 0.3), chart->BasX[0]);
    EXPECT_EQ(FakePropertyService::FlashEntropy(0.3, h3), chart->BasX[3]);

    chart->MapReference();
    ASSERT_EQ(4u, chart->BasPixels.size());
    EXPECT_EQ(chart->ValueToPixel(1, chart->BasX[3]), chart->BasPixels[3].x);
    EXPECT_EQ(kPlotHeight - chart->ValueToPixel(0, chart->BasY[3]), chart->BasPixels[3].y);
}

TEST_F(MolDiagram, TheCo2ModesReferenceCycleIsTheBaseTablesFirstRows)
{
    MolCo2TableMode = true;
    // The first number of a row is expected as the pressure and the third as the enthalpy, so row
    // one gives the point 430, 3.5.
    MolCo2BaseTable = { MolPoint { 3.5, 0, 430, 1.8, 0.01, 0 }, MolPoint { 10, 118, 482, 1.86, 0.004, 0 },
        MolPoint { 10, 35, 300, 1.36, 0.001, 0 }, MolPoint { 3.5, 0, 300, 1.4, 0.002, 0 } };
    chart->BasInfs = MolCo2ReferenceCycle();
    chart->ComputeReference();
    EXPECT_EQ((MolValues { 430, 482, 300, 300 }), chart->BasX);
    EXPECT_EQ((MolValues { 3.5, 10, 10, 3.5 }), chart->BasY);
    chart->Diagram = 1;
    chart->ComputeReference();
    // On a T-s chart the four points keep their places but hold 0, although the rows contain more
    // values.
    EXPECT_EQ(MolValues(4, 0.0), chart->BasX);
    EXPECT_EQ(MolValues(4, 0.0), chart->BasY);
    EXPECT_TRUE(service.selected.empty());
}

TEST_F(MolDiagram, ValuesMapToWholePixelsAndUnshownValuesFallOutsideThePlot)
{
    // The horizontal axis has one pixel per unit: 500 units over 500 pixels. Fractions are cut
    // toward zero, so 99.5 gives 0 and 98.9 gives -1. DBL_MAX and NaN go one plot width to the
    // left, and huge values stop at five widths right or four left, since an int could not hold
    // them.
    chart->XsclLog = 0;
    chart->XsclMin = 100;
    chart->XsclMax = 600;
    chart->PlotRect = RECT { 0, 0, 500, 400 };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int axis;
        double value;
        int pixel;
    } cases[] = {
        { 1, 350, 250 },
        { 1, 100.9, 0 },
        { 1, 99.5, 0 },
        { 1, 98.9, -1 },
        { 1, DBL_MAX, -500 },
        { 1, nan, -500 },
        { 1, 1e300, 2500 },
        { 1, -1e300, -2000 },
        { 0, 1.0, 200 },
        { 0, 10, 400 },
        { 0, 0, -400 },
        { 0, -3, -400 },
        { 0, DBL_MAX, -400 },
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.pixel, chart->ValueToPixel(row.axis, row.value)) << row.axis << " " << row.value;
    EXPECT_DOUBLE_EQ(1.0, chart->GetUnitsPerPixel(1));
    EXPECT_DOUBLE_EQ(1.0, chart->GetPixelsPerUnit(1));
    // The vertical axis is logarithmic with 200 pixels per decade, so 1 maps to 200 and 10 to 400.
    // Zero and negative values have no logarithm and go one plot height below the axis.
    EXPECT_DOUBLE_EQ(200, chart->GetPixelsPerUnit(0));
    EXPECT_DOUBLE_EQ(350, chart->PixelToValue(1, 250));
    EXPECT_NEAR(1.0, chart->PixelToValue(0, 200), 1e-12);
}

TEST_F(MolDiagram, TheSaturationTopIsFittedThroughThreePointsInPairsAboutItsMiddle)
{
    chart->XsclLog = 0;
    chart->XsclMin = 100;
    chart->XsclMax = 600;
    const struct {
        double x1, x3;
        std::size_t levels;
    } cases[] = { { 300, 312, 2 }, { 300, 313, 3 }, { 300, 301, 1 }, { 300, 300, 0 } };
    for (const auto& row : cases) {
        // The sizes checked below are counted from empty lists, so the lines of the previous row
        // must go first.
        chart->ClearLines();
        const double x2 = (row.x1 + row.x3) / 2;
        chart->FitSaturationTop(row.x1, 3.0, x2, 4.0, row.x3, 3.0);
        ASSERT_EQ(row.levels, chart->SatY.size()) << row.x3;
        ASSERT_EQ(row.levels, chart->SatLiqX.size());
        ASSERT_EQ(row.levels, chart->SatVapX.size());
        // Two points per level share the width: from 300 to 312 with two levels the step is 3,
        // giving liquid values 300 and 303. For no levels this divides zero by zero in floating
        // point, but the loop does not run and the result is unused.
        const double step = (row.x3 - row.x1) / static_cast<double>(2 * row.levels);
        for (std::size_t k = 0; k < row.levels; ++k) {
            const double x = row.x1 + static_cast<double>(k) * step;
            EXPECT_DOUBLE_EQ(x, chart->SatLiqX[k]);
            EXPECT_DOUBLE_EQ(row.x1 + static_cast<double>(2 * row.levels - 1 - k) * step, chart->SatVapX[k]);
            // The curve through the three points is 4 - u², with u running from -1 to 1. For 300
            // to 312 the middle is 306, so x = 303 gives u = -0.5 and a level of 3.75.
            const double u = (x - x2) / (row.x3 - x2);
            EXPECT_NEAR(4.0 - u * u, chart->SatY[k], 1e-9);
        }
    }
}

} // namespace
