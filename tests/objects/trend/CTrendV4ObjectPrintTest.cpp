#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "objects/trend/TrendPaintFlags.h"
#include "support/TestEnvironment.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

using trendtest::FakeDataStore;
using trendtest::TrendTestApp;

namespace {

constexpr int kPrintStart = 1700000000;

} // namespace

TEST(CTrendV4ObjectPrint, PrintingTakesTheFixedStartWhiteBackgroundsAndScaledFonts)
{
    TrendTestApp app(0, { "T1" });
    FakeDataStore store;
    for (int i = 0; i <= 2000; i += 10)
        store.Add(kPrintStart + i, 0, { 5.0 });
    app.store = &store;
    app.condition.StartTime = kPrintStart;
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });

    CTrendV4Object trend;
    trend.SetTypeName("トレンドグラフ");
    trend.DrawRect = RECT { 0, 0, 1400, 800 };
    CTrendV4ScaleInfo entry;
    entry.TagNo = "T1";
    trend.ScaleInfos = { entry };
    trend.BackColor = RGB(0, 0, 64);
    trend.ObjectBackFlag = 1;
    trend.ObjectBackColor = RGB(255, 255, 0);
    trend.ItemTimFlag = 1;
    trend.ScrollTime = kPrintStart + 100;
    trend.SetFixedStartTime(kPrintStart + 700);
    trend.PointInfos.push_back(std::make_unique<CTrendV4PointInfo>());
    trend.PointInfos.back()->TimeMs = (kPrintStart + 800) * 1000LL;
    trend.PointInfos.back()->MarkFlags = CTrendV4PointInfo::kPlotLabel;
    trend.PointInfos.back()->Label = "P";

    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/trend.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    trend.Prepare(&trend.DrawRect, &page);
    EXPECT_EQ(CDisplayObjectInfo::kPrinter, trend.DcKind);
    EXPECT_EQ(kPrintStart + 700, trend.ScrollTime);
    EXPECT_EQ(-32, trend.ItemLogFont.lfHeight);
    EXPECT_EQ(-24, trend.PntLogFont.lfHeight);
    EXPECT_EQ(RGB(255, 255, 255), trend.Renderer().GetBackground());
    EXPECT_FALSE(trend.Renderer().Offscreen().IsOffscreen());
    EXPECT_FALSE(trend.MemDC.IsOffscreen());

    // The screen's off-screen surface is never used for the page.
    win::Image screen(1400, 800);
    win::CDC screenDc(screen);
    EXPECT_TRUE(trend.Renderer().PrepareOffscreen(&screenDc, FALSE));
    win::testing::TextRecorder recorder;
    trend.Renderer().Paint(&page, &store, -1, -1, TREND_PAINT_FULL | TREND_PAINT_THIN_FRAME, TRUE);
    trend.DrawItemValues(&page, 0, 0);
    const auto texts = recorder.Texts();
    ASSERT_EQ(3u, texts.size()) << "the label, the head line and the value";
    EXPECT_EQ("P", texts[0].text);
    EXPECT_EQ(&page, texts[0].dc);
    for (std::size_t i = 1; i < texts.size(); ++i)
        EXPECT_EQ(RGB(255, 255, 255), texts[i].backColor) << "item texts on white: " << texts[i].text;
    page.EndPage();
    page.EndDoc();
}
