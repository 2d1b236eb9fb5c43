/*
 * Checks the two child windows a trend makes in its view, the time scroll bar and the spin of the
 * item table, through one life cycle. Prepare lays out the trend and creates them,
 * ShowChildWindows shows or hides them, and DestroyChildWindows ends it. Their positions are
 * compared with the rectangles the trend itself keeps, so layout and windows have to agree after
 * Prepare.
 */
#include "objects/trend/CTrendV4Object.h"

#include "TrendTestApp.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

using trendtest::TrendTestApp;

namespace {

// GetWindowRect answers in screen coordinates. They are turned into the parent's client
// coordinates, in which the trend keeps its rectangles.
RECT ClientRectOf(win::CWnd& child)
{
    RECT rect {};
    child.GetWindowRect(&rect);
    child.GetParent()->ScreenToClient(&rect);
    return rect;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(CTrendV4ObjectWindows, PrepareMakesTheScrollBarAndTheItemSpinOfTheView)
{
    TrendTestApp app(0, { "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8" });
    CGraphLayout layout;
    layout.SetCurrentPage(0);
    app.layout = &layout;
    CVexa95View view;
    ASSERT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 900, 600 }, nullptr));
    view.ShowWindow(SW_SHOW);

    CTrendV4Object trend;
    trend.SetTypeName("トレンドグラフ");
    const RECT place { 10, 10, 610, 260 };
    trend.Attach(&view, &place, 0);
    for (const char* tag : { "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8" }) {
        CTrendV4ScaleInfo entry;
        entry.TagNo = tag;
        trend.ScaleInfos.push_back(entry);
    }
    win::Image image(900, 600);
    win::CDC dc(image);
    trend.Prepare(&place, &dc);

    ASSERT_NE(nullptr, trend.TimeScrollBar().GetSafeHwnd());
    EXPECT_EQ(108, trend.TimeScrollBar().GetDlgCtrlID());
    EXPECT_FALSE(trend.TimeScrollBar().IsWindowVisible()) << "created hidden";
    EXPECT_TRUE(Same(trend.ScrollBarRect, ClientRectOf(trend.TimeScrollBar())));
    EXPECT_EQ(trend.PlotRect.left, trend.ScrollBarRect.left);
    EXPECT_EQ(place.bottom - 5, trend.ScrollBarRect.bottom);
    EXPECT_EQ(150, trend.ScrollPage);

    ASSERT_NE(nullptr, trend.ItemSpin().GetSafeHwnd());
    EXPECT_EQ(109, trend.ItemSpin().GetDlgCtrlID());
    int lower = 0;
    int upper = 0;
    // The range is upside down, with the lower end above the upper: with 5 of 8 rows visible it
    // would run from 3 to 0. The up arrow of such a spin counts down, towards position 0.
    trend.ItemSpin().GetRange32(lower, upper);
    ASSERT_GT(trend.ItemRowsVisible, 0);
    EXPECT_EQ(8 - trend.ItemRowsVisible, lower) << "the hidden rows at the lower end";
    EXPECT_EQ(0, upper);
    EXPECT_EQ(0, trend.ItemSpin().GetPos32());
    EXPECT_TRUE(trend.ItemSpin().IsWindowVisible());
    EXPECT_TRUE(Same(trend.SpinRect, ClientRectOf(trend.ItemSpin())));

    trend.ShowChildWindows(1);
    EXPECT_TRUE(trend.TimeScrollBar().IsWindowVisible());
    trend.ShowChildWindows(0);
    EXPECT_FALSE(trend.TimeScrollBar().IsWindowVisible());
    EXPECT_FALSE(trend.ItemSpin().IsWindowVisible());

    // With all six column flags off the item table has nothing to scroll, so the same call that
    // showed the spin's neighbour before must now leave the spin hidden.
    trend.ItemChNoFlag = trend.ItemNameFlag = trend.ItemTagFlag = 0;
    trend.ItemDataFlag = trend.ItemUnitFlag = trend.ItemScNoFlag = 0;
    trend.ShowChildWindows(1);
    EXPECT_FALSE(trend.ItemSpin().IsWindowVisible()) << "no column: the spin stays hidden";

    trend.DestroyChildWindows();
    EXPECT_FALSE(trend.TimeScrollBar().IsWindowVisible());
    EXPECT_EQ(0, trend.ScrollBarShown);
    // The layout was declared after the application object and is destroyed before it, so the
    // pointer is taken back first.
    app.layout = nullptr;
}
