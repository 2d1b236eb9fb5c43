#include "LayoutEditingFixture.h"

#include <string>
#include <vector>

namespace {

using namespace layoutediting;

class LayoutAlignment : public LayoutTest {
protected:
    // The reference (current, selected), a box, a line drawn from the lower
    // right to the upper left, and an object that is not selected.
    void PlaceFour()
    {
        Place(layout, 0,
            { { { 100, 10, 150, 50 }, 0, kSelected }, { { 10, 60, 50, 80 }, 0, kSelected },
                { { 60, 90, 20, 70 }, 0, kSelected, true }, { { 0, 0, 5, 5 } } });
        SetCurrent(layout, 0, 0);
        layout.SetView(&view);
    }

    QuietView view;
    CGraphLayout layout;
};

TEST_F(LayoutAlignment, EachOperationChangesTheSelectionByTheReference)
{
    struct Case {
        void (CGraphLayout::*operation)(int);
        const char* name;
        const char* box;
        const char* line;
    };
    const Case cases[] = {
        { &CGraphLayout::AlignLeft, "left", "100,60,140,80", "100,90,60,70" },
        { &CGraphLayout::AlignRight, "right", "110,60,150,80", "110,90,150,70" },
        { &CGraphLayout::AlignTop, "top", "10,10,50,30", "60,30,20,10" },
        { &CGraphLayout::AlignBottom, "bottom", "10,30,50,50", "60,50,20,30" },
        { &CGraphLayout::MatchWidth, "width", "10,60,60,80", "60,90,110,70" },
        { &CGraphLayout::MatchHeight, "height", "10,60,50,100", "60,110,20,70" },
        { &CGraphLayout::MatchSize, "size", "10,60,60,100", "60,110,110,70" },
    };
    for (const Case& c : cases) {
        layout.ClearPages();
        PlaceFour();
        layout.UndoList.clear();

        (layout.*c.operation)(0);

        EXPECT_EQ("100,10,150,50", Rect(layout, 0, 0)) << c.name;
        EXPECT_EQ(c.box, Rect(layout, 0, 1)) << c.name;
        EXPECT_EQ(c.line, Rect(layout, 0, 2)) << c.name;
        EXPECT_EQ("0,0,5,5", Rect(layout, 0, 3)) << c.name;
        EXPECT_EQ(1u, layout.UndoList.size()) << c.name;
    }
}

TEST_F(LayoutAlignment, TheCurrentObjectIsTheReferenceEvenWhenNotSelected)
{
    Place(layout, 0,
        { { { 100, 10, 150, 50 } }, { { 10, 60, 50, 80 }, 0, kSelected }, { { 20, 90, 60, 95 }, 0, kSelected } });
    SetCurrent(layout, 0, 0);
    layout.SetView(&view);

    layout.AlignLeft(0);

    EXPECT_EQ("100,60,140,80", Rect(layout, 0, 1));
    EXPECT_EQ("100,90,140,95", Rect(layout, 0, 2));
}

TEST_F(LayoutAlignment, TooFewSelectedObjectsChangeNothingButASnapshotIsTaken)
{
    Place(layout, 0, { { { 100, 10, 150, 50 }, 0, kSelected }, { { 10, 60, 50, 80 } }, { { 0, 0, 5, 5 } } });
    SetCurrent(layout, 0, 1);

    layout.MatchSize(0);
    EXPECT_TRUE(layout.UndoList.empty()) << "no view, no snapshot";

    layout.SetView(&view);
    layout.MatchSize(0);
    EXPECT_EQ(1u, layout.UndoList.size());
    EXPECT_EQ("100,10,150,50", Rect(layout, 0, 0));

    layout.GetObject(0, 1)->itemState |= kSelected;
    layout.DistributeHorizontally(0);
    EXPECT_EQ(2u, layout.UndoList.size());
    EXPECT_EQ("100,10,150,50", Rect(layout, 0, 0));
    EXPECT_EQ("10,60,50,80", Rect(layout, 0, 1));
}

TEST_F(LayoutAlignment, WithoutACurrentObjectNothingIsAligned)
{
    Place(layout, 0, { { { 100, 10, 150, 50 }, 0, kSelected }, { { 10, 60, 50, 80 }, 0, kSelected } });
    SetCurrent(layout, 0, -1);
    layout.SetView(&view);

    layout.MatchWidth(0);

    EXPECT_EQ("100,10,150,50", Rect(layout, 0, 0));
    EXPECT_EQ("10,60,50,80", Rect(layout, 0, 1));
}

TEST_F(LayoutAlignment, AGroupMovesWhole)
{
    Place(layout, 0,
        { { { 100, 10, 150, 50 }, 0, kSelected }, { { 10, 60, 30, 80 }, 4, kSelected },
            { { 40, 60, 50, 90 }, 4, kGroupSelected } });
    SetCurrent(layout, 0, 0);
    layout.SetView(&view);

    layout.AlignLeft(0);

    EXPECT_EQ("100,60,120,80", Rect(layout, 0, 1));
    EXPECT_EQ("130,60,140,90", Rect(layout, 0, 2));
}

TEST_F(LayoutAlignment, DistributionSpreadsTheGapsEvenlyBetweenTheOutermost)
{
    Place(layout, 0,
        { { { 100, 0, 110, 10 }, 0, kSelected }, { { 0, 0, 10, 10 }, 0, kSelected },
            { { 15, 0, 25, 10 }, 0, kSelected } });
    layout.SetView(&view);

    layout.DistributeHorizontally(0);

    EXPECT_EQ("0,0,10,10", Rect(layout, 0, 1));
    EXPECT_EQ("50,0,60,10", Rect(layout, 0, 2));
    EXPECT_EQ("100,0,110,10", Rect(layout, 0, 0));
}

TEST_F(LayoutAlignment, VerticalDistributionCutsTheFractionOff)
{
    // Heights 10, 10 and 11 between 0 and 100: gaps of 34.5.
    Place(layout, 0,
        { { { 0, 0, 10, 10 }, 0, kSelected }, { { 0, 20, 10, 30 }, 0, kSelected },
            { { 0, 89, 10, 100 }, 0, kSelected } });
    layout.SetView(&view);

    layout.DistributeVertically(0);

    EXPECT_EQ("0,0,10,10", Rect(layout, 0, 0));
    EXPECT_EQ("0,44,10,54", Rect(layout, 0, 1));
    EXPECT_EQ("0,89,10,100", Rect(layout, 0, 2));
}

} // namespace
