#include "ui/frame/CDisplayObjectPageInfo.h"
#include "TrackerTestSupport.h"

#include "PlacedObjects.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pagetest::MakePage;
using pagetest::Placed;

constexpr DWORD kDisplayObjectPageInfoSelected = CDisplayObjectInfo::kSelected;
constexpr DWORD kDisplayObjectPageInfoGroupSelected = CDisplayObjectInfo::kGroupSelected;

TEST(CDisplayObjectPageInfo, NextGroupIdFollowsTheLargestGroup)
{
    EXPECT_EQ(1, MakePage({})->NextGroupId());
    EXPECT_EQ(1, MakePage({ { { 0, 0, 1, 1 } } })->NextGroupId());
    EXPECT_EQ(8, MakePage({ { { 0, 0, 1, 1 }, 3 }, { { 0, 0, 1, 1 } }, { { 0, 0, 1, 1 }, 7 } })->NextGroupId());
}

TEST(CDisplayObjectPageInfo, UngroupClearsTheWholeGroupButKeepsTheSelection)
{
    auto page
        = MakePage({ { { 0, 0, 10, 10 }, 4, kDisplayObjectPageInfoSelected | kDisplayObjectPageInfoGroupSelected },
            { { 20, 0, 30, 10 }, 5 }, { { 40, 0, 50, 10 }, 4, kDisplayObjectPageInfoGroupSelected } });
    page->GetObject(0)->GroupRect = RECT { 0, 0, 50, 10 };
    page->GetObject(2)->GroupRect = RECT { 0, 0, 50, 10 };
    page->GetObject(1)->GroupRect = RECT { 20, 0, 30, 10 };

    page->Ungroup(2);

    for (int i : { 0, 2 }) {
        const CDisplayObjectInfo* member = page->GetObject(i);
        EXPECT_EQ(0, member->GroupID) << i;
        EXPECT_EQ(0u, member->itemState & kDisplayObjectPageInfoGroupSelected) << i;
        EXPECT_EQ("0,0,0,0", zmotest::RectText(member->GroupRect)) << i;
    }
    EXPECT_EQ(kDisplayObjectPageInfoSelected, page->GetObject(0)->itemState);
    EXPECT_EQ(5, page->GetObject(1)->GroupID);
    EXPECT_EQ("20,0,30,10", zmotest::RectText(page->GetObject(1)->GroupRect));

    page->Ungroup(0);
    page->Ungroup(9);
    EXPECT_EQ(5, page->GetObject(1)->GroupID);
}

TEST(CDisplayObjectPageInfo, GroupJoinsTheSelectedObjectsAndTheirGroupsInAnyOrder)
{
    // A lies in group 2 with B and is selected and current; C is selected alone; B is only group-selected.
    const Placed a { { 0, 0, 10, 10 }, 2, kDisplayObjectPageInfoSelected };
    const Placed b { { 100, 50, 120, 60 }, 2, kDisplayObjectPageInfoGroupSelected };
    const Placed c { { -20, 5, 0, 30 }, 0, kDisplayObjectPageInfoSelected };
    const Placed d { { 500, 500, 510, 510 } };
    struct Order {
        std::vector<Placed> objects;
        int a, b, c;
    };
    const Order orders[] = {
        { { a, c, b, d }, 0, 2, 1 },
        { { b, d, a, c }, 2, 0, 3 },
        { { c, b, d, a }, 3, 1, 0 },
    };
    for (const Order& order : orders) {
        auto page = MakePage(order.objects);
        page->SetCurrentObject(order.a);

        page->Group();

        for (int i : { order.a, order.b, order.c }) {
            const CDisplayObjectInfo* member = page->GetObject(i);
            EXPECT_EQ(3, member->GroupID) << "order of a " << order.a << ", member " << i;
            EXPECT_EQ("-20,0,120,60", zmotest::RectText(member->GroupRect)) << i;
            EXPECT_NE(0u, member->itemState & kDisplayObjectPageInfoGroupSelected) << i;
        }
        EXPECT_NE(0u, page->GetObject(order.a)->itemState & kDisplayObjectPageInfoSelected)
            << "the current object stays selected";
        EXPECT_EQ(0u, page->GetObject(order.c)->itemState & kDisplayObjectPageInfoSelected);
        const int unselected = 0 + 1 + 2 + 3 - order.a - order.b - order.c;
        EXPECT_EQ(0, page->GetObject(unselected)->GroupID);
    }

    auto single = MakePage({ a, b, d });
    single->Group();
    EXPECT_EQ(2, single->GetObject(0)->GroupID) << "one selected object makes no group";
}

TEST(CDisplayObjectPageInfo, ResizingAGroupScalesAndMovesItsMembers)
{
    struct Case {
        const char* what;
        DWORD state;
        RECT left, right, groupRect, target;
        RECT leftAfter, rightAfter, groupAfter;
    };
    const DWORD line = CDisplayObjectInfo::kLineShape;
    const Case cases[] = {
        { "double width", 0, { 0, 0, 100, 100 }, { 100, 0, 200, 100 }, { 0, 0, 200, 100 }, { 0, 0, 400, 100 },
            { 0, 0, 200, 100 }, { 200, 0, 400, 100 }, { 0, 0, 400, 100 } },
        { "move", 0, { 0, 0, 100, 100 }, { 100, 0, 200, 100 }, { 0, 0, 200, 100 }, { 50, 20, 250, 120 },
            { 50, 20, 150, 120 }, { 150, 20, 250, 120 }, { 50, 20, 250, 120 } },
        { "half height", 0, { 0, 0, 100, 100 }, { 100, 50, 200, 100 }, { 0, 0, 200, 100 }, { 0, 0, 200, 50 },
            { 0, 0, 100, 50 }, { 100, 25, 200, 50 }, { 0, 0, 200, 50 } },
        { "a flat group only moves on its flat axis", line, { 0, 50, 100, 50 }, { 100, 50, 200, 50 },
            { 0, 50, 200, 50 }, { 10, 60, 410, 60 }, { 10, 60, 210, 60 }, { 210, 60, 410, 60 }, { 10, 60, 410, 60 } },
        { "a flat target only moves on its flat axis", 0, { 0, 0, 100, 100 }, { 100, 0, 200, 100 }, { 0, 0, 200, 100 },
            { 0, 10, 200, 10 }, { 0, 10, 100, 110 }, { 100, 10, 200, 110 }, { 0, 10, 200, 110 } },
    };
    for (const Case& c : cases) {
        auto page = MakePage({ { c.left, 1, c.state }, { c.right, 1, c.state } });
        page->GetObject(0)->GroupRect = c.groupRect;
        page->GetObject(1)->GroupRect = c.groupRect;

        page->SetObjectRect(1, c.target);

        EXPECT_EQ(zmotest::RectText(c.leftAfter), zmotest::RectText(page->GetObject(0)->DrawRect)) << c.what;
        EXPECT_EQ(zmotest::RectText(c.rightAfter), zmotest::RectText(page->GetObject(1)->DrawRect)) << c.what;
        EXPECT_EQ(zmotest::RectText(c.groupAfter), zmotest::RectText(page->GetObject(0)->GroupRect)) << c.what;
        EXPECT_TRUE(page->GetObject(1)->HitRegion.PtInRegion(c.rightAfter.right, c.rightAfter.bottom)) << c.what;
    }
}

TEST(CDisplayObjectPageInfo, AMemberWithoutAGroupRectScalesFromTheGroupBounds)
{
    auto page = MakePage({ { { 50, 0, 150, 100 }, 1 }, { { 150, 0, 250, 100 }, 1 } });

    page->SetObjectRect(0, RECT { 50, 0, 450, 100 });

    EXPECT_EQ("50,0,250,100", zmotest::RectText(page->GetObject(0)->DrawRect));
    EXPECT_EQ("250,0,450,100", zmotest::RectText(page->GetObject(1)->DrawRect));
}

TEST(CDisplayObjectPageInfo, AGroupStandsAsOneRectangle)
{
    auto page = MakePage({ { { 10, 10, 20, 20 }, 2 }, { { 50, 40, 60, 80 }, 2 }, { { 0, 0, 5, 5 } } });
    page->SetCurrentObject(1);

    RECT second { 1, 1, 1, 1 };
    EXPECT_EQ("10,10,60,80", zmotest::RectText(page->GetObjectRect(nullptr, -1, &second)));
    EXPECT_EQ("1,1,1,1", zmotest::RectText(second)) << "the group bounds leave the second rectangle";
    EXPECT_EQ("10,10,60,80", zmotest::RectText(page->GetObject(1)->GroupRect)) << "kept by the object asked";
    EXPECT_EQ("0,0,0,0", zmotest::RectText(page->GetObject(0)->GroupRect)) << "and by no other";

    EXPECT_EQ("4,4,66,86", zmotest::RectText(page->GetObjectHitRect(nullptr, 0, &second)));
    EXPECT_EQ("4,4,66,86", zmotest::RectText(second));
    EXPECT_EQ("-6,-6,11,11", zmotest::RectText(page->GetObjectHitRect(nullptr, 2)));
    EXPECT_EQ("0,0,0,0", zmotest::RectText(page->GetObjectRect(nullptr, 3)));
    EXPECT_EQ("0,0,0,0", zmotest::RectText(page->GetObjectHitRect(nullptr, 3)));
    EXPECT_TRUE(page->IsGrouped(0));
    EXPECT_FALSE(page->IsGrouped(2));
    EXPECT_FALSE(page->IsGrouped(3));
}

TEST(CDisplayObjectPageInfo, MovingAGroupMovesEveryMemberAndItsRectangle)
{
    auto page = MakePage({ { { 10, 10, 20, 20 }, 2 }, { { 0, 0, 5, 5 } }, { { 50, 40, 60, 80 }, 2 } });
    page->GetObject(2)->GroupRect = RECT { 10, 10, 60, 80 };
    page->SetCurrentObject(2);

    page->MoveObject(-1, SIZE { 5, -10 });
    page->MoveObject(1, SIZE { 1, 1 });

    EXPECT_EQ("15,0,25,10", zmotest::RectText(page->GetObject(0)->DrawRect));
    EXPECT_EQ("55,30,65,70", zmotest::RectText(page->GetObject(2)->DrawRect));
    EXPECT_EQ("15,0,65,70", zmotest::RectText(page->GetObject(2)->GroupRect));
    EXPECT_EQ("1,1,6,6", zmotest::RectText(page->GetObject(1)->DrawRect));
    EXPECT_TRUE(page->GetObject(1)->HitRegion.PtInRegion(6, 6));
}

} // namespace
