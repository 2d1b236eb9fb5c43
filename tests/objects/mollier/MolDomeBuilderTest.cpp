/*
 * Checks the first stages of a chart build, the critical point and the saturation dome, and with
 * them the progress count and the pixel distance between samples that the whole build uses. Some
 * tests run the preparation and the dome step by themselves, others the complete Build. Positions
 * are pixels along an axis, counted from its lower end, and the dome is sampled from the top down.
 * SatY, SatLiqX, SatVapX and the nine QualityX lines run in parallel, one entry a level, so a
 * level that fails has to be missing from them together.
 */
#include "objects/mollier/MolDomeBuilder.h"

#include "MolLinesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

using moltest::DebugText;
using moltest::FakePropertyService;
using moltest::MolLinesTest;

namespace {

// Matches whatever arguments a call has, so the operation fails wherever it is used.
auto Always()
{
    return [](double, double) { return true; };
}

// The range, the positions and the texts a build gives its progress window.
class RecordingProgress : public MolProgressWindow {
public:
    void SetProgressText(const std::string& text) override { texts.push_back(text); }
    void SetProgressRange(int lower, int upper) override { ranges.push_back({ lower, upper }); }
    void SetProgressPos(int position) override { positions.push_back(position); }
    void ShowProgress() override { ++shows; }
    void PumpMessages() override { ++pumps; }

    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
    int pumps = 0;
    int shows = 0;
};

TEST_F(MolLinesTest, TheCriticalPointKeepsWhatTheServiceGivesAndPrintsEachFailure)
{
    struct Case {
        const char* operation;
        const char* text;
    };
    const Case cases[] = {
        { "GetCriticalPoint", "臨界点情報エラー：  -3:[CRIT] warning\n" },
        { "GetEnthalpyPD", "臨界点ｈエラー：  -3:[CRIT] warning\n" },
        { "GetLimits", "極限値情報エラー：  -3:[CRIT] warning\n" },
    };
    for (const Case& c : cases) {
        FakePropertyService failing;
        SetRefPropObj(&failing);
        failing.Fail(c.operation, Always(), -3, "[CRIT] warning");
        DebugText debug;
        chart->RunPrepareDiagramPH();
        // Compares the whole output, so one failing call may print its own line and nothing more.
        // The values below are still taken over, because the service fills them in despite the
        // code.
        EXPECT_EQ(c.text, debug.Take());
        EXPECT_EQ(FakePropertyService::kCritT, chart->CritT);
        EXPECT_EQ(FakePropertyService::kCritP, chart->CritP);
        EXPECT_EQ(FakePropertyService::kCritH, chart->CritH);
        EXPECT_EQ(FakePropertyService::kTmin, chart->LimTmin);
        EXPECT_EQ(FakePropertyService::kPmax, chart->LimPmax);
    }
    // The last failing service went out of scope with the loop, so the fixture's own has to be
    // back in place before the next call.
    SetRefPropObj(&service);
    chart->Diagram = 1;
    chart->RunPrepareDiagramTS();
    EXPECT_EQ(FakePropertyService::kCritS, chart->CritS);
}

TEST_F(MolLinesTest, TheProgressCountsTheCriticalPointTheDomeAndEveryLineToItsTotal)
{
    for (const int diagram : { 0, 1 }) {
        if (diagram == 1)
            UseTS();
        // The chart owns the window from the next line on. The raw pointer serves to read the
        // records and is valid until the next turn's reset replaces the window.
        auto* window = new RecordingProgress;
        chart->ProgressWindow.reset(window);
        Build();
        // Isotherms or isobars, the HS family, 18 densities, the critical point and the dome.
        const int total = (diagram == 0 ? 21 + 6 : 2 + 3) + 18 + 2;
        EXPECT_EQ((std::vector<std::pair<int, int>> { { 0, total } }), window->ranges);
        // Position 0 is reported before any work, which makes total + 1 reports: 48 for the p-h
        // chart. The messages are pumped once for each.
        std::vector<int> everyStep(total + 1);
        std::iota(everyStep.begin(), everyStep.end(), 0);
        EXPECT_EQ(everyStep, window->positions) << "each line shows once it is done";
        EXPECT_EQ("モリエル線図作成中...0/100%", window->texts.front());
        EXPECT_EQ("モリエル線図作成中...100/100%", window->texts.back());
        EXPECT_EQ(total + 1, window->pumps);
    }
}

TEST_F(MolLinesTest, TheDomeRunsFromTheCriticalPointDownToTheChartsBottom)
{
    chart->RunPrepareDiagramPH();
    chart->RunBuildSaturationPH();

    ASSERT_EQ(17u, chart->SatY.size()) << "the critical point, then positions 300 down to 0 by 20";
    EXPECT_EQ(FakePropertyService::kCritP, chart->SatY[0]);
    EXPECT_EQ(FakePropertyService::kCritH, chart->SatLiqX[0]);
    EXPECT_EQ(FakePropertyService::kCritH, chart->SatVapX[0]);
    for (std::size_t j = 1; j < chart->SatY.size(); ++j) {
        // Entry 1 is at position 300 and entry 16 at 0; entry 0 is the critical point, which fits
        // no step.
        EXPECT_EQ(320 - 20 * static_cast<int>(j), Position(0, chart->SatY[j]));
        const double t = FakePropertyService::SaturationTemperature(chart->SatY[j]);
        EXPECT_DOUBLE_EQ(FakePropertyService::LiquidEnthalpy(t), chart->SatLiqX[j]);
        EXPECT_DOUBLE_EQ(FakePropertyService::VapourEnthalpy(t), chart->SatVapX[j]);
    }
    ASSERT_EQ(9u, chart->QualityX.size());
    for (int k = 1; k <= 9; ++k) {
        const MolValues& quality = chart->QualityX[static_cast<std::size_t>(k - 1)];
        ASSERT_EQ(chart->SatY.size(), quality.size());
        EXPECT_EQ(FakePropertyService::kCritH, quality[0]) << "all nine meet at the critical point";
        // Line k has k tenths of vapour: the first is 0.9 of the liquid's enthalpy plus 0.1 of the
        // vapour's. Entry 0 is left to the check above, since liquid and vapour are equal there.
        for (std::size_t j = 1; j < quality.size(); ++j)
            EXPECT_NEAR(chart->SatLiqX[j] * (10 - k) / 10 + chart->SatVapX[j] * k / 10, quality[j], 1e-9);
    }
    // One step for the critical point and one for the dome, however many levels it has.
    EXPECT_EQ(2, chart->ProgressPos);
}

TEST_F(MolLinesTest, TheDomeStartsAtTheChartsTopBelowTheCriticalPointAndIsEmptyOutsideTheChart)
{
    struct Case {
        int diagram;
        double yMin;
        double yMax;
        // -1: some.
        int levels;
        bool criticalFirst;
    };
    // On the T-s chart from -150 to 300 the levels are 222, 192, 162, 132, 102 and 72, six in all;
    // the next, 42, would fall below the lowest position, 44. A chart from 5 to 10 lies wholly
    // above the critical pressure and one from 150 to 300 above the critical temperature, so
    // neither has a dome.
    const Case cases[] = {
        { 0, 0.1, 3, -1, false },
        { 0, 4, 10, 1, true },
        { 0, 1e-9, 5e-7, 0, false },
        { 0, 5, 10, 0, false },
        // Positions 222 less 30 down to 44 on the T-s chart.
        { 1, -150, 300, 6, true },
        { 1, -150, 50, 11, false },
        { 1, -300, -120, 0, false },
        { 1, 150, 300, 0, false },
    };
    for (const Case& c : cases) {
        // Nothing in the loop switches back to the p-h chart, so the cases of diagram 0 have to
        // stand first in the table.
        if (c.diagram == 1)
            UseTS();
        chart->YsclMin = c.yMin;
        chart->YsclMax = c.yMax;
        Build();
        const std::string what = std::to_string(c.yMin) + " " + std::to_string(c.yMax);
        const int levels = static_cast<int>(chart->SatY.size());
        if (c.levels >= 0) {
            ASSERT_EQ(c.levels, levels) << what;
        } else {
            EXPECT_GT(levels, 1) << what;
        }
        EXPECT_EQ(chart->SatY.size(), chart->SatLiqX.size()) << what;
        EXPECT_EQ(levels == 0 ? 0u : 9u, chart->QualityX.size()) << what;
        if (levels == 0)
            continue;
        const double critical = c.diagram == 0 ? FakePropertyService::kCritP : FakePropertyService::kCritT;
        EXPECT_EQ(c.criticalFirst, chart->SatY[0] == critical) << what;
        // Liquid and vapour meet at the critical point alone. A dome cut off by the chart's top
        // starts with two different values, on the top edge itself.
        EXPECT_EQ(c.criticalFirst, chart->SatLiqX[0] == chart->SatVapX[0]) << what;
        if (!c.criticalFirst) {
            EXPECT_EQ(chart->ValueToPixel(0, c.yMax), Position(0, chart->SatY[0])) << what;
        }
    }
}

TEST_F(MolLinesTest, AFailedSaturationLevelIsLeftOutWithItsText)
{
    // The limit of 0.105 catches the chart's bottom level at 0.1 and not the next one at position
    // 20, so 17 levels become 16.
    service.Fail("GetSaturationBoth", [](double p, double) { return p < 0.105; }, 1, "[SATP error 1] too low");
    chart->RunPrepareDiagramPH();
    DebugText debug;
    chart->RunBuildSaturationPH();
    EXPECT_EQ("飽和線：エラー(pos=    0, p=  0.10000)：   1:[SATP error 1] too low\n", debug.Take());
    EXPECT_EQ(16u, chart->SatY.size());
    EXPECT_EQ(20, Position(0, chart->SatY.back()));
}

TEST_F(MolLinesTest, ThePlotsSizeWithoutPixelsLeavesEveryLineEmpty)
{
    // One plot has no width and the other a negative height; both must stop the lines before a
    // property call is made.
    for (const RECT plot : { RECT { 0, 0, 0, 400 }, RECT { 0, 0, 500, -3 } }) {
        chart->PlotRect = plot;
        Build();
        EXPECT_EQ(FakePropertyService::kCritP, chart->CritP);
        EXPECT_TRUE(chart->SatY.empty());
        EXPECT_TRUE(chart->QualityX.empty());
        EXPECT_TRUE(chart->IsoTPVal.empty());
        EXPECT_TRUE(chart->IsoHSVal.empty());
        EXPECT_TRUE(chart->IsoVolVal.empty());
        // Skipped lines still have to be counted, or the progress would stop short of its end.
        EXPECT_EQ(chart->ProgressTotal, chart->ProgressPos);
    }
    EXPECT_EQ(0, service.CallCount("GetSaturationBoth") + service.CallCount("GetEnthalpyTP"));
}

} // namespace

class MolSamplingTest : public MolLinesTest {
protected:
    // The distance between two samples of a line inside its walk, in pixels.
    int Spacing(int axis, const MolValues& line) const
    {
        // Takes the second and third samples, because the first may be an end point or the
        // critical point, which does not keep the walk's distance. The dome runs downwards, hence
        // the absolute value.
        return std::abs(Position(axis, line.at(2)) - Position(axis, line.at(1)));
    }

    // The distances of the seven computations at the chart's quality, in the order of their table.
    std::vector<int> Distances()
    {
        // The chart type changes back and forth so that the results come in this order: dome p-h,
        // dome T-s, isobar, isentrope, density p-h, isenthalp, density T-s. Grouping the builds by
        // chart would put the distances in the wrong places.
        std::vector<int> distances;
        UsePH();
        Build();
        distances.push_back(Spacing(0, chart->SatY));
        UseTS();
        Build();
        distances.push_back(Spacing(0, chart->SatY));
        // The isobar of 6 MPa lies above the critical pressure.
        distances.push_back(Spacing(0, chart->IsoTPY.at(1)));
        UsePH();
        Build();
        distances.push_back(Spacing(0, chart->IsoHSY.at(0)));
        distances.push_back(Spacing(0, chart->IsoVolY.at(0)));
        UseTS();
        Build();
        // An isenthalp is walked along the entropy axis, so its distance is measured on axis 1;
        // the other six are measured on axis 0.
        distances.push_back(Spacing(1, chart->IsoHSX.at(0)));
        distances.push_back(Spacing(0, chart->IsoVolY.at(0)));
        return distances;
    }
};

TEST_F(MolSamplingTest, TheQualityChoosesTheDistanceOfEachComputationAndAnyOtherSamplesAsTheFirst)
{
    // The distances for quality 0, which 7 and -1 must give as well. Quality 1 brings the p-h dome
    // from 20 pixels to 8 and quality 2 to 2.
    const std::vector<int> coarse { 20, 30, 15, 30, 30, 30, 60 };
    struct Case {
        int quality;
        std::vector<int> distances;
    };
    const Case cases[] = {
        { 0, coarse },
        { 1, { 8, 10, 10, 15, 20, 20, 30 } },
        { 2, { 2, 2, 5, 3, 5, 10, 10 } },
        { 7, coarse },
        { -1, coarse },
    };
    for (const Case& c : cases) {
        chart->Quality = c.quality;
        EXPECT_EQ(c.distances, Distances()) << "quality " << c.quality;
    }
}
