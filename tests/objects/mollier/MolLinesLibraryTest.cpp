// The chart's line computations over the build's own property library, with
// R134A and the chart defaults of its refrigerant-list entry.

#include "MollierTestApp.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantListing.h"
#include "objects/mollier/CMolObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

class MolLinesLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("RPPrefix", ZMO_REFPROP_TEST_FOLDER, 1);
        binding = std::make_unique<CRefPropObj>();
        ASSERT_TRUE(binding->LoadLibrary());
        SetRefPropObj(binding.get());
        ListRefrigerants(g_RefrigerantList);
        const auto entry = std::find_if(g_RefrigerantList.begin(), g_RefrigerantList.end(),
            [](const RefrigerantEntry& listed) { return listed.name == "R134A"; });
        ASSERT_NE(g_RefrigerantList.end(), entry);
        fluid = *entry;
        binding->SetFluid(fluid.fileName);
        ASSERT_EQ(0, binding->GetLastError()) << binding->GetLastErrorText();
        chart = moltest::NewChart();
        chart->PlotRect = RECT { 0, 0, 600, 400 };
    }
    void TearDown() override
    {
        SetRefPropObj(nullptr);
        unsetenv("RPPrefix");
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
    // The dome's top is the critical point; below it the two phases part, the wider the lower.
    void ExpectClosedDome(double criticalY)
    {
        ASSERT_GT(chart->SatY.size(), 5u);
        EXPECT_EQ(criticalY, chart->SatY[0]);
        EXPECT_EQ(chart->SatLiqX[0], chart->SatVapX[0]);
        EXPECT_TRUE(std::is_sorted(chart->SatY.rbegin(), chart->SatY.rend()));
        double width = 0;
        for (std::size_t j = 1; j < chart->SatY.size(); ++j) {
            EXPECT_GT(chart->SatVapX[j] - chart->SatLiqX[j], width) << j;
            width = chart->SatVapX[j] - chart->SatLiqX[j];
        }
    }

    moltest::MollierTestApp app;
    std::unique_ptr<CRefPropObj> binding;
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
