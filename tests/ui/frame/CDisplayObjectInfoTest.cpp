#include "ui/frame/CDisplayObjectInfo.h"

#include "core/IniFile.h"
#include "support/ImageProbes.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

namespace {

bool Equal(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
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
