#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "support/PrintingDc.h"
#include "TrendTestApp.h"
#include "objects/trend/TrendRects.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

using trendtest::FakeDataStore;
using zmotest::PrintingDc;
using trendtest::TrendTestApp;

namespace {

constexpr int kObjectClipStart = 1700000000;
constexpr COLORREF kCover = RGB(0, 0, 200);
constexpr RECT kCoverRect { 200, 100, 300, 200 };

// An object of the test's own in place of the shape classes.
class CoverObject : public CDisplayObjectInfo {
public:
    BOOL transparent = FALSE;
    BOOL IsTransparent() const override { return transparent; }
};

// A live trend on the first page of the current layout and one object placed after it over its plot.
class TrendClipping : public ::testing::Test {
protected:
    TrendClipping()
        : app(0, { "T1" })
        , image(900, 500)
        , dc(image)
    {
        app.store = &store;
        app.condition.StartTime = kObjectClipStart;
        app.layout = &layout;
        for (int i = 0; i < 700; ++i)
            store.Add(kObjectClipStart + i, 0, { 50 });
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<CTrendV4Object>();
        trend = object.get();
        trend->SetTypeName("トレンドグラフ");
        CTrendV4ScaleInfo entry;
        entry.TagNo = "T1";
        entry.YScaleMax = 100;
        trend->ScaleInfos = { entry };
        layout.GetPage(0)->AppendObject(std::move(object));
        auto above = std::make_unique<CoverObject>();
        cover = above.get();
        cover->ObjectIndex = 1;
        layout.GetPage(0)->AppendObject(std::move(above));
    }
    ~TrendClipping() override { app.layout = nullptr; }

    void Prepare()
    {
        const RECT place { 0, 0, 800, 400 };
        trend->Prepare(&place, &dc);
        trend->ScrollStep = 0;
        cover->Prepare(&kCoverRect, &dc);
    }
    // The cover as it drew itself, then the trend over it.
    COLORREF CoverAfter(BYTE type)
    {
        dc.FillSolidRect(&kCoverRect, kCover);
        trend->Draw(&dc, nullptr, type);
        return image.GetPixel(kCoverRect.left + 10, kCoverRect.top + 10);
    }

    TrendTestApp app;
    FakeDataStore store;
    CGraphLayout layout;
    win::Image image;
    win::CDC dc;
    CTrendV4Object* trend = nullptr;
    CoverObject* cover = nullptr;
};

} // namespace

TEST_F(TrendClipping, AnOpaqueObjectAboveKeepsItsPixelsButLinesAndTransparentOnesDoNot)
{
    struct Case {
        const char* typeName;
        BOOL transparent;
        bool kept;
    };
    const Case cases[] = {
        { "四角形", FALSE, true },
        { "直線", FALSE, false },
        { "四角形", TRUE, false },
    };
    for (const Case& c : cases) {
        cover->SetTypeName(c.typeName);
        cover->transparent = c.transparent;
        Prepare();
        ASSERT_TRUE(trend_rects::Intersect(kCoverRect, trend->PlotRect));
        EXPECT_EQ(c.kept, CoverAfter(CTrendV4Object::kPaintWhole) == kCover) << c.typeName << c.transparent;
        store.Add(kObjectClipStart + static_cast<int>(store.records.size()), 0, { 50 });
        const INT64 window = trend->ScrollTime;
        EXPECT_EQ(c.kept, CoverAfter(CTrendV4Object::kPaintUpdate) == kCover) << "timer tick " << c.typeName;
        EXPECT_EQ(window + 1, trend->ScrollTime) << "the tick moved the window and repainted the plot";
        EXPECT_EQ(nullptr, trend->ClipRegion.GetSafeHandle()) << "deleted after the draw";
    }
}

TEST_F(TrendClipping, ThePlotRegionHoldsTheStripWidenedBy5AndNoRegionIsMadeForPrinters)
{
    cover->SetTypeName("四角形");
    Prepare();
    win::CRgn plot;
    trend->BuildPlotClipRegion(&dc, plot);
    ASSERT_NE(nullptr, plot.GetSafeHandle());
    const RECT& p = trend->PlotRect;
    const int stripY = (trend->DrawRect.top + p.top) / 2;
    EXPECT_TRUE(plot.PtInRegion(p.left - 5, stripY));
    EXPECT_FALSE(plot.PtInRegion(p.left - 6, stripY));
    EXPECT_TRUE(plot.PtInRegion(p.right + 5, stripY));
    EXPECT_TRUE(plot.PtInRegion(p.right, p.bottom)) << "one pixel wider and higher";
    EXPECT_FALSE(plot.PtInRegion(p.left - 5, (p.top + p.bottom) / 2)) << "the plot itself is not widened";
    EXPECT_FALSE(plot.PtInRegion(kCoverRect.left + 10, kCoverRect.top + 10)) << "minus the covering object";

    win::CRgn object;
    trend->BuildClipRegion(&dc, object);
    EXPECT_TRUE(object.PtInRegion(trend->DrawRect.right, trend->DrawRect.bottom));
    EXPECT_FALSE(object.PtInRegion(kCoverRect.left + 10, kCoverRect.top + 10));

    PrintingDc printer(image);
    trend->BuildClipRegion(&printer, object);
    trend->BuildPlotClipRegion(&printer, plot);
    trend->GetCoveringRegion(&printer, object);
    EXPECT_EQ(nullptr, object.GetSafeHandle());
    EXPECT_EQ(nullptr, plot.GetSafeHandle());
}
