#include "ui/frame/CDisplayObjectInfo.h"
#include "TrackerTestSupport.h"

#include "FrameTestHost.h"
#include "core/IniFile.h"
#include "support/ImageProbes.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

bool Equal(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CDisplayObjectInfo, GeometryOfTheBaseOperations)
{
    struct Case {
        const char* what;
        DWORD state;
        RECT start;
        std::function<RECT(CDisplayObjectInfo&)> operation;
        RECT expected;
    };
    const RECT inverted { 30, 40, 10, 20 };
    const auto setRect = [&](CDisplayObjectInfo& o) {
        o.SetRect(&inverted);
        return o.DrawRect;
    };
    const auto hitRect = [](CDisplayObjectInfo& o) {
        RECT second {};
        const RECT hit = o.GetHitRect(nullptr, &second);
        EXPECT_EQ(zmotest::RectText(hit), zmotest::RectText(second));
        return hit;
    };
    const auto zoom = [](CDisplayObjectInfo& o) {
        o.Zoom(1.5);
        return o.DrawRect;
    };
    const auto loadThreeFields = [](CDisplayObjectInfo& o) {
        IniFile store;
        store.SetString("S", "DrawRect", "1,2,3");
        o.Load(store, "S");
        return o.DrawRect;
    };
    const DWORD line = CDisplayObjectInfo::kLineShape;
    const Case cases[] = {
        { "SetRect normalises", 0, {}, setRect, { 10, 20, 30, 40 } },
        { "SetRect keeps a line", line, {}, setRect, inverted },
        { "hit rect of a thin line", line, { 10, 10, 13, 100 }, hitRect, { -4, -4, 27, 114 } },
        { "hit rect of a thin inverted line", line, { 13, 100, 10, 10 }, hitRect, { -4, -4, 27, 114 } },
        { "hit rect of a rectangle", 0, { 10, 10, 13, 100 }, hitRect, { 4, 4, 19, 106 } },
        { "hit rect of a wide line", line, { 10, 10, 110, 100 }, hitRect, { 4, 4, 116, 106 } },
        { "zoom", 0, { 3, 3, 5, 5 }, zoom, { 4, 4, 7, 7 } },
        { "zoom cuts toward zero", 0, { -3, -5, 5, 3 }, zoom, { -4, -7, 7, 4 } },
        { "three fields", 0, { 1, 2, 3, 4 }, loadThreeFields, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        CDisplayObjectInfo object;
        object.itemState = c.state;
        object.DrawRect = c.start;
        EXPECT_EQ(zmotest::RectText(c.expected), zmotest::RectText(c.operation(object))) << c.what;
    }
}

TEST(CDisplayObjectInfo, HitTestTakesTheLeftAndTopEdgesOnly)
{
    struct Case {
        RECT rect;
        POINT point;
        BOOL hit;
    };
    const Case cases[] = {
        { { 10, 20, 30, 40 }, { 10, 20 }, TRUE },
        { { 10, 20, 30, 40 }, { 29, 39 }, TRUE },
        { { 10, 20, 30, 40 }, { 30, 25 }, FALSE },
        { { 10, 20, 30, 40 }, { 15, 40 }, FALSE },
        { { 10, 20, 30, 40 }, { 9, 25 }, FALSE },
        { { 30, 40, 10, 20 }, { 20, 30 }, FALSE },
        { { 30, 40, 10, 20 }, { 30, 40 }, FALSE },
    };
    for (const Case& c : cases) {
        CDisplayObjectInfo object;
        object.itemState = CDisplayObjectInfo::kLineShape;
        object.SetRect(&c.rect);
        EXPECT_EQ(c.hit, object.HitTest(c.point))
            << zmotest::RectText(c.rect) << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(CDisplayObjectInfo, PrintScalingTakesTheSmallerRatio)
{
    struct Case {
        RECT print;
        RECT page;
        int scaled;
        double scaledF;
    };
    const Case cases[] = {
        { { 0, 0, 2000, 1000 }, { 0, 0, 1000, 1000 }, 10, 10.0 },
        { { 0, 0, 2000, 3000 }, { 0, 0, 1000, 1000 }, 20, 20.0 },
        { { 0, 0, 2970, 2100 }, { 0, 0, 800, 800 }, 26, 26.25 },
        { { 0, 0, 2970, 2100 }, { 0, 0, 0, 0 }, 10, 10.0 },
    };
    FrameTestHost host;
    for (const Case& c : cases) {
        host.PrintArea = c.print;
        host.PrintPageRect = c.page;
        EXPECT_EQ(c.scaled, ScaleToPrint(10, 0)) << zmotest::RectText(c.print) << " over " << zmotest::RectText(c.page);
        EXPECT_DOUBLE_EQ(c.scaledF, ScaleToPrintF(10, 0))
            << zmotest::RectText(c.print) << " over " << zmotest::RectText(c.page);
    }

    // Only an object drawing for a printer or preview scales.
    host.PrintPageRect = RECT { 0, 0, 800, 800 };
    CDisplayObjectInfo object;
    EXPECT_EQ(10, object.ScaleLengthForPrint(10, 0));
    object.DcKind = CDisplayObjectInfo::kPreview;
    EXPECT_EQ(26, object.ScaleLengthForPrint(10, 0));
}

TEST(CDisplayObjectInfo, BaseDefaultsAndTheListLabel)
{
    CDisplayObjectInfo object;
    std::string label;
    object.GetListLabel(label);
    EXPECT_EQ("1", label);
    object.ObjectIndex = 11;
    object.GetListLabel(label);
    EXPECT_EQ("12", label);

    std::vector<int> channels { 4, 5 };
    EXPECT_EQ(0, object.GetChannels(channels));
    EXPECT_TRUE(channels.empty());
    EXPECT_FALSE(object.EditSettings(0));
    EXPECT_FALSE(object.IsTransparent());
    EXPECT_EQ(0, object.OnMouse(1, 2, 3));
}

TEST(CDisplayObjectInfo, PrepareWithoutAContextTakesTheViewsWindow)
{
    CVexa95View view;
    CDisplayObjectInfo object;
    const RECT rect { 5, 6, 25, 26 };
    object.Attach(&view, &rect, 0);
    object.DcKind = CDisplayObjectInfo::kPrinter;

    object.Prepare();

    EXPECT_EQ(CDisplayObjectInfo::kScreen, object.DcKind);
    EXPECT_TRUE(object.HitRegion.PtInRegion(25, 26));
    EXPECT_FALSE(object.HitRegion.PtInRegion(26, 26));
}

TEST(CDisplayObjectInfo, SetRectNormalisesExceptForLineShapes)
{
    CDisplayObjectInfo object;
    const RECT inverted { 30, 40, 10, 20 };

    object.SetRect(&inverted);
    EXPECT_TRUE(Equal(RECT { 10, 20, 30, 40 }, object.GetRect(nullptr)));
    object.SetRect(nullptr);
    EXPECT_TRUE(Equal(RECT { 10, 20, 30, 40 }, object.GetRect(nullptr)));

    object.itemState |= CDisplayObjectInfo::kLineShape;
    object.SetRect(&inverted);
    RECT second {};
    EXPECT_TRUE(Equal(inverted, object.GetRect(nullptr, &second)));
    EXPECT_TRUE(Equal(inverted, second));
}

TEST(CDisplayObjectInfo, PrepareCoversTheRightAndBottomEdgesAndDrawsAnOutline)
{
    win::Image image(60, 40);
    win::CDC dc(image);
    CDisplayObjectInfo object;
    const RECT rect { 10, 5, 30, 25 };

    object.Prepare(&rect, &dc);
    object.Draw(&dc, nullptr, 0);

    EXPECT_TRUE(object.HitRegion.PtInRegion(30, 25));
    EXPECT_FALSE(object.HitRegion.PtInRegion(31, 25));
    EXPECT_FALSE(object.HitRegion.PtInRegion(9, 5));
    EXPECT_EQ(CDisplayObjectInfo::kScreen, object.DcKind);
    const RECT ink = zmotest::InkBox(image);
    // The outline runs along every edge, the right and bottom ones included.
    EXPECT_TRUE(Equal(RECT { 10, 5, 31, 26 }, ink))
        << ink.left << "," << ink.top << "," << ink.right << "," << ink.bottom;
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(10, 5));
    EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(20, 15));
}

TEST(CDisplayObjectInfo, SavesTheCommonKeysAfterDeletingItsSection)
{
    IniFile store;
    store.SetString("モジュール000-000", "Stale", "1");
    CDisplayObjectInfo object;
    object.SetTypeName("テキスト");
    object.DrawRect = RECT { -5, 6, 70, 80 };
    object.LockFlag = 1;
    object.GroupID = 9;

    object.Save(store, "モジュール000-000");

    EXPECT_EQ("", store.GetString("モジュール000-000", "Stale"));
    EXPECT_EQ("テキスト", store.GetString("モジュール000-000", "ObjectName"));
    EXPECT_EQ("-5,6,70,80", store.GetString("モジュール000-000", "DrawRect"));
    EXPECT_EQ("0,0,0,0", store.GetString("モジュール000-000", "GroupRect"));
    EXPECT_EQ("1", store.GetString("モジュール000-000", "LockFlag"));
    EXPECT_EQ("9", store.GetString("モジュール000-000", "GroupID"));

    CDisplayObjectInfo loaded;
    loaded.Load(store, "モジュール000-000");
    EXPECT_EQ("テキスト", loaded.GetTypeName());
    EXPECT_TRUE(Equal(object.DrawRect, loaded.DrawRect));
    EXPECT_EQ(1, loaded.LockFlag);
    EXPECT_EQ(9, loaded.GroupID);
}

} // namespace
