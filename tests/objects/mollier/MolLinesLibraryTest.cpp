// The chart's line computations over the build's own property library, with
// R134A and the chart defaults of its refrigerant-list entry.

#include "MolLibraryBinding.h"
#include "MolLinesFixture.h"
#include "MollierTestApp.h"
#include "calc/refprop/CRefPropObj.h"
#include "objects/mollier/CMolObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <memory>
#include <mutex>

namespace {

class MolLinesLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.Load());
        binding = &library.Binding();
        const auto entry = std::find_if(g_RefrigerantList.begin(), g_RefrigerantList.end(),
            [](const RefrigerantEntry& listed) { return listed.name == "R134A"; });
        ASSERT_NE(g_RefrigerantList.end(), entry);
        fluid = *entry;
        binding->SetFluid(fluid.fileName);
        ASSERT_EQ(0, binding->GetLastError()) << binding->GetLastErrorText();
        chart = moltest::NewChart();
        chart->PlotRect = RECT { 0, 0, 600, 400 };
    }
    // The entry's defaults of the diagram, then its five computations in their order.
    void Build(int diagram)
    {
        chart->Diagram = diagram;
        chart->TakeRanges(diagram == 0 ? fluid.ph : fluid.ts);
        chart->YsclLog = diagram == 0 ? 1 : 0;
        chart->XsclLog = 0;
        std::lock_guard lock(binding->RefpropLock);
        if (diagram == 0) {
            chart->RunPrepareDiagramPH();
            chart->RunBuildSaturationPH();
            chart->RunBuildIsoTPLinesPH();
            chart->RunBuildIsoHSLinesPH();
            chart->RunBuildIsoVolLinesPH();
        } else {
            chart->RunPrepareDiagramTS();
            chart->RunBuildSaturationTS();
            chart->RunBuildIsoTPLinesTS();
            chart->RunBuildIsoHSLinesTS();
            chart->RunBuildIsoVolLinesTS();
        }
    }
    // Lines of the family with at least two points.
    static int Drawn(const MolPolylines& ys)
    {
        return static_cast<int>(std::count_if(ys.begin(), ys.end(), [](const MolValues& y) { return y.size() >= 2; }));
    }
    // The dome's top is the critical point, where the library's saturation lines meet; below it the two
    // phases part, the wider the lower.
    void ExpectClosedDome(double criticalY)
    {
        ASSERT_GT(chart->SatY.size(), 5u);
        EXPECT_EQ(criticalY, chart->SatY[0]);
        EXPECT_EQ(chart->SatLiqX[0], chart->SatVapX[0]);
        double t = 0, d = 0, h = 0, s = 0;
        binding->GetSaturatedLiquidAtP(chart->CritP, t, d, h, s);
        EXPECT_NEAR(chart->Diagram == 0 ? h : s, chart->SatLiqX[0], 1e-6);
        EXPECT_TRUE(std::is_sorted(chart->SatY.rbegin(), chart->SatY.rend()));
        double width = 0;
        for (std::size_t j = 1; j < chart->SatY.size(); ++j) {
            EXPECT_GT(chart->SatVapX[j] - chart->SatLiqX[j], width) << j;
            width = chart->SatVapX[j] - chart->SatLiqX[j];
        }
    }

    moltest::MollierTestApp app;
    moltest::LibraryBinding library;
    CRefPropObj* binding = nullptr;
    RefrigerantEntry fluid;
    std::unique_ptr<CMolObj> chart;
};

TEST_F(MolLinesLibraryTest, ThePhChartOfR134aHasEveryFamilyAClosedDomeAndIsothermsFlatAcrossIt)
{
    Build(0);
    EXPECT_NEAR(101.06, chart->CritT, 0.05);
    EXPECT_NEAR(4.059, chart->CritP, 0.005);
    ExpectClosedDome(chart->CritP);
    EXPECT_GE(Drawn(chart->IsoTPY), 10);
    EXPECT_GE(Drawn(chart->IsoHSY), 3);
    EXPECT_GE(Drawn(chart->IsoVolY), 3);

    int crossing = 0;
    for (std::size_t k = 0; k < chart->IsoTPVal.size(); ++k) {
        const MolValues& segX = chart->IsoTPSegX[k];
        const MolValues& segY = chart->IsoTPSegY[k];
        if (segY.size() != 2)
            continue;
        ++crossing;
        EXPECT_EQ(segY[0], segY[1]) << chart->IsoTPVal[k];
        EXPECT_LT(segX[0], segX[1]) << "liquid left of vapour: " << chart->IsoTPVal[k];
        const MolValues& xs = chart->IsoTPX[k];
        const MolValues& ys = chart->IsoTPY[k];
        const auto vapour = std::find(xs.begin(), xs.end(), segX[1]);
        ASSERT_NE(xs.end(), vapour) << chart->IsoTPVal[k];
        const auto at = static_cast<std::size_t>(vapour - xs.begin());
        ASSERT_LT(at + 1, xs.size());
        EXPECT_EQ(segX[0], xs[at + 1]) << "across the dome from vapour to liquid: " << chart->IsoTPVal[k];
        EXPECT_EQ(ys[at], ys[at + 1]);
        EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end())) << chart->IsoTPVal[k];
    }
    EXPECT_GE(crossing, 5);
}

// What the build of a p-h chart prints: the diagram, the time of each step, each line's time, and the texts
// of failed points.
bool IsPhBuildText(const std::string& line)
{
    static const char* const kSteps[] = { "飽和線：", "等ｔ線：", "等ｓ線：", "等ｄ線：", "all " };
    for (const char* step : kSteps) {
        const std::string rest = line.rfind(step, 0) == 0 ? line.substr(std::string(step).size()) : "";
        if (rest.size() == 10 && rest.substr(0, 7).find_first_not_of(" 0123456789") == std::string::npos
            && rest.substr(7) == " ms")
            return true;
    }
    static const char* const kBeginnings[] = { "p-h 線図", "臨界点情報エラー：", "臨界点ｈエラー：", "極限値情報エラー：",
        "飽和線：エラー(pos=", "等ｔ線：iso=", "等ｔ線：液体：飽和情報エラー(iso=", "等ｔ線：液体：Ｙ軸最小：ｈエラー(iso=",
        "等ｔ線：液体：Ｙ軸最大：ｈエラー(iso=", "等ｔ線：液体：ｈエラー(iso=", "等ｔ線：気体：飽和情報エラー(iso=",
        "等ｔ線：気体：Ｙ軸最小：ｈエラー(iso=", "等ｔ線：気体：Ｙ軸最大：ｈエラー(iso=", "等ｔ線：気体：ｈエラー(iso=",
        "等ｔ線：Ｙ軸最小：ｈエラー(iso=", "等ｔ線：Ｙ軸最大：ｈエラー(iso=", "等ｔ線：ｈエラー(iso=", "等ｓ線：iso=",
        "等ｓ線：飽和情報：ｐエラー　(iso=", "等ｓ線：ｈエラー(iso=", "等ｄ線：iso=", "等ｄ線：飽和情報エラー(iso=",
        "等ｄ線：ｈエラー(iso=" };
    for (const char* beginning : kBeginnings)
        if (line.rfind(beginning, 0) == 0)
            return true;
    return false;
}

TEST_F(MolLinesLibraryTest, TheChartsOwnBuildOfThePhDefaultsGivesEveryLineAndTheDomeOfTheLibrary)
{
    chart->FldName = fluid.name;
    chart->FluidFile = fluid.fileName;
    chart->Diagram = 0;
    chart->TakeRanges(fluid.ph);
    moltest::DebugText debug;
    chart->BuildDiagram();
    const std::string text = debug.Take();

    EXPECT_EQ(21u, chart->IsoTPVal.size());
    EXPECT_EQ(21u, chart->IsoHSVal.size());
    ASSERT_LT(chart->CritP, chart->YsclMax);
    ExpectClosedDome(chart->CritP);
    ASSERT_EQ(9u, chart->QualityX.size());
    for (std::size_t j = 0; j < chart->SatY.size(); ++j) {
        for (int k = 1; k <= 9; ++k) {
            const double liquid = chart->SatLiqX[j];
            EXPECT_NEAR(liquid + (chart->SatVapX[j] - liquid) * k / 10, chart->QualityX[k - 1][j], 1e-9);
        }
        if (j == 0)
            continue;
        double t = 0, d = 0, h = 0, s = 0;
        binding->GetSaturatedLiquidAtP(chart->SatY[j], t, d, h, s);
        EXPECT_NEAR(h, chart->SatLiqX[j], 1e-6) << chart->SatY[j];
    }
    EXPECT_EQ(chart->ProgressTotal, chart->ProgressPos);
    EXPECT_GT(chart->ProgressTotal, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(IsPhBuildText(line)) << line;
}

TEST_F(MolLinesLibraryTest, TheTsChartOfR134aHasEveryFamilyAndAClosedDome)
{
    Build(1);
    ExpectClosedDome(chart->CritT);
    EXPECT_GE(Drawn(chart->IsoTPY), 3);
    EXPECT_GE(Drawn(chart->IsoHSY), 2);
    EXPECT_GE(Drawn(chart->IsoVolY), 3);
    EXPECT_EQ(chart->ProgressTotal, chart->ProgressPos);
}

} // namespace
