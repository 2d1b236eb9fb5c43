// The viewer trend's display cursor: presses and drags in the plot snapping
// to records, Shift with the arrow keys, and display points from the view.

#include "ViewerTrendFixture.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing/InputScript.h"

namespace {

constexpr int kViewerCursorStart = trendtest::kViewerStart;
constexpr int kStepMs = 200;

using Told = trendtest::NoticeView::Told;

// Records 200 ms apart on an axis of 100 ms a pixel.
class ViewerCursor : public trendtest::ViewerTrendFixture {
protected:
    void Fill(int count)
    {
        ViewerTrendFixture::Fill(count, kStepMs);
        ShowTenthsPerPixel();
        ASSERT_DOUBLE_EQ(10.0, (trend->PlotRect.right - trend->PlotRect.left) / double(trend->XTimeWidth));
    }
    int Press(int x) { return Send(Mouse(WM_LBUTTONDOWN, POINT { x, MidY() })); }
};

} // namespace

TEST_F(ViewerCursor, APressSnapsToTheNearestVisibleRecord)
{
    Fill(2000);
    struct Case {
        const char* what;
        int x;
        int record;
    };
    const Case cases[] = {
        { "on a record", XOf(7), 7 },
        { "exactly between two records", XOf(7) + 1, 7 },
        { "nearer the later one", XOf(7) + 2, 8 },
    };
    for (const Case& c : cases) {
        view.told.clear();
        EXPECT_EQ(1, Press(c.x)) << c.what;
        EXPECT_EQ(c.record, trend->CursorRecord) << c.what;
        EXPECT_EQ(c.record, trend->DisplayCursor().GetRecord()) << c.what;
        EXPECT_EQ(XOf(c.record), trend->DisplayCursor().GetX()) << c.what << ": the cursor stands on its record";
        EXPECT_EQ((Told { { 0x83ED, c.record }, { 0x83EB, c.record } }),
            view.told)
            << c.what;
        EXPECT_EQ(1, Send(Mouse(WM_LBUTTONUP, POINT { c.x, MidY() })));
    }
    EXPECT_EQ(0, Press(trend->PlotRect.left - 20)) << "left of the plot";
}

TEST_F(ViewerCursor, APressRightOfTheLastRecordTakesIt)
{
    Fill(100);
    EXPECT_EQ(1, Press(trend->PlotRect.right - 10));
    EXPECT_EQ(99, trend->CursorRecord);
}

TEST_F(ViewerCursor, WithOneRecordEveryPressGivesIt)
{
    Fill(1);
    for (int x : { trend->PlotRect.left + 1, trend->PlotRect.right - 1, (trend->PlotRect.left + trend->PlotRect.right) / 2 }) {
        trend->CursorRecord = -1;
        EXPECT_EQ(1, Press(x));
        EXPECT_EQ(0, trend->CursorRecord) << x;
    }
}

TEST_F(ViewerCursor, ADragFollowsScrollsAtTheRightEdgeAndEndsOnReleaseOrAbove)
{
    Fill(2000);
    Press(XOf(10));
    EXPECT_EQ(1, Send(Mouse(WM_MOUSEMOVE, POINT { XOf(20), MidY() }, MK_LBUTTON)));
    EXPECT_EQ(20, trend->CursorRecord);
    EXPECT_EQ(1, Send(Mouse(WM_MOUSEMOVE, POINT { trend->PlotRect.right + 30, MidY() }, MK_LBUTTON)));
    EXPECT_EQ(1, trend->ScrollPos) << "a line further";
    EXPECT_EQ(1, trend->Dragging) << "still dragging";
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONUP, POINT { XOf(20), MidY() })));
    EXPECT_EQ(0, trend->Dragging);
    EXPECT_EQ(0, Send(Mouse(WM_MOUSEMOVE, POINT { XOf(30), MidY() }, MK_LBUTTON)));
    EXPECT_EQ(20, trend->CursorRecord) << "a move without a drag does nothing";

    Press(XOf(10));
    EXPECT_EQ(1, Send(Mouse(WM_MOUSEMOVE, POINT { XOf(15), trend->PlotRect.top - 20 }, MK_LBUTTON)));
    EXPECT_EQ(0, trend->Dragging) << "leaving the plot above ends the drag";
}

TEST_F(ViewerCursor, WithoutItsFlagsTheTrendTakesNoPressAndHasNoCursors)
{
    trend->ItemDataFlag = trend->RealDouki = 0;
    Fill(100);
    EXPECT_EQ(-1, trend->DisplayCursor().GetX()) << "not laid out";
    EXPECT_EQ(0, Press(XOf(5)));
    EXPECT_EQ(0, Send(Mouse(WM_MOUSEMOVE, POINT { XOf(6), MidY() }, MK_LBUTTON)));
    EXPECT_EQ(0, trend->CursorRecord);
}

TEST_F(ViewerCursor, ShiftWithTheArrowKeys)
{
    Fill(2000);
    layout.SetCurrentObject(0, 0);
    const win::testing::HeldKeys shift({ VK_SHIFT });
    trend->SetCursorRecord(1999);
    view.told.clear();
    EXPECT_EQ(1, Send(WM_KEYDOWN, VK_RIGHT, 0));
    EXPECT_EQ(1999, trend->CursorRecord);
    EXPECT_EQ((Told { { 0x83ED, 1999 }, { 0x83EB, 1999 } }), view.told)
        << "told even at the last record";

    trend->SetCursorRecord(5);
    const INT64 start = trend->ScrollRecord;
    EXPECT_EQ(1, Send(WM_KEYDOWN, VK_LEFT, 0));
    EXPECT_EQ(4, trend->CursorRecord);
    EXPECT_EQ(1, Send(WM_KEYDOWN, VK_DOWN, 0));
    EXPECT_EQ(start + trend->ScrollPage, trend->ScrollPos) << "a page of the axis";
    EXPECT_EQ(4, trend->CursorRecord) << "the cursor keeps its record";
    EXPECT_EQ(1, Send(WM_KEYDOWN, VK_UP, 0));
    EXPECT_EQ(start, trend->ScrollRecord);
    EXPECT_EQ(0, Send(WM_KEYDOWN, VK_UP, 0)) << "the axis cannot move before the first record";
}

TEST_F(ViewerCursor, KeysWithoutShiftOrOnAnotherObjectAreLeftToTheView)
{
    Fill(100);
    layout.SetCurrentObject(0, 0);
    EXPECT_EQ(0, Send(WM_KEYDOWN, VK_RIGHT, 0));
    const win::testing::HeldKeys shift({ VK_SHIFT });
    layout.SetCurrentObject(0, -1);
    EXPECT_EQ(0, Send(WM_KEYDOWN, VK_RIGHT, 0));
    EXPECT_EQ(0, trend->CursorRecord);
}

TEST_F(ViewerCursor, DisplayPointsFromTheView)
{
    Fill(2000);
    layout.SetCurrentObject(0, -1);
    Send(0x83EB, 5, 30);
    EXPECT_EQ(30, trend->CursorRecord) << "set by another object";
    layout.SetCurrentObject(0, 0);
    Send(0x83EB, 5, 40);
    EXPECT_EQ(30, trend->CursorRecord) << "its own echo on the shown page";
    Send(0x83EB, 4, 41);
    EXPECT_EQ(41, trend->CursorRecord) << "the view's next point";
    trend->RealDouki = 0;
    Send(0x83EB, 3, 12);
    EXPECT_EQ(41, trend->CursorRecord) << "without synchronisation";
}

TEST_F(ViewerCursor, ARecordOutsideTheAxisCentresIt)
{
    Fill(2000);
    const INT64 halfWidth = trend->XTimeWidth / 2;
    trend->SetCursorRecord(1500);
    double start = 0;
    trend->GetTimeAxisRange(&start, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(kViewerCursorStart + 300 - halfWidth, start) << "half a width before the record";
    EXPECT_EQ(store.FindRecordExact(static_cast<int>(start), 0), trend->ScrollRecord);
    EXPECT_EQ(XOf(1500), trend->DisplayCursor().GetX());

    EXPECT_EQ(0, Send(0x83EE, 10, 0));
    trend->GetTimeAxisRange(&start, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(kViewerCursorStart, start) << "raised to the first record";
    EXPECT_EQ(10, trend->CursorRecord);
    EXPECT_EQ(1, trend->ReadoutPending);
    Prepare();
    EXPECT_EQ(0, trend->ReadoutPending) << "cleared by the next layout";
}
