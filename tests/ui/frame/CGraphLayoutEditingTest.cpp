#include "LayoutEditingFixture.h"

#include "win/kernel/PaintMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <string>
#include <vector>

namespace {

using namespace layoutediting;

using LayoutEditing = LayoutTest;

TEST_F(LayoutEditing, InsertingOntoAPageOutsideTheListAppendsANewPage)
{
    CGraphLayout layout;
    Place(layout, 2, {});
    layout.PushUndo(nullptr);
    QuietView view;

    EXPECT_EQ(0, layout.InsertObject(5, "四角", RECT { 50, 60, 10, 20 }, &view, 0));

    ASSERT_EQ(4, layout.GetPageCount());
    ASSERT_EQ(1, layout.GetObjectCount(3));
    const CDisplayObjectInfo* added = layout.GetObject(3, 0);
    EXPECT_EQ("10,20,50,60", zmotest::RectText(added->DrawRect));
    EXPECT_EQ(3, added->PageIndex);
    EXPECT_EQ(0, added->ObjectIndex);
    EXPECT_EQ(&view, layout.GetPage(3)->OwnerView);
    EXPECT_EQ(&view, added->OwnerView);
    EXPECT_TRUE(layout.UndoList.empty());
}

TEST_F(LayoutEditing, InsertingRefusesUnknownTypesAndBoxesBelowTheirMinimum)
{
    struct Case {
        const char* type;
        RECT rect;
        int flags;
        int answer;
        const char* placed;
    };
    const Case cases[] = {
        { "四角", { 0, 0, 30, 30 }, 0, 0, "0,0,30,30" },
        { "四角", { 0, 0, 9, 30 }, 0, -1, "" },
        { "四角", { 0, 0, 30, 9 }, 0, -1, "" },
        { "四角", { 30, 30, 0, 0 }, 0, 0, "0,0,30,30" },
        // Kept as given, a reversed box is narrower than its minimum.
        { "四角", { 30, 30, 0, 0 }, 1, -1, "" },
        { "直線", { 40, 5, 0, 5 }, 1, 0, "40,5,0,5" },
        { "グラフ", { 0, 0, 30, 30 }, 0, -1, "" },
    };
    for (const Case& c : cases) {
        CGraphLayout layout;
        Place(layout, 0, {});
        EXPECT_EQ(c.answer, layout.InsertObject(0, c.type, c.rect, nullptr, c.flags))
            << c.type << zmotest::RectText(c.rect);
        EXPECT_EQ(c.answer < 0 ? 0 : 1, layout.GetObjectCount(0)) << c.type << zmotest::RectText(c.rect);
        if (c.answer >= 0) {
            EXPECT_EQ(c.placed, Rect(layout, 0, 0));
        }
    }
}

TEST_F(LayoutEditing, DeletingAnyMemberOfAGroupRemovesTheWholeGroup)
{
    for (int member : { 1, 2, 4 }) {
        CGraphLayout layout;
        Place(layout, 0,
            { { { 0, 0, 10, 10 } }, { { 10, 0, 20, 10 }, 3 }, { { 20, 0, 30, 10 }, 3 }, { { 30, 0, 40, 10 } },
                { { 40, 0, 50, 10 }, 3 } });
        CountingObject::Removed = 0;

        layout.DeleteObject(0, member);

        ASSERT_EQ(2, layout.GetObjectCount(0)) << member;
        EXPECT_EQ("0,0,10,10", Rect(layout, 0, 0));
        EXPECT_EQ("30,0,40,10", Rect(layout, 0, 1));
        EXPECT_EQ(3, CountingObject::Removed);
    }

    CGraphLayout layout;
    Place(layout, 0, { { { 0, 0, 10, 10 } }, { { 10, 0, 20, 10 } } });
    layout.DeleteObject(0, 0);
    ASSERT_EQ(1, layout.GetObjectCount(0));
    EXPECT_EQ("10,0,20,10", Rect(layout, 0, 0));
    EXPECT_EQ(1, layout.GetObject(0, 0)->ObjectIndex) << "the caller renumbers";
    layout.DeleteObject(0, 1);
    layout.DeleteObject(1, 0);
    EXPECT_EQ(1, layout.GetObjectCount(0));
}

TEST_F(LayoutEditing, OrderOperationsMoveOneObjectInTheList)
{
    struct Case {
        void (CGraphLayout::*move)(int, int);
        int index;
        const char* order;
    };
    const Case cases[] = {
        { &CGraphLayout::BringObjectToFront, 1, "0231" },
        { &CGraphLayout::BringObjectToFront, 3, "0123" },
        { &CGraphLayout::SendObjectToBack, 2, "2013" },
        { &CGraphLayout::MoveObjectBackward, 2, "0213" },
        { &CGraphLayout::MoveObjectBackward, 0, "0123" },
        { &CGraphLayout::MoveObjectForward, 1, "0213" },
        { &CGraphLayout::MoveObjectForward, 3, "0123" },
        { &CGraphLayout::MoveObjectForward, 4, "0123" },
    };
    for (const Case& c : cases) {
        CGraphLayout layout;
        Place(layout, 0, { { { 0, 0, 10, 10 } }, { { 1, 0, 10, 10 } }, { { 2, 0, 10, 10 } }, { { 3, 0, 10, 10 } } });
        (layout.*c.move)(0, c.index);
        std::string order;
        for (int i = 0; i < layout.GetObjectCount(0); ++i)
            order += std::to_string(layout.GetObject(0, i)->DrawRect.left);
        EXPECT_EQ(c.order, order) << c.index;
    }
}

TEST_F(LayoutEditing, SelectedIndicesSkipLockedObjectsOnlyWhenAskedWithOne)
{
    CGraphLayout layout;
    Place(layout, 0,
        { { { 0, 0, 10, 10 }, 0, kSelected }, { { 0, 0, 10, 10 }, 0, kGroupSelected },
            { { 0, 0, 10, 10 }, 0, kSelected }, { { 0, 0, 10, 10 }, 0, kSelected } });
    layout.GetObject(0, 2)->LockFlag = 1;
    int indices[4] = { -1, -1, -1, -1 };

    EXPECT_EQ(3, layout.GetSelectedIndices(0, 4, indices, 0));
    EXPECT_EQ(2, indices[1]);
    EXPECT_EQ(3, layout.GetSelectedIndices(0, 0, nullptr, 2));
    EXPECT_EQ(2, layout.GetSelectedIndices(0, 4, indices, 1));
    EXPECT_EQ(3, indices[1]);
    EXPECT_EQ(2, layout.GetSelectedIndices(0, 2, indices, 0));
    EXPECT_EQ(0, layout.GetSelectedIndices(1, 4, indices, 0));
}

TEST_F(LayoutEditing, TheScrollOffsetReachesEveryPage)
{
    CGraphLayout layout;
    Place(layout, 1, {});
    EXPECT_EQ(2, layout.SetScrollOffset(30, 40));
    EXPECT_EQ(30, layout.ViewOffset.x);
    EXPECT_EQ(40, layout.GetPage(0)->ViewOffset.y);
    EXPECT_EQ(30, layout.GetPage(1)->ViewOffset.x);
}

TEST_F(LayoutEditing, TheUndoListKeepsTheNewest31Snapshots)
{
    CGraphLayout layout;
    layout.PushUndo(nullptr);
    EXPECT_TRUE(layout.UndoList.empty()) << "no page, no snapshot";
    Place(layout, 0, {});
    for (int i = 0; i < 32; ++i) {
        layout.SetPageTitle(0, std::to_string(i));
        layout.PushUndo(nullptr);
    }
    ASSERT_EQ(31u, layout.UndoList.size());
    EXPECT_EQ("1", layout.UndoList.front().PageTitle);
    EXPECT_EQ("31", layout.UndoList.back().PageTitle);
    layout.PushUndo(nullptr);
    EXPECT_EQ(31u, layout.UndoList.size());
}

TEST_F(LayoutEditing, UndoAfterGroupingGivesTheObjectsBackUngroupedAndAsSelected)
{
    CGraphLayout layout;
    Place(
        layout, 0, { { { 0, 0, 10, 10 }, 0, kSelected }, { { 20, 0, 30, 10 }, 0, kSelected }, { { 40, 0, 50, 10 } } });
    layout.SetCurrentObject(0, 0);
    const CDisplayObjectInfo* before = layout.GetObject(0, 0);

    layout.Group(0);
    ASSERT_EQ(1, layout.GetObject(0, 1)->GroupID);
    EXPECT_EQ(1, layout.Undo());

    ASSERT_EQ(3, layout.GetObjectCount(0));
    EXPECT_NE(before, layout.GetObject(0, 0)) << "the snapshot's objects are clones";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, layout.GetObject(0, i)->GroupID) << i;
    EXPECT_EQ(kSelected, layout.GetObject(0, 0)->itemState & (kSelected | kGroupSelected));
    EXPECT_EQ(kSelected, layout.GetObject(0, 1)->itemState & (kSelected | kGroupSelected));
    EXPECT_EQ(0u, layout.GetObject(0, 2)->itemState & (kSelected | kGroupSelected));
    EXPECT_EQ(0, layout.GetCurrentObject(0));
    EXPECT_EQ(0, layout.Undo());
}

TEST_F(LayoutEditing, UngroupingCanBeUndone)
{
    CGraphLayout layout;
    Place(layout, 0, { { { 0, 0, 10, 10 }, 2 }, { { 20, 0, 30, 10 }, 2 } });

    layout.Ungroup(0, 1);
    EXPECT_EQ(0, layout.GetObject(0, 0)->GroupID);
    layout.Undo();
    EXPECT_EQ(2, layout.GetObject(0, 0)->GroupID);
    EXPECT_EQ(2, layout.GetObject(0, 1)->GroupID);
}

TEST_F(LayoutEditing, LockingOneMemberLocksTheWholeGroup)
{
    CGraphLayout layout;
    Place(layout, 0, { { { 0, 0, 10, 10 }, 2 }, { { 20, 0, 30, 10 } }, { { 40, 0, 50, 10 }, 2 } });
    layout.SetCurrentObject(0, 2);

    layout.LockObject(0, 0);
    EXPECT_TRUE(layout.IsObjectLocked(0, 2));
    EXPECT_TRUE(layout.IsObjectLocked(0, -1));
    EXPECT_FALSE(layout.IsObjectLocked(0, 1));

    layout.LockObject(0, 1);
    layout.UnlockObject(0, 2);
    EXPECT_FALSE(layout.IsObjectLocked(0, 0));
    EXPECT_TRUE(layout.IsObjectLocked(0, 1));
    EXPECT_FALSE(layout.IsObjectLocked(0, 7));
    EXPECT_FALSE(layout.IsObjectLocked(3, 0));
}

TEST_F(LayoutEditing, OnlyASettingsEditThatChangedSomethingCanBeUndone)
{
    struct Case {
        int mode;
        BOOL change;
        std::size_t snapshots;
    };
    const Case cases[] = { { 0, TRUE, 1 }, { 0, FALSE, 0 }, { 1, TRUE, 0 } };
    for (const Case& c : cases) {
        CGraphLayout layout;
        Place(layout, 0, { { { 0, 0, 10, 10 } } });
        SetCurrent(layout, 0, 0);
        CountingObject::SettingsChange = c.change;

        EXPECT_EQ(c.change, layout.EditObject(0, c.mode)) << c.mode;
        EXPECT_EQ(c.snapshots, layout.UndoList.size()) << c.mode << c.change;
    }
    CGraphLayout layout;
    EXPECT_FALSE(layout.EditObject(0, 0));
}

class PaintedView : public win::CView {
public:
    std::vector<RECT> painted;

protected:
    void OnDraw(win::CDC*) override { }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            painted.push_back(GetUpdateRect());
        return CView::WindowProc(message, wParam, lParam);
    }
};

TEST_F(LayoutEditing, AnObjectsAreaIsRepaintedWithItsTrackersInWindowCoordinates)
{
    auto* view = new PaintedView;
    view->Create("view", WS_OVERLAPPED, RECT { 0, 0, 300, 200 }, nullptr);
    view->ShowWindow(SW_SHOW);
    win::testing::PumpMessages(20);
    view->painted.clear();
    CGraphLayout layout;
    layout.InvalidateObjectRect(RECT { 60, 50, 30, 40 });
    layout.SetView(view);
    layout.SetScrollOffset(5, 5);

    layout.InvalidateObjectRect(RECT { 60, 50, 30, 40 });
    win::testing::PumpMessages(20);

    ASSERT_EQ(1u, view->painted.size());
    EXPECT_EQ("19,29,61,51", zmotest::RectText(view->painted.back()));
    view->DestroyWindow();
}

} // namespace
