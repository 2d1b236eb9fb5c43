// The demo's Mollier page over the build's own property library: the demo's
// condition computes the pressures of a refrigeration cycle from its
// simulated channels, the layout's second page charts that cycle, and the
// line cache shipped beside the layout holds what the chart computes from its
// settings, so that a fresh demo and its viewer show the lines at once.

#include "MolLibraryBinding.h"
#include "MollierTestApp.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "acquisition/files/CDataMem.h"
#include "app/MolLayoutCacheFiles.h"
#include "acquisition/record/CGetBuffer.h"
#include "calc/CRefPropCalc.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/mollier/CMolObj.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/io/FileSystem.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kDemoLayout[] = "Demo";
constexpr char kDemoSeedFolder[] = "demo/seed";
constexpr int kDemoMeasured = 10;
constexpr int kDemoComputed = 2;
constexpr int kMollierPage = 1;

// The demo's condition as the current one, with its live and previous stores.
class DemoChartApp : public moltest::MollierTestApp {
public:
    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return &live; }
    CDataMem* GetLastValueStore() override { return &last; }

    CConditionInfoAll condition;
    CDataMem live;
    CDataMem last;
};

class DemoMollierPage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.Load());
        const std::string seed(zmotest::SourceFile(kDemoSeedFolder));
        for (const win::FileEntry& entry : win::FindFiles(seed + "/*"))
            ASSERT_TRUE(win::CopyFile(seed + "/" + entry.name, zmotest::TestFolder() + "/" + entry.name, false));
        app.condition.SetFolder(zmotest::TestFolder());
        ASSERT_TRUE(app.condition.Load(kDemoLayout, true, nullptr));
        ASSERT_EQ(kDemoMeasured, app.condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels));
        ASSERT_EQ(kDemoComputed, app.condition.GetChannelCount(CConditionInfoAll::kCalculationChannels));
        scan.BuildLayout(ScanChannelsOf(app.condition));
        for (CDataMem* store : { &app.live, &app.last })
            store->Init(100, kDemoMeasured, kDemoComputed, app.condition.GetChannelList(), scan.GetScanRecordSize());
        app.layout = &layout;
        ASSERT_TRUE(layout.LoadLayout(kDemoLayout, -1));
        ASSERT_EQ(2, layout.GetPageCount());
        ASSERT_EQ(1, layout.GetObjectCount(kMollierPage));
        chart = dynamic_cast<CMolObj*>(layout.GetObject(kMollierPage, 0));
        ASSERT_NE(nullptr, chart);
    }

    // One scan with the measured values given by position, the condition's formulas computing the rest.
    void AppendScan(CRefPropCalc& calc, const std::vector<std::pair<int, double>>& measured)
    {
        for (int position = 0; position < kDemoMeasured; ++position)
            scan.SetChannelValue(position, MiddleOfSwing(position));
        for (const auto& [position, value] : measured)
            scan.SetChannelValue(position, value);
        scan.SetTime(1000 + static_cast<int>(app.live.GetRecordCount()), 0);
        const INT64 records = app.live.GetRecordCount();
        ASSERT_EQ(0,
            calc.Evaluate(&scan, kDemoMeasured, kDemoComputed, static_cast<DWORD>(records & 0xFFFFFFFF),
                static_cast<DWORD>(records >> 32), FALSE));
        app.live.AppendRecord(scan);
    }

    // The lines computed again as the page shows the chart after a change of its settings.
    void RebuildOnPage()
    {
        const SIZE page = layout.Pages[kMollierPage].GetPageSize();
        win::Image image(page.cx, page.cy);
        win::CDC dc(image);
        chart->ClearLines();
        chart->RebuildFlag = 1;
        chart->Prepare(&chart->DrawRect, &dc);
    }

    // The simulated source swings each channel's wave between 0.9 of its display span.
    double SwingLow(int position) const { return 0.9 * app.condition.GetChannel(position)->Min; }
    double SwingHigh(int position) const { return 0.9 * app.condition.GetChannel(position)->Max; }
    double MiddleOfSwing(int position) const { return (SwingLow(position) + SwingHigh(position)) / 2; }

    DemoChartApp app;
    moltest::LibraryBinding library;
    CGraphLayout layout;
    CGetBuffer scan;
    CMolObj* chart = nullptr;
};

// The chart's channel sets name channels by sequence number.
int PositionOf(const CConditionInfoAll& condition, int sequenceNumber)
{
    return condition.GetIndexOfSequenceNo(sequenceNumber);
}

TEST_F(DemoMollierPage, TheChartsCycleTakesItsPressuresFromTheComputedChannelsInMegapascal)
{
    EXPECT_EQ("R134A", chart->FldName);
    EXPECT_EQ(0, chart->Diagram) << "p-h";
    ASSERT_EQ(4u, chart->Ch1.ChnInfs.size());
    for (std::size_t i = 0; i < chart->Ch1.ChnInfs.size(); ++i) {
        const MolChannelInfo& point = chart->Ch1.ChnInfs[i];
        SCOPED_TRACE(i);
        const int pressure = PositionOf(app.condition, point.ChnIdxP);
        EXPECT_GE(pressure, kDemoMeasured) << "a computed channel";
        ASSERT_LT(pressure, kDemoMeasured + kDemoComputed);
        EXPECT_EQ("MPa", app.condition.GetChannel(pressure)->DispUnit);
        EXPECT_EQ(3, point.UntIdxP);
        if (point.RefH != 0)
            continue;
        const int temperature = PositionOf(app.condition, point.ChnIdxT);
        ASSERT_GE(temperature, 0);
        ASSERT_LT(temperature, kDemoMeasured);
        EXPECT_EQ("℃", app.condition.GetChannel(temperature)->DispUnit);
        EXPECT_EQ(0, point.UntIdxT);
    }
    EXPECT_EQ(0, chart->Ch1.AtmoAdd) << "the computed pressures are absolute";
    EXPECT_NE(0, chart->Ch1.ChnInfs.back().RefH) << "the expansion keeps the condenser outlet's enthalpy";
}

// Over the corners of the simulated swings of the channels the cycle reads, every point is a state of the
// refrigerant inside the chart's scales: suction and discharge vapour, subcooled liquid, a wet expansion.
TEST_F(DemoMollierPage, WhileTheDemoMeasuresEveryOperatingPointLiesInsideTheChart)
{
    CRefPropCalc calc;
    ASSERT_EQ(0, calc.Compile(app.condition.GetFormulas(), kDemoMeasured, nullptr, &app.live, nullptr, 0));
    // The pressures' formulas read the pressure and the cooling water.
    std::set<int> read { 3, 9 };
    for (const MolChannelInfo& point : chart->Ch1.ChnInfs)
        read.insert(PositionOf(app.condition, point.ChnIdxT));
    std::vector<std::vector<std::pair<int, double>>> scans { {} };
    for (const int position : read) {
        std::vector<std::vector<std::pair<int, double>>> widened;
        for (const auto& partial : scans) {
            for (const double value : { SwingLow(position), SwingHigh(position) }) {
                widened.push_back(partial);
                widened.back().emplace_back(position, value);
            }
        }
        scans = std::move(widened);
    }
    for (const auto& values : scans)
        AppendScan(calc, values);

    chart->Prepare();
    for (INT64 record = 0; record < app.live.GetRecordCount(); ++record) {
        SCOPED_TRACE(record);
        for (int computed = kDemoMeasured; computed < kDemoMeasured + kDemoComputed; ++computed) {
            int status = 0;
            const double pressure = app.live.GetValueAndStatus(record, computed, status);
            EXPECT_EQ(0, status);
            EXPECT_TRUE(std::isfinite(pressure));
            EXPECT_GT(pressure, chart->YsclMin);
            EXPECT_LT(pressure, chart->YsclMax);
        }
        chart->ComputeCh1Points(record);
        ASSERT_EQ(4u, chart->Ch1Points.size());
        for (const MolPoint& point : chart->Ch1Points) {
            ASSERT_TRUE(std::isfinite(point.H));
            EXPECT_GT(point.H, chart->XsclMin);
            EXPECT_LT(point.H, chart->XsclMax);
            EXPECT_GT(point.P, chart->YsclMin);
            EXPECT_LT(point.P, chart->YsclMax);
        }
        const MolPoint& suction = chart->Ch1Points[0];
        const MolPoint& outlet = chart->Ch1Points[2];
        const MolPoint& expanded = chart->Ch1Points[3];
        EXPECT_LT(suction.P, outlet.P) << "the condenser runs above the evaporator";
        EXPECT_EQ(outlet.H, expanded.H);
        EXPECT_EQ(suction.P, expanded.P);
        double t = 0, d = 0, liquid = 0, vapour = 0, s = 0;
        library.Binding().GetSaturatedLiquidAtP(suction.P, t, d, liquid, s);
        library.Binding().GetSaturatedVaporAtP(suction.P, t, d, vapour, s);
        EXPECT_GT(suction.H, vapour) << "the suction is superheated";
        EXPECT_GT(expanded.H, liquid) << "the expansion ends in the dome";
        EXPECT_LT(expanded.H, vapour);
    }
}

// The cache beside the layout is the one the chart reads, and holds the lines its settings give today.
TEST_F(DemoMollierPage, TheShippedCacheHoldsTheLinesTheChartComputes)
{
    ASSERT_FALSE(chart->DatFile.empty());
    EXPECT_TRUE(
        win::FileExists(std::string(zmotest::SourceFile(kDemoSeedFolder)) + "/Demo_Mol" + chart->DatFile + ".dat"));
    ASSERT_GT(chart->SatY.size(), 5u) << "the layout loaded its cache";
    const MolDiagramLines shipped = *chart;
    RebuildOnPage();
    const auto expectNear = [](const MolValues& expected, const MolValues& actual, const char* what) {
        ASSERT_EQ(expected.size(), actual.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], actual[i], 1e-6 * std::max(1.0, std::abs(expected[i]))) << what << " " << i;
    };
    const auto expectNearLines = [&](const MolPolylines& expected, const MolPolylines& actual, const char* what) {
        ASSERT_EQ(expected.size(), actual.size()) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectNear(expected[i], actual[i], what);
    };
    expectNear(chart->SatY, shipped.SatY, "SatY");
    expectNear(chart->SatLiqX, shipped.SatLiqX, "SatLiqX");
    expectNear(chart->SatVapX, shipped.SatVapX, "SatVapX");
    expectNearLines(chart->QualityX, shipped.QualityX, "QualityX");
    expectNear(chart->IsoTPVal, shipped.IsoTPVal, "IsoTPVal");
    expectNearLines(chart->IsoTPX, shipped.IsoTPX, "IsoTPX");
    expectNearLines(chart->IsoTPY, shipped.IsoTPY, "IsoTPY");
    expectNear(chart->IsoHSVal, shipped.IsoHSVal, "IsoHSVal");
    expectNearLines(chart->IsoHSX, shipped.IsoHSX, "IsoHSX");
    expectNearLines(chart->IsoHSY, shipped.IsoHSY, "IsoHSY");
    expectNear(chart->IsoVolVal, shipped.IsoVolVal, "IsoVolVal");
    expectNearLines(chart->IsoVolX, shipped.IsoVolX, "IsoVolX");
    expectNearLines(chart->IsoVolY, shipped.IsoVolY, "IsoVolY");
}

// The viewer opening the demo's layout shows the same lines at once, from its own copy of the shipped cache.
TEST_F(DemoMollierPage, TheViewerShowsTheShippedLinesFromItsOwnCopyOfTheCache)
{
    const MolDiagramLines measured = *chart;
    ASSERT_GT(measured.SatY.size(), 5u);
    app.viewer = true;
    CGraphLayout viewed;
    app.layout = &viewed;
    ASSERT_TRUE(viewed.LoadLayout(kDemoLayout, -1));
    const auto* viewedChart = dynamic_cast<const CMolObj*>(viewed.GetObject(kMollierPage, 0));
    ASSERT_NE(nullptr, viewedChart);
    EXPECT_TRUE(win::FileExists(
        MolLayoutCachePath(zmotest::TestFolder(), kDemoLayout, kMolViewerCacheKind, viewedChart->DatFile)));
    EXPECT_EQ(measured.SatY, viewedChart->SatY);
    EXPECT_EQ(measured.SatLiqX, viewedChart->SatLiqX);
    EXPECT_EQ(measured.SatVapX, viewedChart->SatVapX);
    EXPECT_EQ(measured.IsoTPX, viewedChart->IsoTPX);
    EXPECT_EQ(measured.IsoHSY, viewedChart->IsoHSY);
}

// Drawn as the page shows it, the live cycle adds its own colour to the diagram the cache gave; before the
// first scan there is nothing of it.
TEST_F(DemoMollierPage, TheLiveCycleIsDrawnOverTheCachedDiagram)
{
    const SIZE page = layout.Pages[kMollierPage].GetPageSize();
    win::Image image(page.cx, page.cy);
    win::CDC dc(image);
    const auto cyclePixels = [&] {
        image.Fill(RGB(255, 255, 255));
        chart->Prepare(&chart->DrawRect, &dc);
        DisplayDrawContext context;
        context.DisplayPoint = 0;
        chart->Draw(&dc, &context, 0);
        int count = 0;
        for (int y = 0; y < page.cy; ++y)
            for (int x = 0; x < page.cx; ++x)
                count += image.GetPixel(x, y) == chart->Lines[kChnDat].Color ? 1 : 0;
        return count;
    };
    ASSERT_GT(chart->SatY.size(), 5u);
    EXPECT_EQ(0, cyclePixels());
    CRefPropCalc calc;
    ASSERT_EQ(0, calc.Compile(app.condition.GetFormulas(), kDemoMeasured, nullptr, &app.live, nullptr, 0));
    AppendScan(calc, {});
    EXPECT_GT(cyclePixels(), 100);
}

} // namespace
